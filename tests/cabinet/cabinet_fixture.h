// SPDX-License-Identifier: GPL-3.0-or-later

// A cabinet on the virtual platform with memory pictures cut from a synthetic sheet whose every pixel
// encodes its own sheet position, so a canvas pixel tells which sheet pixel was drawn there.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cabinet/cabinet.h"
#include "cabinet/cabinet_pictures.h"
#include "cabinet/cabinet_view.h"
#include "cabinet/sprite_regions.h"
#include "machine/cabinet_layout.h"
#include "machine/machine.h"
#include "machine/tables.h"
#include "platform/memory_picture.h"
#include "platform/virtual_desktop.h"
#include "platform/virtual_event_loop.h"
#include "platform/virtual_window.h"
#include "recording_sound_output.h"

namespace vellora::testing {

using platform::Rgb;

// The colour of sheet pixel (x, y): x and y in the low bytes, their high bits in blue.
inline Rgb SheetColour(int x, int y) {
    return Rgb{static_cast<std::uint8_t>(x & 255), static_cast<std::uint8_t>(y & 255),
               static_cast<std::uint8_t>(((x >> 8) << 4) | (y >> 8))};
}

inline std::unique_ptr<platform::MemoryPicture> MakeSheet(int width = kSheetWidth,
                                                          int height = kSheetHeight) {
    auto sheet = std::make_unique<platform::MemoryPicture>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) sheet->SetPixel(x, y, SheetColour(x, y));
    }
    return sheet;
}

struct RecordingView final : CabinetView {
    std::map<ScrollBarId, int> positions;
    platform::Point scrollOffset{};
    bool scrollEnabled = true;
    std::map<MenuItem, bool> checked;
    std::map<MenuItem, bool> enabled;
    int minimised = 0;
    bool menuShown = false;
    int returns = 0;
    std::function<void()> onReturn;
    int counterToggles = 0;
    std::vector<bool> screenModes;  // full screen (true) or window, as each switch reported it
    std::vector<std::string> notices;

    void SetScrollBarPosition(ScrollBarId bar, int position) override { positions[bar] = position; }
    void MoveScrollBars(int dx, int dy) override {
        scrollOffset.x += dx;
        scrollOffset.y += dy;
    }
    void SetScrollBarsEnabled(bool on) override { scrollEnabled = on; }
    void SetMenuChecked(MenuItem item, bool on) override { checked[item] = on; }
    void SetMenuEnabled(MenuItem item, bool on) override { enabled[item] = on; }
    void MinimizeApplication() override { ++minimised; }
    void ShowMenuWindow() override { menuShown = true; }
    void HideMenuWindow() override { menuShown = false; }
    void ReturnToMenu() override {
        ++returns;
        if (onReturn) onReturn();
    }
    std::string ProgramFolder() const override { return "/opt/vellora"; }
    platform::Point ScreenSize() const override { return {1024, 768}; }
    void ToggleDataCounter() override { ++counterToggles; }
    void ScreenModeChanged(bool fullScreen) override { screenModes.push_back(fullScreen); }
    void ShowNotice(const std::string& text) override { notices.push_back(text); }
};

// Everything a cabinet test needs; several can live side by side in one test.
struct CabinetRig {
    // Memory pictures let a test read the canvas back; null pictures run a long visit fast.
    explicit CabinetRig(platform::PictureKind kind = platform::PictureKind::Memory)
        : window(loop, kind), factory(kind) {
        std::string error;
        auto sheet = MakeSheet();
        pics = CabinetPictures::Cut(factory, *sheet, error);
        cabinet =
            std::make_unique<Cabinet>(m, CabinetPlatform{loop, desktop, window, sound, factory}, *pics, view);
        cabinet->Startup();
        m.player().registered = true;
        m.player().name = "Tester";
        // A visit's setting, as its start would have drawn it: a lever pull reads the lottery row of it.
        m.player().setting = Setting::FromNumber(1);
    }

    MachineState& s() { return m.state; }
    PlayerRecord& p() { return m.player(); }
    platform::Picture& canvas() { return window.Canvas(); }
    platform::Picture& Pic(PictureId id) { return (*pics)[id]; }

    // The per-game reset of a lever start, without its bet and lottery: all reels spin from their offsets.
    void SpinAll() {
        for (int r = 0; r < 3; ++r) {
            s().reelStopped[r] = false;
            s().stopSlip[r] = 4;
            s().stopPlanned[r] = false;
            s().stopPressed[r] = false;
        }
        s().spinTicks = 0;
        s().spinTickFrames = 0;
        s().evalDoneTime = 0;
        s().gameReady = false;
        s().gameRunning = true;
        s().stopLampsLit = false;
    }

    // A stop already planned with `slide`, so the frame loop only counts it down.
    void PlannedStop(int reel, int slide) {
        s().stopRequested[reel] = true;
        s().stopPlanned[reel] = true;
        s().stopSlip[reel] = slide;
    }

    // Whether the canvas rectangle at (x, y) shows the picture's part src (pixel by pixel).
    ::testing::AssertionResult CanvasShows(int x, int y, const platform::Picture& from,
                                           const platform::Rect& src) {
        for (int dy = 0; dy < src.height(); ++dy) {
            for (int dx = 0; dx < src.width(); ++dx) {
                if (!(canvas().Pixel(x + dx, y + dy) == from.Pixel(src.left + dx, src.top + dy))) {
                    return ::testing::AssertionFailure()
                           << "differs at canvas (" << x + dx << ", " << y + dy << ")";
                }
            }
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult CanvasShows(platform::Point at, const platform::Picture& from,
                                           const platform::Rect& src) {
        return CanvasShows(at.x, at.y, from, src);
    }

    CabinetRig(const CabinetRig&) = delete;
    CabinetRig& operator=(const CabinetRig&) = delete;

    platform::VirtualEventLoop loop;
    platform::VirtualDesktop desktop{loop};
    platform::VirtualWindow window;
    RecordingSoundOutput sound;
    platform::VirtualPictureFactory factory;
    RecordingView view;
    Machine m;
    std::unique_ptr<CabinetPictures> pics;
    std::unique_ptr<Cabinet> cabinet;
};

class CabinetFixture : public ::testing::Test, public CabinetRig {};

}  // namespace vellora::testing
