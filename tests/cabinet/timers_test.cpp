// SPDX-License-Identifier: GPL-3.0-or-later

#include "cabinet_fixture.h"

namespace vellora::testing {
namespace {

using platform::Rect;
using TimersTest = CabinetFixture;

// A chase makes one lap of six lamps and then goes on to its own: after n ticks lamp (n - 1) % 6
// is lit, so kind 2 takes 9 ticks and ends on (9 - 1) % 6 = 2.
TEST_F(TimersTest, NoticeChaseTicksKindPlusSevenTimesAndRestsOnItsLamp) {
    for (int kind = 0; kind < kNoticeLampCount; ++kind) {
        // The recorder adds up plays, so without this the count for one kind would include those
        // of the kinds before it.
        sound.calls.clear();
        s().noticeLamp = static_cast<NoticeLamp>(kind);
        // The chase counts on from this value, and the last kind left it at kind + 7.
        s().chaseStep = 0;
        cabinet->timer(EffectTimer::NoticeChase).SetEnabled(true);
        const ClockMs t0 = loop.Now();
        // The chase switches its own timer off, so the wait only has to outlast the longest run;
        // the exact counts below show that no tick follows the last step.
        loop.WaitUntil(t0 + 1000);
        EXPECT_EQ(sound.Plays(platform::SoundSlot::SpecialStart), kind + 7) << "kind " << kind;
        EXPECT_EQ(s().chaseStep, kind + 7);
        EXPECT_FALSE(cabinet->timer(EffectTimer::NoticeChase).Enabled());
        const int x = kNoticeLampX[static_cast<std::size_t>(kind)];
        // The lamp picture lines up with the panel, so the same x serves as canvas offset and as
        // source column.
        EXPECT_TRUE(CanvasShows({kNoticeLampsAt.x + x, kNoticeLampsAt.y}, Pic(PictureId::NoticeLampsOn),
                                Rect{x, 0, x + 48, 23}))
            << "kind " << kind;
        // Adding 5 modulo 6 steps back one lamp without going negative: kind 0 gives lamp 5. That
        // lamp must be dark again once the chase has moved on.
        const int before = kNoticeLampX[static_cast<std::size_t>((kind + 5) % 6)];
        EXPECT_TRUE(CanvasShows({kNoticeLampsAt.x + before, kNoticeLampsAt.y}, Pic(PictureId::NoticeLampsOff),
                                Rect{before, 0, before + 48, 23}));

        // The repaint lights the same lamp from chaseStep.
        cabinet->RepaintAll();
        EXPECT_TRUE(CanvasShows({kNoticeLampsAt.x + x, kNoticeLampsAt.y}, Pic(PictureId::NoticeLampsOn),
                                Rect{x, 0, x + 48, 23}));
    }
}

TEST_F(TimersTest, NoticeChaseIsSilentWithSoundOffButStillRuns) {
    p().sound = false;
    s().noticeLamp = NoticeLamp::Mid;
    s().chaseStep = 0;
    cabinet->timer(EffectTimer::NoticeChase).SetEnabled(true);
    loop.WaitUntil(loop.Now() + 1000);
    EXPECT_EQ(sound.Plays(platform::SoundSlot::SpecialStart), 0);
    // Mid is kind 2, so 2 + 7 = 9 steps: the count goes on although no sound is played.
    EXPECT_EQ(s().chaseStep, 9);
}

TEST_F(TimersTest, WinFlashAlternatesMarkedCellsBetweenFlashAndNormal) {
    // Start-up marks the centre row; the cell of the middle reel's centre row is cell 4.
    const std::int32_t off = s().reelOffset[1];
    // Tick runs the timer's handler directly, so each call is exactly one blink and no clock time
    // has to pass.
    cabinet->Tick(EffectTimer::WinFlash);
    EXPECT_TRUE(CanvasShows({ReelX(Reel::Middle), ReelRowTop(1)}, *pics->reelStripPictures[1][2],
                            Rect{0, off + 48, 80, off + 96}));
    EXPECT_TRUE(s().flashPhase[4]);
    cabinet->Tick(EffectTimer::WinFlash);
    EXPECT_TRUE(CanvasShows({ReelX(Reel::Middle), ReelRowTop(1)}, *pics->reelStripPictures[1][0],
                            Rect{0, off + 48, 80, off + 96}));
    EXPECT_FALSE(s().flashPhase[4]);

    // A top-row cell of the right reel (cell 8) from its own strip rows.
    s().winLit = {};
    // Cells count three to a reel from the bottom row up: 8 / 3 = reel 2 and 8 % 3 = row 2, the
    // top. Its strip rows therefore start at the reel offset itself, where the centre row starts
    // 48 further down.
    s().winLit[8] = true;
    cabinet->Tick(EffectTimer::WinFlash);
    const std::int32_t right = s().reelOffset[2];
    EXPECT_TRUE(CanvasShows({ReelX(Reel::Right), kReelWindowTop}, *pics->reelStripPictures[2][2],
                            Rect{0, right, 80, right + 48}));
}

TEST_F(TimersTest, TopLampBlinksTogglePhases) {
    cabinet->Tick(EffectTimer::SlowTopBlink);
    EXPECT_TRUE(s().topLampPhaseSlow);
    EXPECT_TRUE(CanvasShows(kTopLampAt, Pic(PictureId::TopLampOn), Rect{0, 0, 311, 40}));
    cabinet->Tick(EffectTimer::SlowTopBlink);
    EXPECT_FALSE(s().topLampPhaseSlow);
    EXPECT_TRUE(CanvasShows(kTopLampAt, Pic(PictureId::TopLampOff), Rect{0, 0, 311, 40}));
    // The two top-lamp timers keep separate phases: a fast tick turns its own and leaves the slow
    // one as the second slow tick set it.
    cabinet->Tick(EffectTimer::FastTopBlink);
    EXPECT_TRUE(s().topLampPhaseFast);
    EXPECT_FALSE(s().topLampPhaseSlow);
}

TEST_F(TimersTest, CounterLampsBlinkTheRightmostLitLamp) {
    s().inJac = true;
    // Eight lamps less the wins leaves 8 - 2 = 6 lit, and the rightmost of these has index 5.
    s().jacWins = 2;  // lamp 5: columns 81..97
    cabinet->Tick(EffectTimer::CounterBlink);
    EXPECT_TRUE(CanvasShows({kJacWinLampsAt.x + 81, kJacWinLampsAt.y}, Pic(PictureId::JacWinLampsOff),
                            Rect{81, 0, 97, 29}));
    cabinet->Tick(EffectTimer::CounterBlink);
    EXPECT_TRUE(CanvasShows({kJacWinLampsAt.x + 81, kJacWinLampsAt.y}, Pic(PictureId::JacWinLampsOn),
                            Rect{81, 0, 97, 29}));

    // BIG general game: the JAC-in lamp jacInsLeft - 1 blinks and all eight JAC-win lamps show lit.
    s().inJac = false;
    s().inBigGame = true;
    s().jacInsLeft = 2;  // lamp 1: columns 16..33
    // From a false phase the next tick draws the dark picture, so the check below does not depend
    // on how many ticks ran before.
    s().counterLampPhase = false;
    cabinet->Tick(EffectTimer::CounterBlink);
    EXPECT_TRUE(CanvasShows({kJacInLampsAt.x + 16, kJacInLampsAt.y}, Pic(PictureId::JacInLampsOff),
                            Rect{16, 0, 33, 29}));
    EXPECT_TRUE(CanvasShows(kJacWinLampsAt, Pic(PictureId::JacWinLampsOn), Rect{0, 0, 130, 29}));

    // Nothing left to blink: the panels stay as they are.
    s().jacInsLeft = 0;
    // A flat colour that is not in the expected lamp pictures' place makes a redraw of either
    // panel show up in the sampled pixels.
    canvas().Fill(Rect{0, 0, 640, 480}, platform::Rgb{1, 2, 3});
    cabinet->Tick(EffectTimer::CounterBlink);
    EXPECT_EQ(canvas().Pixel(61 + 5, 55), (platform::Rgb{1, 2, 3}));
    EXPECT_EQ(canvas().Pixel(260 + 5, 55), (platform::Rgb{1, 2, 3}));
}

}  // namespace
}  // namespace vellora::testing
