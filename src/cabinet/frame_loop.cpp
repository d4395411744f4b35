// SPDX-License-Identifier: GPL-3.0-or-later

// The frame loop: one call moves the spinning reels by one step, plans and completes stops, runs the
// evaluation once all three reels stand, plays for auto play and waits out the frame.
#include <algorithm>

#include "cabinet/cabinet.h"
#include "machine/cabinet_layout.h"
#include "machine/stop_control.h"
#include "machine/tables.h"
#include "machine/window_readout.h"

namespace vellora {

bool Cabinet::AutoPlayPresses(Reel reel) const {
    const MachineState& s = m_.state;
    const int r = IndexOf(reel);
    const std::int32_t off = s.reelOffset[r];
    if (s.inBigGame && !s.inJac) return reel != Reel::Left || off == 816;
    if (s.inJac) return true;
    if (!s.flags.HasAny(kBonusFlags)) return true;
    if (s.flagHeldGames < 4) return true;
    // From the fourth game of a held bonus flag on, aim every reel at a fixed position and let the stop
    // control pull the bonus symbols in.
    static constexpr std::int32_t kBigAim[3] = {336, 48, 96};
    static constexpr std::int32_t kRegAim[3] = {336, 288, 816};
    return (s.flags.Has(InternalFlag::Big) && off == kBigAim[r]) ||
           (s.flags.Has(InternalFlag::Reg) && off == kRegAim[r]);
}

bool Cabinet::FrameLoop() {
    MachineState& s = m_.state;
    PlayerRecord& p = player();

    // The frame's deadline; the fastest setting does not wait. The player's speed, dot and reelStep are in
    // range: the visit's start brought them there and the scroll bars keep them.
    const ClockMs now = loop_.Now();
    s.frameDeadline =
        (p.speed == 0 && ReelStep(p.dot) == kSymbolHeight) ? now : now + static_cast<ClockMs>(p.speed + 5);

    // Move and draw the spinning reels.
    const std::int32_t step = p.reelStep;
    if (s.altStartSound) {
        if (++s.reelFlashFrames >= 30) {
            s.reelFlashFrames = 0;
            s.reelFlashOn = !s.reelFlashOn;
        }
        const SymbolVariant variant = s.reelFlashOn ? SymbolVariant::Flash : SymbolVariant::Normal;
        for (int r = 0; r < 3; ++r) {
            if (s.reelStopped[r]) continue;
            s.reelOffset[r] -= step;
            if (s.reelOffset[r] < kSymbolHeight) s.reelOffset[r] += kReelTurnPixels;
            DrawReel(ReelAt(r), s.reelOffset[r], variant);
        }
    } else if (!s.gameHalted) {
        for (int r = 0; r < 3; ++r) {
            if (s.reelStopped[r]) continue;
            s.reelOffset[r] -= step;
            if (s.reelOffset[r] < kSymbolHeight) s.reelOffset[r] += kReelTurnPixels;
            if (!s.inJac) {
                DrawReel(ReelAt(r), s.reelOffset[r], SymbolVariant::Normal);
            } else {
                DrawReelJac(ReelAt(r));
            }
        }
    }

    // Plan requested stops; the stop control sees the position after this frame's move.
    for (int r = 0; r < 3; ++r) {
        if (!s.stopRequested[r] || s.stopPlanned[r]) continue;
        ReadWindow(s);
        if (!s.inJac) {
            PlanStop(m_, ReelAt(r));
        } else {
            PlanJacStop(s, ReelAt(r));
        }
    }

    // Count the slide down at every boundary, the planning boundary included.
    for (int r = 0; r < 3; ++r) {
        if (!s.gameHalted && s.reelOffset[r] % kSymbolHeight == 0 && !s.reelStopped[r] &&
            s.stopRequested[r]) {
            s.stopSlip[r] -= 1;
        }
    }

    // Complete stops; a reel never stays in the flash picture once it stands.
    for (int r = 0; r < 3; ++r) {
        if (s.stopSlip[r] == -1 && !s.reelStopped[r]) {
            s.reelStopped[r] = true;
            s.stopRequested[r] = false;
            if (s.altStartSound) DrawReel(ReelAt(r), s.reelOffset[r], SymbolVariant::Normal);
        }
    }

    // Light the stop buttons once per game.
    if (s.spinTicks > 8 && !s.stopLampsLit && AnySpinning()) {
        for (Reel reel : kReels) DrawStopButton(reel, pics_[PictureId::StopButtonLit]);
        s.stopLampsLit = true;
    }

    // Auto play presses the first reel not yet pressed, at most one per frame.
    if (!s.gameHalted && s.autoPlay && s.spinTicks > 10) {
        for (int r = 0; r < 3; ++r) {
            if (s.reelStopped[r] || s.stopPressed[r]) continue;
            if (AutoPlayPresses(ReelAt(r))) RequestStop(ReelAt(r));
            break;
        }
    }

    // Evaluate once after the third stop.
    if (AllStopped() && !s.gameHalted && !s.gameReady) {
        timer(EffectTimer::SlowTopBlink).SetEnabled(false);
        DrawAt(kTopLampAt, pics_[PictureId::TopLampOff]);
        s.replayWon = false;
        ReadWindow(s);
        RunEvaluation();
        if (s.autoPlay) {
            DrawAt(kLeverAt, pics_[PictureId::LeverAutoReady]);
            DrawAt(kStopButtonAt[2], pics_[PictureId::StopButtonOff]);
        } else {
            DrawAt(kLeverAt, pics_[PictureId::LeverManualReady]);
        }
        // A visit that ended in the evaluation (goal, game over) has hidden the cabinet and shown the menu:
        // the pointer stays where the menu put it.
        if (s.mousePlay && player().assist && !s.autoPlay && !s.gameHalted) {
            s.activeControl = ActiveControl::Lever;
            MoveCursorTo(kLeverTarget.x, kLeverTarget.y);
        }
    }

    // A new reel speed takes effect only on a symbol boundary of the spinning reels.
    for (int r = 0; r < 3; ++r) {
        if (s.reelOffset[r] % kSymbolHeight == 0 && !s.reelStopped[r] && p.reelStep != ReelStep(p.dot)) {
            p.reelStep = ReelStep(p.dot);
        }
    }

    // Symbol-time counter.
    s.spinTickFrames += 1;
    if (s.spinTickFrames >= kSymbolHeight / p.reelStep) {
        s.spinTicks = std::min(s.spinTicks + 1, kMaxSpinTicks);
        s.spinTickFrames = 0;
    }

    // Wait out the frame, serving events at least once.
    loop_.WaitUntil(s.frameDeadline);

    // Report, then auto start (the lever applies its own conditions).
    const bool done = s.gameHalted;
    if (!s.gameHalted && s.autoPlay && AllStopped() && !timer(EffectTimer::NoticeChase).Enabled()) {
        PullLever();
    }
    return done;
}

}  // namespace vellora
