// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/sheet_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/sheet.h"
#include "sim/visit_commands.h"

namespace vellora::sim {
namespace {

// Plays games through RunSheetCheck and compares the counts with the figures SheetModel computes
// exactly, then checks the sheet command's JSON and its refusals. Results come back in the order
// of the settings passed in, so index i in randomTiming and autoPlay belongs to the i-th setting
// number. Seeds are fixed, which makes a run repeatable. The thread test relies on that to demand
// identical counts, not merely close ones.
constexpr std::array<int, 6> kSettingNumbers = {1, 2, 3, 4, 5, 6};

// The exact random-timing sheet against games played through the real game: every measured figure of every
// setting lies within 5 standard errors of the exact one.
TEST(SheetCheck, RandomTimingGamesAgreeWithTheExactSheet) {
    const analysis::SheetModel model;
    const SheetCheck check = RunSheetCheck(20000, {0, 1, 2}, kSettingNumbers, 20261214);
    using C = CycleStats;
    for (std::size_t i = 0; i < kSettingNumbers.size(); ++i) {
        SCOPED_TRACE(kSettingNumbers[i]);
        // The stop order 0, 1, 2 must match the one given to RunSheetCheck, since both sides have
        // to describe the same way of playing.
        const analysis::PlayFigures exact =
            model.Compute(Setting::FromNumber(kSettingNumbers[i]), {{0, 1, 2}, false}).randomTiming;
        const CycleStats& played = check.randomTiming[i];
        EXPECT_EQ(played.Total(C::kGames), 20000);
        struct Figure {
            const char* name;
            C::Counter num, den;
            double exact;
        };
        std::vector<Figure> figures = {
            {"payout rate", C::kOut, C::kIn, exact.payoutRate},
            {"BIG per normal game", C::kBig, C::kNormalGames, exact.bigPerNormalGame},
            {"REG per normal game", C::kReg, C::kNormalGames, exact.regPerNormalGame}};
        // Flags are measured against all games, while BIG and REG above are measured against
        // normal games only.
        for (InternalFlag flag : kInternalFlags)
            figures.push_back({"flag", C::FlagCounter(flag), C::kGames, exact.flagPerGame[flag]});
        for (const Figure& f : figures) {
            const double error = played.RatioError(f.num, f.den);
            // With an error of 0 the limit below would be 0 too, and the strict comparison would
            // fail even on an exact match.
            ASSERT_GT(error, 0) << f.name;
            // The counter is printed as well because the flag figures all share one name.
            EXPECT_LT(std::abs(played.Ratio(f.num, f.den) - f.exact), 5 * error) << f.name << " " << f.num;
        }
        // Auto play ran its games too, and paid something.
        EXPECT_EQ(check.autoPlay[i].Total(C::kGames), 20000);
        // No exact figure is compared for auto play here, so a coarse lower bound on the payout
        // rate has to do.
        EXPECT_GT(check.autoPlay[i].Ratio(C::kOut, C::kIn), 0.5);
    }
}

// The last argument is the only difference between the two runs. Sharing the work among threads
// must neither change a count nor lose or repeat a game, so the total stays at exactly 1500.
TEST(SheetCheck, SameFiguresOnAnyNumberOfThreads) {
    const std::array<int, 2> settings = {2, 5};
    const SheetCheck one = RunSheetCheck(1500, {1, 0, 2}, settings, 7, 1);
    const SheetCheck three = RunSheetCheck(1500, {1, 0, 2}, settings, 7, 3);
    for (std::size_t i = 0; i < settings.size(); ++i) {
        EXPECT_TRUE(one.randomTiming[i] == three.randomTiming[i]);
        EXPECT_TRUE(one.autoPlay[i] == three.autoPlay[i]);
        EXPECT_EQ(one.randomTiming[i].Total(CycleStats::kGames), 1500);
    }
}

TEST(SheetCommand, JsonHasOneObjectPerSettingAndBadOptionsAreRefused) {
    std::ostringstream out, err;
    const std::vector<std::string_view> args = {"--setting", "4", "--order", "RML", "--json"};
    ASSERT_EQ(RunSheet(args, out, err), 0) << err.str();
    const std::string json = out.str();
    EXPECT_EQ(json.rfind("[\n{\"setting\":4,\"order\":\"RML\",\"lottery\":{\"normal\":{", 0), 0u)
        << json.substr(0, 80);
    for (const char* key : {"\"randomTiming\":{\"rate\":", "\"perfect\":{\"rate\":", "\"check\":null}",
                            "\"bigPerNormalGame\":", "\"modes\":{\"normal\":"})
        EXPECT_NE(json.find(key), std::string::npos) << key;

    // The first vector is spelled out to give the list its element type, which cannot be deduced
    // from the bare braces after it. LLM is refused because it names the left reel twice.
    for (const std::vector<std::string_view>& bad : {std::vector<std::string_view>{"--order", "LLM"},
                                                     {"--setting", "7"},
                                                     {"--check", "0"},
                                                     {"--games", "5"}}) {
        std::ostringstream o, e;
        EXPECT_EQ(RunSheet(bad, o, e), 2) << bad[0];
        EXPECT_EQ(e.str().rfind("vellora-sim: ", 0), 0u) << e.str();
        EXPECT_TRUE(o.str().empty());
    }
}

}  // namespace
}  // namespace vellora::sim
