// SPDX-License-Identifier: GPL-3.0-or-later

// The evaluation of a finished game: lines, payout and bonus progress.
#pragma once

#include "machine/machine.h"
#include "machine/machine_host.h"

namespace vellora {

// Runs once after the third reel has halted and ReadWindow has run (the caller clears replayWon first):
// pays the lines coin by coin, moves the bonus state, starts and ends bonuses, may show the drop effect,
// extends the coin graph, sets gameReady and finally calls GoalReached or GameOver when play ends. Pumps
// events during the replay sound, the payout frames and the drop effect.
void EvaluateGame(Machine& m, MachineHost& host);

}  // namespace vellora
