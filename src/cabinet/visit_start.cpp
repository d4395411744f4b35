// SPDX-License-Identifier: GPL-3.0-or-later

#include "cabinet/visit_start.h"

namespace vellora {

// Reseeds before pumping events for about 750 ms (250 sleeps of 3 ms), then runs the steps that
// are set; a refused handOver leaves the new seed in place.
bool BeginVisit(Machine& machine, platform::EventLoop& loop, platform::SoundOutput& sound, std::uint32_t seed,
                const VisitStartSteps& steps) {
    machine.rng.Seed(seed);
    sound.Play(platform::SoundSlot::Start, false);
    for (int i = 0; i < kStartPumps; ++i) {
        loop.PumpEvents();
        loop.Sleep(kStartPumpSleepMs);
    }
    if (steps.handOver && !steps.handOver()) return false;
    if (steps.showCabinet) steps.showCabinet();
    // Cleared this late because handlers run during the pumps may change it.
    machine.state.autoPlay = false;
    if (steps.startGame) steps.startGame();
    return true;
}

}  // namespace vellora
