// SPDX-License-Identifier: GPL-3.0-or-later

// A machine host with nothing behind it, so that the analysis can run the machine's own evaluation to learn
// what a game pays and where it leaves the bonus state. Time stands still; no timer is ever on.
#pragma once

#include "machine/machine_host.h"

namespace vellora::analysis {

class QuietHost final : public MachineHost {
  public:
    void DrawPicture(PictureId, int, int) override {}
    void CopyPicturePart(PictureId, const platform::Rect&, int, int) override {}
    void DrawBetFrame(int) override {}
    void RedrawReel(Reel, std::int32_t, ReelShade) override {}
    void DrawDigitDisplay(std::int32_t, DigitDisplay) override {}
    void DrawBonusHistory(std::int32_t, BonusKind, std::optional<std::int32_t>, bool) override {}
    void DrawCoinGraph() override {}
    void SetPictureTransparent(PictureId, bool) override {}
    void CreateDropScratch() override {}
    void ReleaseDropScratch() override {}
    void CaptureArea(PictureId, const platform::Rect&) override {}
    void CaptureDropScratch(int, int, int) override {}
    void DrawDropScratch(int, int, int) override {}
    void PlaySound(platform::SoundSlot, bool) override {}
    void StopSound(platform::SoundSlot) override {}
    void SetTimerEnabled(EffectTimer, bool) override {}
    bool TimerEnabled(EffectTimer) override { return false; }
    ClockMs Now() override { return 0; }
    void PumpEvents() override {}
    void WaitUntil(ClockMs) override {}
    void Sleep(std::uint32_t) override {}
    void SetTitle(std::string_view) override {}
    void MoveCursor(int, int) override {}
    void GoalReached() override {}
    void GameOver() override {}
};

}  // namespace vellora::analysis
