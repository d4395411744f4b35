// SPDX-License-Identifier: GPL-3.0-or-later

#include "machine/window_readout.h"

#include <gtest/gtest.h>

#include "machine/tables.h"
#include "stop_test_support.h"

namespace vellora {
namespace {

// Reads reel offsets into a 21-entry window and plans a stop, checking both against the real
// strips. ReadWindow fills windowBase and windowSymbols from reelOffset, seven entries per reel at
// 7 * reel, with entry 1 on the centre row. PlanJacStop then picks a slide by looking up that same
// array, so the window has to be read first; MakeMachine does this for the JAC test. A slide of n
// brings entry n + 1 to the centre.
TEST(ReadWindow, StartUpOffsetsShowStripIndex20) {
    MachineState s;
    SetStartupValues(s);
    ReadWindow(s);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(s.windowBase[r], 20);
    // Left window bottom, centre, top = strip 1, 0, 20; then 19, 18, 17, 16 above.
    const std::array<std::int32_t, 7> left = {2, 0, 5, 3, 6, 4, 4};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(s.windowSymbols[k], left[k]) << "entry " << k;
}

// A position covers 48 offsets, and its strip index is offset / 48 - 1 rounded down: 1055 / 48
// gives 21, so 20, while 1007 / 48 gives 20, so 19.
TEST(ReadWindow, OffsetsBetweenBoundariesReadTheNextBoundary) {
    struct Case {
        std::int32_t offset;
        std::int32_t base;
    };
    for (const Case c :
         {Case{1008, 20}, Case{1055, 20}, Case{1007, 19}, Case{48, 0}, Case{95, 0}, Case{96, 1}}) {
        MachineState s;
        s.reelOffset = {c.offset, c.offset, c.offset};
        ReadWindow(s);
        for (int r = 0; r < 3; ++r) {
            ASSERT_EQ(s.windowBase[r], c.base) << "offset " << c.offset;
            // Entries climb the reel as the strip index falls. The + 21 keeps the index from going
            // negative: base 0 with k = 6 gives 17.
            for (int k = 0; k < 7; ++k)
                EXPECT_EQ(s.windowSymbols[7 * r + k], ReelStrip[r][(c.base + 2 - k + 21) % 21])
                    << "offset " << c.offset << " reel " << r << " entry " << k;
        }
    }
}

// Bounds of the JAC stop on the real strips, for every press position of every reel.
TEST(PlanJacStop, FindsOrAvoidsReplayOnTheCentreRowWithinTheStripsBounds) {
    for (int reel = 0; reel < 3; ++reel) {
        for (int press = 0; press < 21; ++press) {
            for (bool replay : {true, false}) {
                Machine m =
                    testing::MakeMachine({.reel = reel,
                                          .press = press,
                                          .flags = replay ? FlagSet{InternalFlag::Replay} : FlagSet{}});
                m.state.inJac = true;
                PlanJacStop(m.state, ReelAt(reel));
                // MakeMachine presets the slip to 4 and the planned flag to false, so a slide of 0
                // here was written by the plan.
                const int slide = m.state.stopSlip[reel];
                const int centre = m.state.windowSymbols[7 * reel + slide + 1];
                const bool wanted = centre == ReplaySymbol || (reel == 0 && centre == HighSymbol);
                SCOPED_TRACE(::testing::Message()
                             << "reel " << reel << " press " << press << " replay " << replay);
                EXPECT_TRUE(m.state.stopPlanned[reel]);
                EXPECT_EQ(m.lcg.s, 1u) << "the JAC stop draws nothing";
                // Entries 1 to 5 are strip positions 3, 2, 1, 0 and 20 here. With nothing to find,
                // the plan falls back to no slide, so the checks below cannot hold.
                if (replay && reel == 0 && press == 2) {
                    EXPECT_EQ(slide, 0) << "centres 6, 1, 2, 0, 5: none found";
                    continue;
                }
                EXPECT_EQ(wanted, replay);
                // The plan must take the smallest slide that serves: each shorter one misses the
                // symbol when replay is set, and shows it when replay is not.
                for (int l = 0; l < slide; ++l) {
                    const int c = m.state.windowSymbols[7 * reel + l + 1];
                    EXPECT_NE(c == ReplaySymbol || (reel == 0 && c == HighSymbol), replay)
                        << "smaller slide " << l;
                }
                if (!replay) {
                    EXPECT_LE(slide, reel == 0 ? 3 : 1);
                    if (reel == 0 && press == 16) {
                        EXPECT_EQ(slide, 3) << "centres 4, 4, 4, 6";
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace vellora
