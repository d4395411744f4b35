// SPDX-License-Identifier: GPL-3.0-or-later

// The owning context of one simulated machine: its state, both generators and the ten player records.
// Tests and the headless tool may create as many independent machines as they like.
#pragma once

#include "machine/machine_state.h"
#include "machine/player_record.h"
#include "machine/rng.h"

namespace vellora {

struct Machine {
    MachineState state;
    Rng rng;
    LcgRng lcg;
    PlayerRecords players;

    // The record of currentPlayer: the live game state during a visit.
    PlayerRecord& player() { return players[static_cast<std::size_t>(state.currentPlayer)]; }
    const PlayerRecord& player() const { return players[static_cast<std::size_t>(state.currentPlayer)]; }
};

}  // namespace vellora
