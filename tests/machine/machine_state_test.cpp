// SPDX-License-Identifier: GPL-3.0-or-later

#include "machine/machine_state.h"

#include <gtest/gtest.h>

#include "machine/machine.h"
#include "machine/tables.h"

namespace vellora {
namespace {

// Checks the state's field widths and reset values, the rules the reel tables keep, and how a
// machine finds its current player record. The tests share no objects, so their order does not
// matter. The set-up test runs start-up first and then changes fields, which shows what the set-up
// clears and what it keeps.
TEST(MachineState, FieldsHaveTheirWidths) {
    MachineState s;
    static_assert(sizeof(s.gameReady) == 1 && sizeof(s.flags) == 1 && sizeof(s.winLit[0]) == 1);
    static_assert(sizeof(s.spinTicks) == 4 && sizeof(s.evalDoneTime) == 4 && sizeof(s.chaseStep) == 1);
    static_assert(std::is_signed_v<decltype(s.spinTicks)> && std::is_unsigned_v<decltype(s.evalDoneTime)>);
    EXPECT_FALSE(s.gameReady);
    EXPECT_EQ(s.reelOffset[0], 0);
}

TEST(MachineState, StartupLeavesReelsStandingAndReady) {
    MachineState s;
    s.flags.Set(InternalFlag::Big);  // a value that the start-up does not concern itself with otherwise
    SetStartupValues(s);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(s.reelOffset[r], 1008);
        EXPECT_TRUE(s.reelStopped[r]);
    }
    EXPECT_TRUE(s.gameReady);
    EXPECT_FALSE(s.gameRunning);
    EXPECT_EQ(s.paidCount, 99);
    EXPECT_EQ(s.bonusGamesShown, 99);
    EXPECT_EQ(s.graphPrevY, -24);
    // Cells 1, 4 and 7 must be lit, the middle one of each group of three.
    for (int cell = 0; cell < 9; ++cell) EXPECT_EQ(s.winLit[cell], cell % 3 == 1) << cell;
}

TEST(MachineState, GameSetupKeepsAHeldBonusFlagAndHalts) {
    MachineState s;
    SetStartupValues(s);
    s.flags.Set(InternalFlag::Big);
    s.inBig = s.inBigGame = true;
    s.bigGamesLeft = 12;
    s.autoPlay = true;
    // None of these equals 1008, so the check below passes only if the set-up rewrites the
    // offsets.
    s.reelOffset = {100, 200, 300};
    s.paidCount = 7;
    SetGameSetupValues(s);
    EXPECT_TRUE(s.flags.Has(InternalFlag::Big));
    EXPECT_TRUE(s.gameHalted);
    EXPECT_FALSE(s.inBig || s.inBigGame || s.autoPlay);
    EXPECT_EQ(s.bigGamesLeft, 0);
    EXPECT_EQ(s.reelOffset[1], 1008);
    EXPECT_EQ(s.paidCount, 7) << "set-up leaves the payout count as it was";
}

TEST(Tables, StripsAndStepsHoldTheirInvariants) {
    int singles = 0;
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < kStripLength; ++i) {
            ASSERT_GE(ReelStrip[r][i], 0);
            ASSERT_LE(ReelStrip[r][i], 6);
            if (ReelStrip[r][i] == SingleSymbol) {
                EXPECT_EQ(r, 0);
                EXPECT_EQ(i, 1);
                ++singles;
            }
        }
    // Without this count, strips holding no SingleSymbol at all would pass the loop.
    EXPECT_EQ(singles, 1);
    // Starting from a multiple of 48, a step that divides 48 meets the next multiple exactly
    // instead of jumping over it; 1008 is 21 * 48.
    for (std::int32_t step : ReelStepTable) EXPECT_EQ(48 % step, 0);
    EXPECT_EQ(ReelStep(8), 16);
    EXPECT_EQ(ReelStep(0), 1);
    EXPECT_EQ(ReelStep(55), 48);
}

TEST(Machine, PlayerFollowsCurrentPlayer) {
    Machine m;
    m.state.currentPlayer = 9;
    // The write must go through to record 9 and leave record 0 at its defaults.
    m.player().coins = 5;
    EXPECT_EQ(m.players[9].coins, 5);
    EXPECT_EQ(m.players[0], PlayerRecord{});
    EXPECT_EQ(m.players[0].setting, std::nullopt);
    EXPECT_EQ(m.players[0].name, "Non Player");
}

}  // namespace
}  // namespace vellora
