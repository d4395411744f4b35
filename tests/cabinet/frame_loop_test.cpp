// SPDX-License-Identifier: GPL-3.0-or-later

#include "cabinet_fixture.h"

namespace vellora::testing {
namespace {

using FrameLoopTest = CabinetFixture;

// Frames until reel 0 stands, at most 200.
int FramesUntilLeftStops(Cabinet& cabinet, const MachineState& s) {
    int frames = 0;
    // The limit keeps a reel that does not halt from hanging the test; the 200 returned then fails
    // the frame count.
    while (!s.reelStopped[0] && frames < 200) {
        cabinet.FrameLoop();
        ++frames;
    }
    return frames;
}

TEST_F(FrameLoopTest, PlannedSlideHaltsAtTheRightBoundary) {
    struct Case {
        std::int32_t start;  // offset before the planning frame's move (step 16)
        int slide;
        std::int32_t stop;
        int frames;
    };
    // Boundaries are multiples of 48 and a slide adds 48 per symbol. The frame count is the
    // distance over the step: (496 - 288) / 16 = 13. Across the wrap 1008 is added first, so 64 to
    // 1008 is (64 + 1008 - 1008) / 16 = 4.
    const Case cases[] = {
        {496, 0, 480, 1},   // planned on a boundary: halts in the same frame
        {480, 0, 432, 3},   // planned between boundaries: travels on to the next one
        {496, 4, 288, 13},  // exactly four symbols beyond the read-out position 480
        {480, 4, 240, 15},  // read-out rounds to the next boundary, 432
        {64, 1, 1008, 4},   // through the wrap: 48, then 32 becomes 1040
    };
    for (const Case& c : cases) {
        // SpinAll must come before PlannedStop: it sets the reel spinning again after the previous
        // case, but also clears stopPlanned and resets stopSlip to 4.
        SpinAll();
        s().reelOffset = {c.start, 1008, 1008};
        PlannedStop(0, c.slide);
        EXPECT_EQ(FramesUntilLeftStops(*cabinet, s()), c.frames) << c.start << " slide " << c.slide;
        EXPECT_EQ(s().reelOffset[0], c.stop) << c.start << " slide " << c.slide;
        EXPECT_FALSE(s().stopRequested[0]);
        EXPECT_FALSE(s().reelStopped[1]);
    }
}

TEST_F(FrameLoopTest, ReelOffsetWrapsBelowFortyEight) {
    SpinAll();
    // The strip repeats after 1008 rows, or 21 symbols. 48 - 16 = 32 falls below 48 and becomes 32
    // + 1008 = 1040, while 64 - 16 = 48 is still in range and stays.
    s().reelOffset = {48, 96, 64};
    cabinet->FrameLoop();
    EXPECT_EQ(s().reelOffset[0], 1040);
    EXPECT_EQ(s().reelOffset[1], 80);
    EXPECT_EQ(s().reelOffset[2], 48);
}

TEST_F(FrameLoopTest, SpeedChangesOnlyOnASymbolBoundary) {
    SpinAll();
    s().reelOffset = {480, 480, 480};
    p().dot = 10;  // step 48 wanted, step 16 in effect
    cabinet->FrameLoop();
    EXPECT_EQ(s().reelOffset[0], 464);
    EXPECT_EQ(p().reelStep, 16);
    // The offset goes 464, 448, 432, and just the last is a multiple of 48. Taking 48-row steps
    // from 464 would keep the remainder at 32, even through the wrap, and the reel would not meet
    // a boundary again.
    cabinet->FrameLoop();
    EXPECT_EQ(p().reelStep, 16);
    cabinet->FrameLoop();
    EXPECT_EQ(s().reelOffset[0], 432);
    EXPECT_EQ(p().reelStep, 48);
    for (int i = 0; i < 30; ++i) {
        cabinet->FrameLoop();
        // With a step of 48 each frame has to land on a boundary, and the left and right reels,
        // started together, must stay together.
        ASSERT_EQ(s().reelOffset[0] % 48, 0);
        ASSERT_EQ(s().reelOffset[0], s().reelOffset[2]);
    }

    // With every reel standing the step stays as it is until the reels spin again.
    for (int r = 0; r < 3; ++r) s().reelStopped[r] = true;
    s().gameReady = true;
    p().dot = 1;
    for (int i = 0; i < 5; ++i) cabinet->FrameLoop();
    EXPECT_EQ(p().reelStep, 48);
}

TEST_F(FrameLoopTest, FramePeriodAndSymbolTicksFollowSpeedAndStep) {
    SpinAll();
    const ClockMs t0 = loop.Now();
    for (int i = 0; i < 27; ++i) cabinet->FrameLoop();
    EXPECT_EQ(loop.Now() - t0, 27u * 15u);  // Speed 10: 15 ms frames
    // The ninth tick falls on frame 27, yet the stop lamps light one frame later.
    EXPECT_EQ(s().spinTicks, 9);            // one per 48 / 16 = 3 frames
    EXPECT_FALSE(s().stopLampsLit);
    cabinet->FrameLoop();
    EXPECT_TRUE(s().stopLampsLit);
    EXPECT_TRUE(CanvasShows(kStopButtonAt[1], Pic(PictureId::StopButtonLit), platform::Rect{0, 0, 43, 48}));

    // The fastest setting does not wait at all; the slowest waits 104 ms.
    p().speed = 0;
    p().dot = 10;
    const ClockMs t1 = loop.Now();
    cabinet->FrameLoop();
    EXPECT_EQ(loop.Now(), t1);
    p().speed = 99;
    p().dot = 8;
    cabinet->FrameLoop();
    // The frame before took no time, so measuring from t1 still gives this one frame's wait.
    EXPECT_EQ(loop.Now() - t1, 104u);
}

TEST_F(FrameLoopTest, StoppedReelShowsItsStripAtTheStopPosition) {
    SpinAll();
    s().reelOffset = {496, 1008, 1008};
    PlannedStop(0, 2);
    FramesUntilLeftStops(*cabinet, s());
    const std::int32_t off = s().reelOffset[0];
    // The first frame reaches 480, and two symbols of 48 carry the reel on to 384. The rectangles
    // below are cut at this offset, so a wrong one ends the test here.
    ASSERT_EQ(off, 480 - 96);
    EXPECT_TRUE(CanvasShows({ReelX(Reel::Left), kReelWindowTop}, *pics->reelStripPictures[0][0],
                            platform::Rect{0, off, 80, off + 144}));
    // The six shade rows above and below the window come from the strip's second picture and
    // continue the same offset. As offsets do not fall below 48, off - 6 stays inside the strip.
    EXPECT_TRUE(CanvasShows({ReelX(Reel::Left), kReelWindowTop - kReelShadeRows},
                            *pics->reelStripPictures[0][1], platform::Rect{0, off - 6, 80, off}));
    EXPECT_TRUE(CanvasShows({ReelX(Reel::Left), kReelWindowBottom}, *pics->reelStripPictures[0][1],
                            platform::Rect{0, off + 144, 80, off + 150}));
}

TEST_F(FrameLoopTest, JacGameShowsOnlyTheCentreRowInTheNormalPicture) {
    s().inJac = true;
    SpinAll();
    cabinet->FrameLoop();
    // Read after the frame, because the picture is drawn at the moved offset. The window's three
    // rows start at off, off + 48 and off + 96.
    const std::int32_t off = s().reelOffset[1];
    EXPECT_TRUE(CanvasShows({ReelX(Reel::Middle), ReelRowTop(1)}, *pics->reelStripPictures[1][0],
                            platform::Rect{0, off + 48, 80, off + 96}));
    EXPECT_TRUE(CanvasShows({ReelX(Reel::Middle), kReelWindowTop}, *pics->reelStripPictures[1][1],
                            platform::Rect{0, off, 80, off + 48}));
}

TEST_F(FrameLoopTest, SpecialSpinFlashesEveryThirtyFramesAndAStoppedReelShowsNormal) {
    s().altStartSound = true;
    SpinAll();
    for (int i = 0; i < 29; ++i) cabinet->FrameLoop();
    EXPECT_FALSE(s().reelFlashOn);
    cabinet->FrameLoop();
    EXPECT_TRUE(s().reelFlashOn);
    std::int32_t off = s().reelOffset[2];
    EXPECT_TRUE(CanvasShows({ReelX(Reel::Right), kReelWindowTop}, *pics->reelStripPictures[2][2],
                            platform::Rect{0, off, 80, off + 144}));

    // Rounds down to a boundary and adds one step: 224 becomes 192 + 16 = 208, and the next frame
    // reaches 192. A stop planned with no slide then halts in that very frame, while the flash is
    // still on.
    s().reelOffset[0] = s().reelOffset[0] - s().reelOffset[0] % 48 + 16;  // one step before a boundary
    PlannedStop(0, 0);
    cabinet->FrameLoop();
    ASSERT_TRUE(s().reelStopped[0]);
    off = s().reelOffset[0];
    EXPECT_TRUE(CanvasShows({ReelX(Reel::Left), kReelWindowTop}, *pics->reelStripPictures[0][0],
                            platform::Rect{0, off, 80, off + 144}));
    // These bring the count to 61 frames, past the second switch at frame 60 and short of the one
    // at 90.
    for (int i = 0; i < 30; ++i) cabinet->FrameLoop();
    EXPECT_FALSE(s().reelFlashOn);  // the phase runs on through the game
}

TEST_F(FrameLoopTest, AutoPlayStopsLeftMiddleRightOnePerFrame) {
    s().autoPlay = true;
    s().inJac = true;  // the JAC stop planning decides without the lottery generator
    SpinAll();
    std::vector<int> order;
    for (int frame = 0; frame < 300 && order.size() < 3; ++frame) {
        // A copy from before the frame, so that a press counts once, in the frame where it first
        // appears.
        const auto before = s().stopPressed;
        cabinet->FrameLoop();
        int pressed = 0;
        for (int r = 0; r < 3; ++r) {
            if (before[r] == 0 && s().stopPressed[r]) {
                order.push_back(r);
                ++pressed;
            }
        }
        ASSERT_LE(pressed, 1) << "frame " << frame;
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(FrameLoopTest, AutoPlayAimsAtFixedPositionsFromTheFourthGameOfAHeldFlag) {
    struct Case {
        bool big, reg;
        std::array<std::int32_t, 3> aim;
    };
    for (const Case& c : {Case{1, 0, {336, 48, 96}}, Case{0, 1, {336, 288, 816}}}) {
        // Both flags are assigned in each case, since the state carries over and the second case
        // has to clear Big again.
        s().flags.Assign(InternalFlag::Big, c.big);
        s().flags.Assign(InternalFlag::Reg, c.reg);
        s().flagHeldGames = 4;
        s().autoPlay = true;
        s().reelOffset = {1008, 1008, 1008};
        // SpinAll leaves stopRequested alone, so requests from the previous case are cleared here,
        // and the offsets are put back to a common start.
        s().stopRequested = {0, 0, 0};
        SpinAll();
        // -1 marks a reel not yet pressed and cannot be mistaken for an offset, which is at least
        // 48. The right reel is pressed last, so its entry ends the loop.
        std::array<std::int32_t, 3> pressedAt{-1, -1, -1};
        for (int frame = 0; frame < 2000 && pressedAt[2] < 0; ++frame) {
            const auto before = s().stopPressed;
            cabinet->FrameLoop();
            for (int r = 0; r < 3; ++r) {
                if (before[r] == 0 && s().stopPressed[r]) pressedAt[r] = s().reelOffset[r];
            }
        }
        EXPECT_EQ(pressedAt, c.aim) << "BigFlag " << int(c.big);
    }
}

TEST_F(FrameLoopTest, AutoPlayInABigGeneralGameAimsOnlyTheLeftReel) {
    s().inBigGame = true;
    s().autoPlay = true;
    SpinAll();
    std::int32_t leftAt = -1;
    for (int frame = 0; frame < 2000 && leftAt < 0; ++frame) {
        cabinet->FrameLoop();
        // Read in the same frame as the press, before the reel slides on, so this is the aim and
        // not the stop position.
        if (s().stopPressed[0]) leftAt = s().reelOffset[0];
    }
    EXPECT_EQ(leftAt, 816);
}

TEST_F(FrameLoopTest, HaltedLoopMovesNothingAndReportsDone) {
    SpinAll();
    // With a stop pending, a frame that ignored the halt would change the offsets.
    PlannedStop(0, 0);
    s().gameHalted = true;
    const auto offsets = s().reelOffset;
    const ClockMs t0 = loop.Now();
    EXPECT_TRUE(cabinet->FrameLoop());
    EXPECT_EQ(s().reelOffset, offsets);
    EXPECT_EQ(s().stopSlip[0], 0);
    // A halted frame still waits its usual 15 ms.
    EXPECT_EQ(loop.Now() - t0, 15u);
    s().gameHalted = false;
    // Clearing the halt is enough to go on: the reels turn again and the loop no longer reports
    // done.
    EXPECT_FALSE(cabinet->FrameLoop());
}

}  // namespace
}  // namespace vellora::testing
