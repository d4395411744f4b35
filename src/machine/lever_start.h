// SPDX-License-Identifier: GPL-3.0-or-later

// The lever start: from an accepted lever input until the reels spin.
#pragma once

#include "machine/machine.h"
#include "machine/machine_host.h"

namespace vellora {

// Takes the bet with its animation, runs the internal lottery, may announce a held flag with a notice,
// plays the start sound, waits the lever delay, releases the reels for the frame loop and counts a normal
// game. The caller has checked that the reels stand, no game runs, the notice chase is off and the credit
// covers the bet (or a replay was won). Requires the player's setting, 1..6. Pumps events during the
// bet animation and the lever delay; returns at once (after darkening the notice lamps) while gameHalted,
// leverBusy or not gameReady.
void LeverStart(Machine& m, MachineHost& host);

// The coins the lever start takes for the game about to start while play is not halted: one in a JAC game,
// none after a replay, a JAC-in or a JAC win, otherwise three.
std::int32_t BetCoins(const MachineState& s);

}  // namespace vellora
