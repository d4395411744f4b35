// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/trace_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellora::sim {
namespace {

// Checks that ParseScriptLine accepts one JSON object per line with a stop order and three press
// positions, and refuses anything else with a reason. Reels are numbered L = 0, M = 1, R = 2. The
// order array lists reels in the sequence they stop, whereas the press array is indexed by reel.
TEST(TraceScript, ReadsTheGameLineWithAnyOrderOfKeysAndSpacing) {
    std::string error;
    auto game = ParseScriptLine(R"({"order":"LMR","press":{"L":5,"M":12,"R":0}})", error);
    ASSERT_TRUE(game.has_value()) << error;
    EXPECT_EQ(game->order, (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(game->press, (std::array<int, 3>{5, 12, 0}));

    game = ParseScriptLine(" { \"press\" : { \"R\":20 ,\"M\":0,\"L\":7 } , \"order\" : \"RLM\" }\r", error);
    ASSERT_TRUE(game.has_value()) << error;
    // RLM becomes 2, 0, 1, while the presses stay in the order L, M, R although the line names R
    // first.
    EXPECT_EQ(game->order, (std::array<int, 3>{2, 0, 1}));
    EXPECT_EQ(game->press, (std::array<int, 3>{7, 0, 20}));
}

TEST(TraceScript, RefusesEverythingElseWithAReason) {
    // Among the near misses, 21 is one past the last position, 05 is not a JSON number, and a
    // repeated or unknown key is refused even when the rest is valid.
    const std::vector<std::string> bad = {
        "",
        "hello",
        R"({"order":"LMR","press":{"L":5,"M":12,"R":0}} x)",
        R"({"order":"LMR","press":{"L":5,"M":12,"R":0})",
        R"({"order":"LLR","press":{"L":5,"M":12,"R":0}})",
        R"({"order":"LM","press":{"L":5,"M":12,"R":0}})",
        R"({"order":"lmr","press":{"L":5,"M":12,"R":0}})",
        R"({"order":"LMR","press":{"L":5,"M":12,"R":21}})",
        R"({"order":"LMR","press":{"L":-1,"M":12,"R":0}})",
        R"({"order":"LMR","press":{"L":5.0,"M":12,"R":0}})",
        R"({"order":"LMR","press":{"L":05,"M":12,"R":0}})",
        R"({"order":"LMR","press":{"L":"5","M":12,"R":0}})",
        R"({"order":"LMR","press":{"L":5,"M":12}})",
        R"({"order":"LMR","press":{"L":5,"M":12,"R":0,"X":1}})",
        R"({"order":"LMR","press":{"L":5,"M":12,"R":0},"speed":3})",
        R"({"order":"LMR","order":"LMR","press":{"L":5,"M":12,"R":0}})",
        R"({"press":{"L":5,"M":12,"R":0}})",
        R"({"order":"LMR","press":[5,12,0]})",
        R"([{"order":"LMR"}])",
        R"({"order":"LMR","press":{"L":99999999999999,"M":12,"R":0}})",
    };
    for (const std::string& line : bad) {
        // Declared anew for each line, so a reason left by an earlier one cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(ParseScriptLine(line, error).has_value()) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

}  // namespace
}  // namespace vellora::sim
