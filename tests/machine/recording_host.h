// SPDX-License-Identifier: GPL-3.0-or-later

// A machine host that records every call as one line of text, keeps a virtual clock that jumps to each
// deadline, and can halt play (gameHalted set) at a chosen event-serving call, the only place where the real
// cabinet's handlers can run.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cabinet/sprite_regions.h"  // the pictures' printable names
#include "machine/machine.h"
#include "machine/machine_host.h"

namespace vellora::test {

class RecordingHost : public MachineHost {
  public:
    explicit RecordingHost(Machine& m) : m_(m) {}

    std::vector<std::string> calls;
    ClockMs clock = 1000;
    std::array<bool, kEffectTimerCount> timers{};  // by TimerIndex
    int serves = 0;                                // PumpEvents and WaitUntil calls so far
    int haltAtServe = -1;                          // gameHalted set inside the serve with this 1-based number
    int goals = 0;
    int gameOvers = 0;

    void DrawPicture(PictureId picture, int x, int y) override {
        Log("Draw " + std::string(PictureName(picture)) + " " + Xy(x, y));
    }
    void CopyPicturePart(PictureId picture, const platform::Rect& source, int x, int y) override {
        Log("CopyPart " + std::string(PictureName(picture)) + " " + R(source) + " " + Xy(x, y));
    }
    void DrawBetFrame(int frame) override { Log("BetFrame " + std::to_string(frame)); }
    void RedrawReel(Reel reel, std::int32_t offset, ReelShade shade) override {
        Log("Reel " + std::to_string(vellora::IndexOf(reel)) + " " + std::to_string(offset) +
            (shade == ReelShade::Dim ? " dim" : " normal"));
    }
    void DrawDigitDisplay(std::int32_t value, DigitDisplay display) override {
        Log("Digit " + std::string(DigitDisplayName(display)) + "=" + std::to_string(value));
    }
    void DrawBonusHistory(std::int32_t games, BonusKind kind, std::optional<std::int32_t> coins,
                          bool newRow) override {
        Log("History " + std::to_string(games) + " " + std::string(BonusKindName(kind)) + " " +
            (coins ? std::to_string(*coins) : "-") + (newRow ? " newRow" : ""));
    }
    void DrawCoinGraph() override { Log("CoinGraph"); }
    void SetPictureTransparent(PictureId picture, bool transparent) override {
        Log("Transparent " + std::string(PictureName(picture)) + " " + std::to_string(transparent));
    }
    void CreateDropScratch() override { Log("CreateScratch"); }
    void ReleaseDropScratch() override { Log("ReleaseScratch"); }
    void CaptureArea(PictureId picture, const platform::Rect& area) override {
        Log("Capture " + std::string(PictureName(picture)) + " " + R(area));
    }
    void CaptureDropScratch(int i, int x, int y) override {
        Log("CaptureScratch " + std::to_string(i) + " " + Xy(x, y));
    }
    void DrawDropScratch(int i, int x, int y) override {
        Log("DrawScratch " + std::to_string(i) + " " + Xy(x, y));
    }
    void PlaySound(platform::SoundSlot slot, bool looped) override {
        Log("Play " + std::string(platform::SoundSlotName(slot)) + (looped ? " loop" : ""));
    }
    void StopSound(platform::SoundSlot slot) override {
        Log("Stop " + std::string(platform::SoundSlotName(slot)));
    }
    void SetTimerEnabled(EffectTimer timer, bool enabled) override {
        timers[TimerIndex(timer)] = enabled;
        Log(std::string(EffectTimerName(timer)) + (enabled ? " on" : " off"));
    }
    bool TimerEnabled(EffectTimer timer) override { return timers[TimerIndex(timer)]; }
    ClockMs Now() override { return clock; }
    void PumpEvents() override {
        Log("Pump");
        Serve();
    }
    void WaitUntil(ClockMs deadline) override {
        Log("Wait " + std::to_string(deadline - clock));
        Serve();
        clock = std::max(clock, deadline);
    }
    void Sleep(std::uint32_t ms) override {
        Log("Sleep " + std::to_string(ms));
        clock += ms;
    }
    void SetTitle(std::string_view text) override { Log("Title " + std::string(text)); }
    void MoveCursor(int x, int y) override { Log("Cursor " + Xy(x, y)); }
    void GoalReached() override {
        ++goals;
        Log("GoalReached");
    }
    void GameOver() override {
        ++gameOvers;
        Log("GameOver");
    }

    // Calls whose line starts with `prefix`.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), line));
    }
    bool Has(const std::string& line) const { return Count(line) > 0; }
    // Index of the first call equal to line, or -1.
    int IndexOf(const std::string& line) const {
        auto it = std::find(calls.begin(), calls.end(), line);
        return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
    }

  private:
    void Log(std::string line) { calls.push_back(std::move(line)); }
    void Serve() {
        ++serves;
        if (serves == haltAtServe) m_.state.gameHalted = true;
    }
    static std::string Xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    static std::string R(const platform::Rect& r) {
        return "(" + Xy(r.left, r.top) + ")-(" + Xy(r.right, r.bottom) + ")";
    }

    Machine& m_;
};

// A machine as a visit leaves it before the first lever: start-up values, setting 1, sound
// on, credit 1000, a frame wait of 10.
inline void PrepareMachine(Machine& m) {
    SetStartupValues(m.state);
    m.player() = PlayerRecord{};
    m.player().setting = Setting::FromNumber(1);
    m.player().coins = 1000;
    m.player().speed = 10;
    m.player().dot = 8;
    m.rng.Seed(1);
}

// The reel windows (bottom, centre, top of each reel) for scripted results. None pays unless named so.
struct Window {
    std::array<std::int32_t, 3> left;
    std::array<std::int32_t, 3> middle;
    std::array<std::int32_t, 3> right;
};
inline constexpr Window kBlankWindow{{5, 5, 5}, {6, 6, 6}, {4, 4, 4}};

// A window with symbol s on the centre row and nothing else in line.
constexpr Window CentreLine(std::int32_t s) {
    Window w = kBlankWindow;
    w.left[1] = s;
    w.middle[1] = s;
    w.right[1] = s;
    return w;
}

inline void SetWindow(MachineState& s, const Window& w) {
    for (std::size_t k = 0; k < 3; ++k) {
        s.windowSymbols[k] = w.left[k];
        s.windowSymbols[7 + k] = w.middle[k];
        s.windowSymbols[14 + k] = w.right[k];
    }
}

}  // namespace vellora::test
