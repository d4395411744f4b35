// SPDX-License-Identifier: GPL-3.0-or-later

// One visit to the machine without a window, sound or real time: the real cabinet and machine rules on the
// virtual platform, started the way the menu starts a visit, and driven by idle turns of the virtual event
// loop. Commands go to the cabinet by intent, queued as the window's input would be.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "cabinet/cabinet.h"
#include "cabinet/cabinet_pictures.h"
#include "machine/machine.h"
#include "machine/setting.h"
#include "platform/memory_picture.h"
#include "platform/null_sound_output.h"
#include "platform/virtual_desktop.h"
#include "platform/virtual_event_loop.h"
#include "platform/virtual_window.h"
#include "sim/headless_view.h"

namespace vellora::sim {

struct VisitOptions {
    std::uint32_t seed = 4357;       // given to Seed by the menu's start action
    std::optional<Setting> setting;  // replaces the drawn setting (the draw is still made)
    std::int32_t coin = 1000;        // credit at the start
    std::int32_t dot = 8;            // reel speed level 1..10
    platform::PictureKind pictures = platform::PictureKind::Null;
};

enum class VisitEnd { None, Goal, GameOver };

class HeadlessVisit {
  public:
    // Program start (the cabinet's start-up with the small generator at 1), a fresh registered player in
    // slot 0 with the options' credit and speed, then the menu's start action (BeginVisit) with the options'
    // seed, and the setting override. Play is then running.
    explicit HeadlessVisit(const VisitOptions& options);
    HeadlessVisit(const HeadlessVisit&) = delete;  // the cabinet and the loop point into this object
    HeadlessVisit& operator=(const HeadlessVisit&) = delete;
    ~HeadlessVisit();

    // One idle turn: queued input and due ticks are served, then the frame loop runs once (or, after it
    // reported done, the loop waits for the next tick). False when nothing at all can happen any more.
    bool Turn() { return loop_.RunIdleTurn(); }

    // Queues a command for the cabinet (for example &Cabinet::ToggleAutoPlay), served by the next turn as a
    // key press would be: a message box opening first discards it.
    void Queue(std::function<void(Cabinet&)> command);

    // Goal or game over has led back to the menu.
    VisitEnd End() const { return end_; }
    bool Ended() const { return end_ != VisitEnd::None; }

    Machine& machine() { return machine_; }
    MachineState& state() { return machine_.state; }
    PlayerRecord& player() { return machine_.player(); }
    Cabinet& cabinet() { return *cabinet_; }
    platform::VirtualEventLoop& loop() { return loop_; }
    platform::VirtualDesktop& desktop() { return desktop_; }
    platform::VirtualWindow& window() { return window_; }

  private:
    Machine machine_;
    platform::VirtualEventLoop loop_;
    platform::VirtualDesktop desktop_{loop_};
    platform::VirtualWindow window_;
    platform::NullSoundOutput sound_;
    platform::VirtualPictureFactory factory_;
    HeadlessView view_;
    std::unique_ptr<CabinetPictures> pictures_;
    std::unique_ptr<Cabinet> cabinet_;
    VisitEnd end_ = VisitEnd::None;
};

}  // namespace vellora::sim
