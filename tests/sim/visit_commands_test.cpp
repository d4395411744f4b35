// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/visit_commands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "machine/lever_start.h"
#include "machine/tables.h"
#include "sim/simulate.h"
#include "sim/trace.h"
#include "tool_output.h"

namespace vellora::sim {
namespace {

using test::Field;
using test::Lines;

using Result = test::CommandRun;
using test::RunCommand;

Result Trace(std::vector<std::string_view> args, const std::string& script) {
    std::istringstream in(script);
    return test::Capture([&](std::ostream& out, std::ostream& err) { return RunTrace(args, in, out, err); });
}

std::string Game(const char* order, int l, int m, int r) {
    return std::string(R"({"order":")") + order + R"(","press":{"L":)" + std::to_string(l) +
           ",\"M\":" + std::to_string(m) + ",\"R\":" + std::to_string(r) + "}}\n";
}

TEST(Trace, DocumentedExampleGameHandChecked) {
    const Result r = Trace({"--seed", "1"}, Game("LMR", 5, 12, 0));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u);
    const std::string& g = r.lines[0];
    // The stops read the requested positions; each halts `slide` symbols further on.
    EXPECT_NE(g.find(R"("stops":[{"reel":"L","press":5,)"), std::string::npos) << g;
    EXPECT_NE(g.find(R"({"reel":"M","press":12,)"), std::string::npos) << g;
    EXPECT_NE(g.find(R"({"reel":"R","press":0,)"), std::string::npos) << g;
    // Seed 1 draws no flag in the first game: a loss. Stops L3, M11, R20 show, bottom to top:
    // left strip 5,4,3 -> 0,3,6; middle 13,12,11 -> 3,5,6; right 1,0,20 -> 4,0,3.
    EXPECT_NE(g.find(R"("flags":[],)"), std::string::npos) << g;
    EXPECT_NE(g.find(R"("window":[0,3,6,3,5,6,4,0,3],"payout":0,"coin":997,)"), std::string::npos) << g;
    EXPECT_EQ(Field(g, "play"), 1);
    EXPECT_EQ(Field(g, "total"), 1);
    EXPECT_EQ(r.lines[1], R"({"end":"script"})");
}

TEST(Trace, EveryPressPositionIsReadAndTheWindowFollowsTheStops) {
    // One game per press position on each reel, in all six orders; every game's window must be the strip
    // read at its stop positions, and the credit must move by the bet and the payout alone.
    std::string script;
    const char* orders[] = {"LMR", "LRM", "MLR", "MRL", "RLM", "RML"};
    for (int p = 0; p < 21; ++p) script += Game(orders[p % 6], p, (p * 5) % 21, (p * 11 + 3) % 21);
    const Result r = Trace({"--seed", "20261214", "--setting", "6", "--dot", "5"}, script);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 22u);
    long long coin = 1000;
    MachineState before;  // what the lever start of the next game reads to take its bet
    for (int p = 0; p < 21; ++p) {
        const std::string& g = r.lines[p];
        const int press[3] = {p, (p * 5) % 21, (p * 11 + 3) % 21};
        int stops[3] = {0, 0, 0};
        for (int reel = 0; reel < 3; ++reel) {
            const std::string tag = std::string(R"({"reel":")") + "LMR"[reel] + "\",\"press\":";
            const std::size_t at = g.find(tag);
            ASSERT_NE(at, std::string::npos) << g;
            const std::string stop = g.substr(at);
            EXPECT_EQ(Field(stop, "press"), press[reel]) << g;
            const long long slide = Field(stop, "slide");
            EXPECT_GE(slide, 0);
            EXPECT_LE(slide, 4);
            stops[reel] = static_cast<int>(Field(stop, "stop"));
            EXPECT_EQ(stops[reel], (press[reel] - slide + 21) % 21) << g;
        }
        std::string window = "\"window\":[";
        for (int reel = 0; reel < 3; ++reel)
            for (int k = 0; k < 3; ++k)
                window += std::to_string(ReelStrip[reel][(stops[reel] + 2 - k) % 21]) +
                          (reel * 3 + k < 8 ? "," : "]");
        EXPECT_NE(g.find(window), std::string::npos) << g << " lacks " << window;
        EXPECT_EQ(Field(g, "lank"), 5);
        coin += Field(g, "payout") - BetCoins(before);
        EXPECT_EQ(Field(g, "coin"), coin) << g;
        before.inJac = Field(g, "inJac") == 1;
        before.replayWon = Field(g, "replay") == 1;
    }
}

// Two aimed games whose stop controls fall back to a slide that completes a line the lottery did not grant:
// the reels show it, but it pays nothing and starts nothing, the held flags stay, and every draw is made as
// before (the small generator ends where it did when these lines were paid).
TEST(Trace, LinesTheLotteryDidNotGrantPayNothing) {
    // Only BigFlag held: the right reel's fallback completes 4-4-4 on the centre row. The same presses
    // show it again in the next game, the BIG flag still held.
    const std::string high = Game("MLR", 15, 8, 0);
    Result r = Trace({"--seed", "86"}, high + high);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u);
    for (int g = 0; g < 2; ++g) {
        const std::string& line = r.lines[static_cast<std::size_t>(g)];
        EXPECT_NE(line.find(R"("flags":["BIG"],)"), std::string::npos) << line;
        EXPECT_NE(line.find(R"("window":[4,4,4,0,4,3,6,4,0],"payout":0,)"), std::string::npos) << line;
        EXPECT_EQ(Field(line, "coin"), 997 - 3 * g);
    }
    EXPECT_EQ(Field(r.lines[0], "lcg"), 2911408402);

    // BigFlag and SingleFlag held: the middle reel's fallback shows 1-1-1 on the bottom row. No REG starts;
    // the SingleSymbol in the left centre row, which SingleFlag grants, still pays its 2 coins.
    r = Trace({"--seed", "6113"}, Game("LRM", 4, 3, 13));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u);
    const std::string& reg = r.lines[0];
    EXPECT_NE(reg.find(R"("flags":["BIG","SINGLE"],)"), std::string::npos) << reg;
    EXPECT_NE(reg.find(R"("window":[1,2,0,1,4,3,1,4,6],"payout":2,"coin":999,)"), std::string::npos) << reg;
    EXPECT_EQ(Field(reg, "inJac"), 0);
    EXPECT_EQ(Field(reg, "jacSetsLeft"), 0);
    EXPECT_EQ(Field(reg, "reg"), 0);
    EXPECT_EQ(Field(reg, "lcg"), 2911408402);
}

TEST(Trace, SameOptionsGiveTheSameOutput) {
    std::string script;
    for (int i = 0; i < 12; ++i) script += Game(i % 2 ? "RML" : "LMR", i, 20 - i, (3 * i) % 21);
    const Result a = Trace({"--seed", "77", "--coin", "500", "--dot", "10"}, script);
    const Result b = Trace({"--seed", "77", "--coin", "500", "--dot", "10"}, script);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.lines, b.lines);
    const Result other = Trace({"--seed", "78", "--coin", "500", "--dot", "10"}, script);
    EXPECT_NE(a.lines, other.lines);
}

TEST(Trace, MalformedLineStopsWithStatusTwoAfterTheGamesPlayed) {
    const std::string script =
        Game("LMR", 1, 2, 3) + Game("MLR", 4, 5, 6) + "{\"order\":\"LMR\"}\n" + Game("LMR", 1, 2, 3);
    const Result r = Trace({"--seed", "5"}, script);
    EXPECT_EQ(r.status, 2);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(Field(r.lines[1], "game"), 2);
    EXPECT_EQ(r.err.rfind("vellora-sim: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST(Trace, BadOptionsAreRefused) {
    for (const auto& args : std::vector<std::vector<std::string_view>>{{},
                                                                       {"--seed", "x"},
                                                                       {"--seed", "1", "--setting", "7"},
                                                                       {"--seed", "1", "--coin", "2"},
                                                                       {"--seed", "1", "--dot", "11"},
                                                                       {"--seed", "1", "--games", "3"},
                                                                       {"--seed", "1", "--json"}}) {
        const Result r = Trace(args, "");
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.lines.empty());
        EXPECT_EQ(r.err.rfind("vellora-sim: ", 0), 0u) << r.err;
    }
}

TEST(Trace, GameOverEndsTheVisitAndStopsReading) {
    std::string script;
    for (int i = 0; i < 200; ++i) script += Game("LMR", i % 21, (i * 7) % 21, (i * 13) % 21);
    const Result r = Trace({"--seed", "9", "--coin", "3", "--setting", "1"}, script);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_GE(r.lines.size(), 2u);
    EXPECT_LT(r.lines.size(), 201u);
    EXPECT_EQ(r.lines.back(), R"({"end":"gameover"})");
    EXPECT_EQ(Field(r.lines[r.lines.size() - 2], "coin"), 0);
}

// The JSON fields of simulate apart from the wall-clock figures.
std::string Deterministic(const std::string& line) {
    return line.substr(0, line.find(",\"seconds\":"));
}

TEST(Simulate, CountsAddUpAndRepeat) {
    const Result r =
        RunCommand(RunSimulate, {"--games", "3000", "--seed", "11", "--coin", "20000", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    const std::string& s = r.lines[0];
    EXPECT_EQ(Field(s, "games"), 3000);
    EXPECT_NE(s.find(R"("end":"games")"), std::string::npos);
    // Every coin is either bet or paid: the credit moves by exactly out - in.
    EXPECT_EQ(Field(s, "coin"), 20000 - Field(s, "in") + Field(s, "out"));
    const long long normal = Field(s, "normalGames");
    EXPECT_GT(normal, 0);
    EXPECT_LE(normal, 3000);
    // A normal game bets 3 unless it follows a replay; a bonus game bets 3 (BIG) or 1 (JAC).
    EXPECT_LE(Field(s, "in"), 3 * 3000);
    EXPECT_GE(Field(s, "in"), 3 * (normal - Field(s, "replays")));
    EXPECT_LE(Field(s, "jacIns"), 3 * Field(s, "big"));
    EXPECT_GE(Field(s, "REPLAY"), 1);
    const Result again =
        RunCommand(RunSimulate, {"--games", "3000", "--seed", "11", "--coin", "20000", "--json"});
    EXPECT_EQ(Deterministic(again.lines[0]), Deterministic(s));
}

TEST(Simulate, GoalAndGameOverEndEarly) {
    Result r = RunCommand(RunSimulate, {"--games", "100000", "--coin", "99900", "--setting", "6", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.lines[0].find(R"("end":"goal")"), std::string::npos) << r.lines[0];
    EXPECT_EQ(Field(r.lines[0], "coin"), 99999);
    EXPECT_LT(Field(r.lines[0], "games"), 100000);

    r = RunCommand(RunSimulate, {"--games", "100000", "--coin", "30", "--setting", "1", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.lines[0].find(R"("end":"gameover")"), std::string::npos) << r.lines[0];
    EXPECT_EQ(Field(r.lines[0], "coin"), 0);

    // The text names each ending; the lifetime game limit is not "out of coins".
    struct Case {
        const char* coin;
        const char* said;
    };
    for (const Case& c :
         {Case{"99900", "ended by the goal of 99999 coins"}, Case{"30", "ended by game over (out of coins)"},
          Case{"40000", "ended by the lifetime limit of 99999 games"}}) {
        r = RunCommand(RunSimulate, {"--games", "120000", "--coin", c.coin, "--setting", "1"});
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.lines.size(), 2u);
        EXPECT_EQ(r.lines[1].rfind(c.said, 0), 0u) << r.lines[1];
    }
    const Result help = RunCommand(RunSimulate, {"--help"});
    for (const char* option : {"--coin C", "--dot D", "lank"}) {
        bool found = false;
        for (const std::string& line : help.lines) found = found || line.find(option) != std::string::npos;
        EXPECT_TRUE(found) << option;
    }
}

// Each setting plays all the games asked for, a fresh visit after each end, and says how the visits ended.
TEST(Rates, EverySettingPlaysAllItsGamesAcrossVisits) {
    const Result r = RunCommand(RunRates, {"--games", "3000", "--coin", "99900", "--seed", "7", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 8u);
    long long visits = 0;
    for (int setting = 1; setting <= 6; ++setting) {
        const std::string& line = r.lines[static_cast<std::size_t>(setting)];
        EXPECT_EQ(Field(line, "games"), 3000) << line;
        EXPECT_NE(line.find(R"("end":"games")"), std::string::npos) << line;
        EXPECT_EQ(Field(line, "visits"), Field(line, "goal") + Field(line, "gameover") +
                                             Field(line, "limit") + (Field(line, "coin") >= 99999 ? 0 : 1))
            << line;
        visits += Field(line, "visits");
    }
    EXPECT_GT(visits, 6);  // some settings reached the goal and went on in a fresh visit
    const Result text = RunCommand(RunRates, {"--games", "3000", "--coin", "99900", "--seed", "7"});
    ASSERT_EQ(text.lines.size(), 6u);
    bool named = false;
    for (const std::string& line : text.lines)
        named = named || line.find("at the goal)") != std::string::npos;
    EXPECT_TRUE(named) << text.lines[1];
}

TEST(Rates, SixSettingsInOrder) {
    const Result r = RunCommand(RunRates, {"--games", "200", "--coin", "5000", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 8u);
    EXPECT_EQ(r.lines.front(), "[");
    EXPECT_EQ(r.lines.back(), "]");
    for (int setting = 0; setting < 6; ++setting) EXPECT_EQ(Field(r.lines[1 + setting], "lank"), setting);
    // The settings run on every core, each the same visit that simulate plays alone.
    for (int setting = 1; setting <= 6; ++setting) {
        VisitOptions alone;
        alone.setting = Setting::FromNumber(setting);
        alone.coin = 5000;
        const SimulationResult result = Simulate(alone, 200);
        EXPECT_EQ(Field(r.lines[static_cast<std::size_t>(setting)], "out"), result.out);
        EXPECT_EQ(Field(r.lines[static_cast<std::size_t>(setting)], "lcg"), result.lcg);
    }
    const Result text = RunCommand(RunRates, {"--games", "200", "--coin", "5000"});
    ASSERT_EQ(text.status, 0);
    EXPECT_EQ(text.lines.size(), 6u);
    EXPECT_EQ(RunCommand(RunRates, {"--games", "10", "--setting", "2"}).status, 2);
}

}  // namespace
}  // namespace vellora::sim

namespace vellora::sim {
namespace {

TEST(TraceDriver, PlaysThroughBonusesWhenAimingLikeAutoPlay) {
    // Aim as auto play does once a bonus flag is held (left, middle, right at the positions its fixed
    // offsets read); otherwise stop anywhere. The bonus games must then appear, with their counters.
    VisitOptions options;
    options.seed = 2024;
    options.setting = Setting::FromNumber(6);
    options.coin = 50000;
    HeadlessVisit visit(options);
    TraceDriver driver(visit);
    int bigGames = 0, jacGames = 0, bigs = 0, regs = 0;
    for (int i = 0; i < 3000 && (bigs < 1 || regs < 1); ++i) {
        const MachineState& s = visit.state();
        ScriptGame game{{0, 1, 2}, {(i * 5) % 21, (i * 7) % 21, (i * 11) % 21}};
        if (s.flags.Has(InternalFlag::Big)) game.press = {6, 0, 1};
        if (s.flags.Has(InternalFlag::Reg)) game.press = {6, 5, 16};
        if (s.inBigGame) game.press[0] = 16;
        const auto record = driver.Play(game);
        ASSERT_TRUE(record.has_value());
        const std::string mode = record->mode;
        bigGames += mode == "big";
        jacGames += mode == "jac";
        if (mode == "normal" && record->inBigGame) {
            ++bigs;
            EXPECT_EQ(record->bigGamesLeft, 30);
            EXPECT_EQ(record->jacInsLeft, 3);
        }
        if (mode == "normal" && record->inJac) {
            ++regs;
            EXPECT_EQ(record->jacGamesLeft, 12);
        }
        if (mode == "jac") {
            EXPECT_LE(record->jacWins, 8);
            EXPECT_LE(record->jacGamesLeft, 12);
        }
        EXPECT_EQ(record->big, bigs);
        EXPECT_EQ(record->reg, regs);
    }
    // The seed lines up both kinds, so the counters of each were checked.
    EXPECT_GE(bigs, 1);
    EXPECT_GE(regs, 1);
    EXPECT_GT(bigGames, 0);
    EXPECT_GT(jacGames, 0);
}

}  // namespace
}  // namespace vellora::sim
