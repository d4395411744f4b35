// SPDX-License-Identifier: GPL-3.0-or-later

// The game pads through SDL's game controller subsystem. Only the game controller and joystick subsystems
// (and SDL's event queue, which they need) are started; sound has its own part of SDL and either works
// without the other. The pads are read by a timer of the event loop, so reading them never holds up a frame;
// while no pad is plugged in it only looks for one now and then, so an idle program without a pad is not
// woken a hundred times a second.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/event_loop.h"
#include "platform/game_pad.h"

struct _SDL_GameController;

namespace vellora {

class SdlGamePads final : public platform::GamePads {
  public:
    // How often the pads are read while events are served and a pad is plugged in: a press waits at most
    // this long.
    static constexpr std::uint32_t kPollIntervalMs = 10;
    // How often SDL is asked for a newly plugged pad while none is: a pad is usable this long after it is
    // plugged in at the latest.
    static constexpr std::uint32_t kHotPlugIntervalMs = 500;

    explicit SdlGamePads(platform::EventLoop& loop);
    // Closes the pads and stops the subsystems this object started.
    ~SdlGamePads() override;
    SdlGamePads(const SdlGamePads&) = delete;
    SdlGamePads& operator=(const SdlGamePads&) = delete;

    // Starts SDL's game controller subsystem and the reading timer; pads already plugged in are opened at
    // once. False when the subsystem cannot start: then there are no pads, and nothing else
    // changes. Starting again after success does nothing.
    bool Start();

    void SetButtonHandler(std::function<void(platform::PadButton)> pressed) override;
    int ConnectedCount() const override { return static_cast<int>(pads_.size()); }

    // One read, as the timer does it: opens pads plugged in, closes pads unplugged, and passes each press
    // of a known button to the handler in the order made. A press made while the handler runs (a box it
    // opened, the lever's wait) is dropped when the handler returns: the game was busy, as a key pressed
    // then would have been refused or gone to the box.
    void Poll();

  private:
    struct Pad {
        int instance;
        _SDL_GameController* controller;
    };
    void Open(int deviceIndex);
    void Close(int instance);
    // Runs the quick reading timer while a pad is plugged in and the slow one while none is.
    void ChooseTimer();

    platform::EventLoop& loop_;
    std::unique_ptr<platform::Timer> readTimer_;     // kPollIntervalMs
    std::unique_ptr<platform::Timer> hotPlugTimer_;  // kHotPlugIntervalMs
    std::function<void(platform::PadButton)> pressed_;
    std::vector<Pad> pads_;
    bool started_ = false;
    bool polling_ = false;
};

}  // namespace vellora
