// SPDX-License-Identifier: GPL-3.0-or-later

#include "machine/stop_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "machine/tables.h"
#include "stop_test_support.h"

namespace vellora {
namespace {

using enum InternalFlag;
using testing::PressSetup;

std::vector<int> ListOf(const StopPlanReport& r) {
    return {r.list.begin(), r.list.begin() + r.listSize};
}

// The slide must be the one the report's rule takes from its list with the values drawn, and the generator
// must have advanced by exactly the reported number of draws.
void ExpectSlideFollowsFromDraws(const StopPlanReport& r, std::uint32_t lcgBefore, std::uint32_t lcgAfter) {
    LcgRng replay{lcgBefore};
    std::vector<int> x;
    for (int i = 0; i < r.draws; ++i) x.push_back(replay.LcgNext());
    EXPECT_EQ(replay.s, lcgAfter) << "draw count";
    const int last = x.empty() ? 0 : x.back();
    switch (r.choice) {
        case StopPlanReport::Choice::Uniform:
            ASSERT_GT(r.listSize, 0);
            EXPECT_EQ(r.slide, r.list[last % r.listSize]);
            break;
        case StopPlanReport::Choice::FirstOrSecond:
            ASSERT_GT(r.listSize, 0);
            EXPECT_EQ(r.slide, r.listSize >= 2 && last % 2 == 0 ? r.list[1] : r.list[0]);
            break;
        case StopPlanReport::Choice::Fixed:
            EXPECT_EQ(r.slide, r.listSize ? r.list[0] : 0);
            break;
    }
}

struct PlanCase {
    const char* name;
    PressSetup setup;
    int stopCase;
    int rule;
    std::vector<int> list;
    int draws;
};

// Test names show the case's name instead of its bytes.
void PrintTo(const PlanCase& c, std::ostream* os) {
    *os << c.name;
}

class StopPlans : public ::testing::TestWithParam<PlanCase> {};

TEST_P(StopPlans, DecideByTheExpectedRuleFromTheExpectedList) {
    const PlanCase& c = GetParam();
    Machine m = testing::MakeMachine(c.setup);
    StopPlanReport r;
    PlanStopReported(m, ReelAt(c.setup.reel), r);
    EXPECT_EQ(r.stopCase, c.stopCase);
    EXPECT_EQ(r.rule, c.rule);
    EXPECT_EQ(ListOf(r), c.list);
    EXPECT_EQ(r.draws, c.draws);
    ExpectSlideFollowsFromDraws(r, c.setup.lcg, m.lcg.s);
    EXPECT_EQ(m.state.stopSlip[c.setup.reel], r.slide);
    EXPECT_TRUE(m.state.stopPlanned[c.setup.reel]);
}

// Lcg states whose next value is 0 mod 4 (11656, the fifth value) and 2 mod 4 (346, the first).
constexpr std::uint32_t kDrawsZeroMod4 = 71484141u;
constexpr std::uint32_t kDrawsNonZeroMod4 = 1u;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Examples, StopPlans, ::testing::Values(
    // Left reel first, ReplayFlag only, press 3: slide 1 puts ReplaySymbol in the bottom row; slides 2..4 show
    // SingleSymbol and are skipped; the centre 3 of slide 0 needs a bonus flag.
    PlanCase{"LeftFirstReplay", {.reel = 0, .press = 3, .flags = Replay}, 1, 6, {1}, 1},
    // The same press with no flag: the fallback admits P = 3 and 2 only (two draws of either parity).
    PlanCase{"LeftFirstNoFlag", {.reel = 0, .press = 3}, 1, 12, {0, 1}, 1},
    PlanCase{"LeftFirstNoFlagOtherDraw", {.reel = 0, .press = 3, .lcg = 22695478u}, 1, 12, {0, 1}, 1},
    // Left reel last in a BIG general game with HighFlag, P(2) = 15: forced, one draw on a list of one.
    PlanCase{"LeftLastBigGameHigh",
             {.reel = 0, .press = 17, .middle = 0, .right = 0, .flags = High, .bigGame = true}, 4, 5, {2}, 1},
    // Case 2, HighFlag, middle at 3 (3, 4, 1), left press 17: nine entries, the largest list of any rule.
    PlanCase{"LeftSecondHighNineEntries", {.reel = 0, .press = 17, .middle = 3, .flags = High}, 2, 5,
             {0, 1, 1, 2, 2, 2, 3, 3, 4}, 1},
    // Left last, no flag, 3 / 1 / 5: slides 2..4 reach P = 1, 0, 20, slide 1 completes 3-3-3 on the bottom
    // row and slide 0 6-6-6 on the top row: all excluded, slide 0 without a draw.
    PlanCase{"LeftLastAllExcluded", {.reel = 0, .press = 3, .middle = 1, .right = 5}, 4, 12, {}, 0},
    // Middle last, no flag, left at 0 and right at 0: an exclusion that does not depend on the slide.
    PlanCase{"MiddleLastAllExcluded", {.reel = 1, .press = 0, .left = 0, .right = 0}, 4, 12, {}, 0},
    // Right last, no flag, left 15 (4, 4, 4), middle 3 (centre 4), press 0: every slide completes 4-4-4.
    PlanCase{"RightLastAllExcluded", {.reel = 2, .press = 0, .left = 15, .middle = 3}, 4, 12, {}, 0},
    // Middle first, ReplayFlag only, press 6: 0 and 3 collected, then slide 4 forces the centre.
    PlanCase{"MiddleFirstReplayForcesCentre", {.reel = 1, .press = 6, .flags = Replay}, 1, 6, {4}, 1},
    // Right first, BIG general game, HighFlag, press 8: 0 and 2 collected, slide 3 forced.
    PlanCase{"RightFirstBigGameHigh", {.reel = 2, .press = 8, .flags = High, .bigGame = true}, 1, 3, {3}, 1},
    // Middle and right first with no flag: the coin.
    PlanCase{"MiddleFirstCoin", {.reel = 1, .press = 9}, 1, 11, {0, 1}, 1},
    PlanCase{"RightFirstCoin", {.reel = 2, .press = 9, .lcg = 22695478u}, 1, 9, {0, 1}, 1},
    // Case 3 of the middle reel, no flag, right at 0 (0, 4, 6), press 6: the fallback admits the slides that
    // pair with the right reel on some line.
    PlanCase{"MiddleCase3FallbackAdmits", {.reel = 1, .press = 6, .right = 0}, 3, 9, {1, 2, 3}, 1},
    // Case 3 of the right reel, no flag, middle at 4 (4, 1, 6), press 5: slide 2 pairs on the bottom row (6),
    // slide 4 on the top row (4); slides 0, 1 and 3 pair on no line.
    PlanCase{"RightCase3FallbackAdmits", {.reel = 2, .press = 5, .middle = 4}, 3, 11, {2, 4}, 1},
    // Left reel last in a BIG general game with ReplayFlag: the pre-draw. x mod 4 != 0 and slide 0 shows
    // ReplaySymbol: slide 0 without a further draw.
    PlanCase{"LeftLastBigGameReplayShortCut",
             {.reel = 0, .press = 4, .middle = 2, .right = 2, .flags = Replay, .bigGame = true,
              .lcg = kDrawsNonZeroMod4}, 4, 6, {0}, 1},
    // x mod 4 != 0 and slide 0 shows no ReplaySymbol: nothing collected, the fallback decides; both draws count.
    PlanCase{"LeftLastBigGameReplayFallsThrough",
             {.reel = 0, .press = 5, .middle = 2, .right = 2, .flags = Replay, .bigGame = true,
              .lcg = kDrawsNonZeroMod4}, 4, 12, {1, 3}, 2},
    // x mod 4 = 0: the rule collects as written (the centre row 3-3-3 at slide 2).
    PlanCase{"LeftLastBigGameReplayCollects",
             {.reel = 0, .press = 5, .middle = 2, .right = 2, .flags = Replay, .bigGame = true,
              .lcg = kDrawsZeroMod4}, 4, 6, {2}, 2},
    // Not a BIG general game: no pre-draw.
    PlanCase{"LeftLastNormalGameReplayCollects",
             {.reel = 0, .press = 5, .middle = 2, .right = 2, .flags = Replay}, 4, 6, {2}, 1},
    // The left reel's SingleSymbol (left at 0: 0, 2, 1) blocks the middle reel's replay rule in case 2; the
    // fallback admits the slides that pair with the left reel (P = 4: centre 1, P = 3: bottom 1).
    PlanCase{"MiddleSecondReplayLeftWindowSingle", {.reel = 1, .press = 6, .left = 0, .flags = Replay}, 2, 11,
             {2, 3}, 1},
    // Right case 2, RegFlag, left at 6 (1, 0, 6): the mixed centre row, left 0 beside right 0, is forced at
    // slide 4 (P = 20).
    PlanCase{"RightSecondRegForcesMixedCentre", {.reel = 2, .press = 3, .left = 6, .flags = Reg}, 2, 9, {4}, 1},
    // Right case 2, RegFlag, left at 4 (3, 0, 1): a RegSymbol on the rising diagonal is forced at slide 2.
    PlanCase{"RightSecondRegForcesRegPair", {.reel = 2, .press = 17, .left = 4, .flags = Reg}, 2, 9, {2}, 1}),
    [](const ::testing::TestParamInfo<PlanCase>& test) { return std::string(test.param.name); });
// clang-format on

TEST(StopPlans, LcgStatesUsedAboveDrawTheRequiredResidues) {
    LcgRng zero{kDrawsZeroMod4}, odd{kDrawsNonZeroMod4};
    EXPECT_EQ(zero.LcgNext() % 4, 0);
    EXPECT_NE(odd.LcgNext() % 4, 0);
}

TEST(StopPlans, WindowsOfTheExamplesAreAsDescribed) {
    // Left last, all excluded: the top row shows three LowSymbols.
    Machine m = testing::MakeMachine({.reel = 0, .press = 3, .middle = 1, .right = 5});
    PlanStop(m, Reel::Left);
    EXPECT_EQ(m.state.stopSlip[0], 0);
    EXPECT_EQ(m.state.windowSymbols[2], LowSymbol);
    EXPECT_EQ(m.state.windowSymbols[9], LowSymbol);
    EXPECT_EQ(m.state.windowSymbols[16], LowSymbol);
    // Middle last, all excluded, middle at 0: the top row is a line of BigSymbols.
    m = testing::MakeMachine({.reel = 1, .press = 0, .left = 0, .right = 0});
    PlanStop(m, Reel::Middle);
    EXPECT_EQ(m.state.stopSlip[1], 0);
    EXPECT_EQ(m.state.windowSymbols[2], BigSymbol);
    EXPECT_EQ(m.state.windowSymbols[9], BigSymbol);
    EXPECT_EQ(m.state.windowSymbols[16], BigSymbol);
}

// Every reel, case, flag combination, mode and position of the standing reels: the plan is well formed and
// the bounds that hold on these strips hold.
TEST(StopPlans, SweepOfAllSituationsStaysWithinBounds) {
    for (int reel = 0; reel < 3; ++reel) {
        for (int stopCase = 1; stopCase <= 4; ++stopCase) {
            const int first = reel == 0 ? 1 : 0;
            const int second = reel == 2 ? 1 : 2;
            const bool firstStands = stopCase == 2 || stopCase == 4;
            const bool secondStands = stopCase >= 3;
            for (int a = 0; a < (firstStands ? 21 : 1); ++a) {
                for (int b = 0; b < (secondStands ? 21 : 1); ++b) {
                    int at[3] = {-1, -1, -1};
                    if (firstStands) at[first] = a;
                    if (secondStands) at[second] = b;
                    for (unsigned flags = 0; flags < 128; ++flags) {
                        for (bool big : {false, true}) {
                            for (int press = 0; press < 21; ++press) {
                                Machine m = testing::MakeMachine(
                                    {.reel = reel,
                                     .press = press,
                                     .left = at[0],
                                     .middle = at[1],
                                     .right = at[2],
                                     .flags = FlagSet::FromBits(static_cast<std::uint8_t>(flags)),
                                     .bigGame = big});
                                StopPlanReport r;
                                PlanStopReported(m, ReelAt(reel), r);
                                ASSERT_EQ(r.stopCase, stopCase);
                                ASSERT_GE(r.slide, 0);
                                ASSERT_LE(r.slide, 4);
                                ASSERT_LE(r.listSize, reel == 0 ? 9 : 8)
                                    << "reel " << reel << " case " << stopCase << " rule " << r.rule;
                                ASSERT_LE(r.draws, reel == 0 ? 2 : 1);
                                // Left first: the fallback always admits two slides. Middle and right
                                // in case 3: some slide always pairs with the standing reel.
                                if (reel == 0 && stopCase == 1 && r.rule == 12) {
                                    ASSERT_GE(r.listSize, 2) << "press " << press;
                                }
                                if (reel != 0 && stopCase == 3 && r.rule == (reel == 1 ? 9 : 11)) {
                                    ASSERT_GE(r.listSize, 1) << "press " << press;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// A press with P = 15 in reach, in a BIG general game with HighFlag, always ends with the left reel at 15.
TEST(StopPlans, LeftReelInBigGameWithHighFlagTakesPosition15WheneverReachable) {
    const int at[4][2] = {{-1, -1}, {7, -1}, {-1, 11}, {7, 11}};
    for (const auto& standing : at) {
        for (int press = 15; press <= 19; ++press) {
            Machine m = testing::MakeMachine({.reel = 0,
                                              .press = press,
                                              .middle = standing[0],
                                              .right = standing[1],
                                              .flags = High,
                                              .bigGame = true});
            PlanStop(m, Reel::Left);
            EXPECT_EQ((press - m.state.stopSlip[0] + 21) % 21, 15) << "press " << press;
        }
    }
}

// With no flag the left reel never stops at 20, 0 or 1 in cases 1 and 3 (SingleSymbol would show), and with
// SingleFlag alone in case 1 it shows SingleSymbol exactly when one of them is in reach.
TEST(StopPlans, LeftReelShowsSingleSymbolOnlyWithSingleFlag) {
    for (int press = 0; press < 21; ++press) {
        for (int right = -1; right < 21; ++right) {
            Machine m = testing::MakeMachine({.reel = 0, .press = press, .right = right});
            PlanStop(m, Reel::Left);
            const int stop = (press - m.state.stopSlip[0] + 21) % 21;
            EXPECT_TRUE(stop != 20 && stop != 0 && stop != 1) << "press " << press << " right " << right;
        }
        Machine m = testing::MakeMachine({.reel = 0, .press = press, .flags = Single});
        PlanStop(m, Reel::Left);
        const int stop = (press - m.state.stopSlip[0] + 21) % 21;
        const bool reachable = press <= 5 || press == 20;  // 20, 0 or 1 within slides 0..4
        EXPECT_EQ(stop == 20 || stop == 0 || stop == 1, reachable) << "press " << press;
    }
}

TEST(SlideProbabilities, FollowTheRulesChoice) {
    // Fallback with two admissible slides: one half each.
    auto p = SlideProbabilities(testing::MakeMachine({.reel = 0, .press = 3}).state, Reel::Left);
    EXPECT_DOUBLE_EQ(p[0], 0.5);
    EXPECT_DOUBLE_EQ(p[1], 0.5);
    // Nine entries: x mod 9 over 0..32767 (32768 = 9 * 3640 + 8, so entries 0..7 get one value more).
    p = SlideProbabilities(testing::MakeMachine({.reel = 0, .press = 17, .middle = 3, .flags = High}).state,
                           Reel::Left);
    EXPECT_DOUBLE_EQ(p[0], 3641.0 / 32768);
    EXPECT_DOUBLE_EQ(p[2], 3 * 3641.0 / 32768);
    EXPECT_DOUBLE_EQ(p[4], 3640.0 / 32768);
    // The BIG general game pre-draw: three in four the short-cut (slide 0 shows 3), else the collection.
    p = SlideProbabilities(
        testing::MakeMachine(
            {.reel = 0, .press = 4, .middle = 2, .right = 2, .flags = Replay, .bigGame = true})
            .state,
        Reel::Left);
    EXPECT_DOUBLE_EQ(p[0], 0.75);
    EXPECT_DOUBLE_EQ(p[1], 0.25);
}

}  // namespace
}  // namespace vellora
