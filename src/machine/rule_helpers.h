// SPDX-License-Identifier: GPL-3.0-or-later

// Small steps shared by the lever start and the evaluation.
#pragma once

#include <cstdint>

#include "machine/machine.h"
#include "machine/machine_host.h"

namespace vellora {

// One animation frame's wait: a wait of ms milliseconds serving events, or a single pump at the fastest
// player setting (Speed 0 and Dot 10).
void FrameWait(Machine& m, MachineHost& host, std::uint32_t ms);

// A wait of ms milliseconds from now, serving events.
inline void TimedWait(MachineHost& host, std::uint32_t ms) {
    host.WaitUntil(host.Now() + ms);
}

// Plays a cabinet sound when the player's Sound option is on.
inline void PlayCabinetSound(const Machine& m, MachineHost& host, platform::SoundSlot slot,
                             bool looped = false) {
    if (m.player().sound) host.PlaySound(slot, looped);
}

// The title during play: "ヴェローラ (<Coin>枚) " followed by "BIG" during a BIG, else "REG" during JAC
// games, else nothing. Built without allocating.
void SetPlayTitle(const Machine& m, MachineHost& host);

}  // namespace vellora
