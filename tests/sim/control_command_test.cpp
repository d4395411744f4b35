// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/control_command.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "machine/rng.h"
#include "sim/json_writer.h"
#include "sim/options.h"
#include "tool_output.h"

namespace vellora::sim {
namespace {

using test::Field;
using test::Lines;

using Result = test::CommandRun;

Result Control(std::vector<std::string_view> args) {
    return test::RunCommand(RunControl, std::move(args));
}

TEST(ControlCommand, JsonGivesOneLinePerPressWithTheContractsKeys) {
    const Result r = Control({"--reel", "L", "--flags", "REPLAY", "--json"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 21u);
    // The example of the tool's documentation: left reel first, ReplayFlag, press 3.
    EXPECT_EQ(
        lines[3],
        R"({"reel":"L","press":3,"case":1,"rule":6,"list":[1],"slide":1,"stop":2,"draws":1,"lcg":22695478})");
    // The stop is the press minus the slide on a ring of 21 positions: press 3 with slide 1 gives
    // 2. Press 0 with slide 1 would give -1, so 21 is added before the remainder is taken.
    for (int press = 0; press < 21; ++press) {
        const std::string& line = lines[press];
        EXPECT_EQ(Field(line, "press"), press);
        EXPECT_EQ(Field(line, "stop"), (press - Field(line, "slide") + 21) % 21);
        LcgRng lcg;  // every press starts from the same state, 1 by default
        for (long long i = 0; i < Field(line, "draws"); ++i) lcg.LcgNext();
        EXPECT_EQ(Field(line, "lcg"), lcg.s) << line;
    }
}

// With the left and middle reels standing, the right one falls under case 4 whatever the press.
// Press 0 draws nothing, so the state given with --lcg must come back unchanged.
TEST(ControlCommand, StandingReelsSelectTheCaseAndTheLcgOptionTheStartState) {
    const Result r = Control({"--reel", "R", "--left", "15", "--middle", "3", "--lcg", "22695478", "--json"});
    ASSERT_EQ(r.status, 0);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 21u);
    // Press 0: every slide completes 4-4-4, so the fallback takes slide 0 without a draw.
    EXPECT_EQ(
        lines[0],
        R"({"reel":"R","press":0,"case":4,"rule":12,"list":[],"slide":0,"stop":0,"draws":0,"lcg":22695478})");
    for (const std::string& line : lines) EXPECT_EQ(Field(line, "case"), 4);

    // The fallback of case 3 admits 1, 2, 3; x = 346 is even, so the second is taken.
    const Result second = Control({"--reel", "M", "--right", "0", "--json"});
    EXPECT_EQ(Field(Lines(second.out)[6], "case"), 3);
    EXPECT_EQ(
        Lines(second.out)[6],
        R"({"reel":"M","press":6,"case":3,"rule":9,"list":[1,2,3],"slide":2,"stop":4,"draws":1,"lcg":22695478})");
}

// The pre-draw must show in the draw count and the state even when the short-cut then decides the
// slide: press 4 reports one draw, press 5 reports two.
TEST(ControlCommand, BigGamePreDrawIsCounted) {
    const Result r = Control(
        {"--reel", "L", "--flags", "REPLAY", "--big-game", "--middle", "2", "--right", "2", "--json"});
    ASSERT_EQ(r.status, 0);
    // Press 5 from state 1: x = 346 (2 mod 4), slide 0 shows no ReplaySymbol, the fallback draws again.
    EXPECT_EQ(
        Lines(r.out)[5],
        R"({"reel":"L","press":5,"case":4,"rule":12,"list":[1,3],"slide":3,"stop":2,"draws":2,"lcg":2156045615})");
    // Press 4: slide 0 shows ReplaySymbol, the short-cut takes it.
    EXPECT_EQ(
        Lines(r.out)[4],
        R"({"reel":"L","press":4,"case":4,"rule":6,"list":[0],"slide":0,"stop":4,"draws":1,"lcg":22695478})");
}

// A position given for the reel being stopped must not count as a standing reel, or it would
// select another case.
TEST(ControlCommand, TheStoppedReelsOwnPositionIsIgnored) {
    EXPECT_EQ(Control({"--reel", "M", "--middle", "7", "--json"}).out,
              Control({"--reel", "M", "--json"}).out);
}

// Stop 15 is press 17 with slide 2, which fills three of the nine list entries, hence 3 / 9 =
// 33.33%.
TEST(ControlCommand, TextTableListsEveryPossibleStopWithItsProbability) {
    const Result r = Control({"--reel", "L", "--middle", "3", "--flags", "HIGH"});
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("left reel, case 2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("flags: HIGH"), std::string::npos);
    // Press 17: the nine-entry list 0,1,1,2,2,2,3,3,4; stop 15 shows HIGH in all three rows.
    EXPECT_NE(r.out.find("15  HIGH    HIGH    HIGH     33.33%"), std::string::npos) << r.out;
    // Every press's probabilities add up to 100%.
    double sum = 0;
    int presses = 0;
    for (const std::string& line : Lines(r.out)) {
        if (line.size() < 20 || line.back() == ':' || line.find('%') == std::string::npos) continue;
        // A row that starts with five spaces continues the press above it; another start opens a
        // new press and closes the sum before it. The first press has no earlier sum to check.
        if (line.substr(0, 5) != "     ") {
            if (presses++) {
                EXPECT_NEAR(sum, 100.0, 0.02);
            }
            sum = 0;
        }
        // The figure stands between the last space before the percent sign and the sign itself,
        // where stod stops reading.
        sum += std::stod(line.substr(line.rfind(' ', line.find('%')) + 1));
    }
    // No later row closes the last press, so its sum is checked here. The tolerance absorbs
    // rounding to two decimals: 11.11 + 22.22 + 33.33 + 22.22 + 11.11 is 99.99.
    EXPECT_NEAR(sum, 100.0, 0.02);
    EXPECT_EQ(presses, 21);
}

TEST(ControlCommand, BadOptionsGiveOneErrorLineAndStatus2) {
    // Position 21 and state 4294967296 (2 to the power 32) each lie one past the accepted range.
    const std::vector<std::vector<std::string_view>> bad = {
        {},
        {"--reel", "X"},
        {"--reel", "l"},
        {"--reel"},
        {"--reel", "L", "--left", "21"},
        {"--reel", "L", "--middle", "-1"},
        {"--reel", "L", "--right", "+3"},
        {"--reel", "L", "--flags", "BIG,JAC"},
        {"--reel", "L", "--flags", "BIG,"},
        {"--reel", "L", "--lcg", "4294967296"},
        {"--reel", "L", "--lcg", "0x10"},
        {"--reel", "L", "--seed", "1"},
        {"--reel", "L", "json"},
    };
    for (const auto& args : bad) {
        const Result r = Control(args);
        std::string shown;
        for (auto a : args) shown += std::string(a) + ' ';
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_TRUE(r.err.starts_with("vellora-sim: ")) << shown << r.err;
        EXPECT_EQ(Lines(r.err).size(), 1u) << shown << r.err;
    }
}

TEST(Options, NumbersArePlainDecimalsWithinRange) {
    EXPECT_EQ(ParseNumber("0", 0, 20), 0u);
    EXPECT_EQ(ParseNumber("20", 0, 20), 20u);
    EXPECT_EQ(ParseNumber("4294967295", 0, 4294967295u), 4294967295u);
    // 21 is well formed but above the maximum passed in; the last text exceeds even 64 bits and
    // must be refused, not wrapped into the range.
    for (std::string_view bad : {"", "21", "-0", "+1", " 1", "1 ", "1e3", "99999999999999999999"})
        EXPECT_FALSE(ParseNumber(bad, 0, 20)) << bad;
}

TEST(JsonWriter, NestsAndEscapes) {
    JsonWriter w;
    w.BeginObject()
        .Field("a", 1)
        .Key("b")
        .BeginArray()
        .Value(2)
        .BeginObject()
        .Field("c", "x\"\n\\")
        .EndObject();
    // The array under b is still open from the chain above, so it has to be closed before the next
    // field of the outer object.
    w.EndArray().Field("d", 0.5).Field("e", true).Key("f").BeginArray().EndArray().EndObject();
    EXPECT_EQ(w.str(), R"({"a":1,"b":[2,{"c":"x\"\n\\"}],"d":0.5,"e":true,"f":[]})");
}

}  // namespace
}  // namespace vellora::sim
