// SPDX-License-Identifier: GPL-3.0-or-later

// How a visit starts. The menu's start button and the headless tool's visits take the same steps, so that one
// seed gives the same games in both.
//
// The start sound plays out over kStartPumps waits of kStartPumpSleepMs, each after a turn of the event loop:
// the windows keep answering meanwhile, so other handlers (a click, a key, a request to end the program) may
// run inside the start. The caller's `handOver` step runs after them and may still call the start off.
#pragma once

#include <cstdint>
#include <functional>

#include "machine/machine.h"
#include "platform/event_loop.h"
#include "platform/sound_output.h"

namespace vellora {

inline constexpr int kStartPumps = 250;
inline constexpr std::uint32_t kStartPumpSleepMs = 3;

struct VisitStartSteps {
    // After the start sound, before the cabinet opens: the caller's own steps (the menu hides its window and
    // waits for the next event). False calls the start off. None: the start goes on.
    std::function<bool()> handOver;
    std::function<void()> showCabinet;  // shows the cabinet's window
    std::function<void()> startGame;    // the cabinet's StartGame: prepares and runs the visit
};

// Reseeds the machine's generator with `seed`, plays the start sound and pumps through it, hands over, then
// shows the cabinet and starts the game with auto play off. False when `handOver` called the start off.
bool BeginVisit(Machine& machine, platform::EventLoop& loop, platform::SoundOutput& sound, std::uint32_t seed,
                const VisitStartSteps& steps);

}  // namespace vellora
