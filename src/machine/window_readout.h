// SPDX-License-Identifier: GPL-3.0-or-later

// The reel window read-out and the stop planning of JAC games.
#pragma once

#include "machine/machine_state.h"

namespace vellora {

// For every reel, spinning or standing: windowBase = (reelOffset - 48) / 48, the strip index in the top row
// (at the next boundary when the offset lies between two), and windowSymbols 7 * reel + k = strip[base + 2 -
// k] for k = 0..6 (bottom, centre, top, then the four symbols above the window in the order they enter).
void ReadWindow(MachineState& s);

// The stop planning of JAC games, run right after ReadWindow: the smallest slide 0..4 that brings
// ReplaySymbol (left reel: ReplaySymbol or HighSymbol) into the centre row when the Replay flag is held, or
// keeps it out when it is clear; 0 when no slide does. Writes stopSlip[reel], sets stopPlanned[reel]; no
// draws.
void PlanJacStop(MachineState& s, Reel reel);

}  // namespace vellora
