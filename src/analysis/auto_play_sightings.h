// SPDX-License-Identifier: GPL-3.0-or-later

// What lines up in a normal game under the machine's auto play, given the flags after the lottery and the
// game of a held bonus flag: counts measured by bench/analysis/auto_play_sightings (its defaults), which
// prints this table. Auto play presses at once in a held flag's first three games and aims from its fourth,
// so these are not the random-timing odds; they do not depend on the setting (only the lottery does).
// Re-measure when the rules or auto play change.
#pragma once

#include <cstdint>
#include <span>

namespace vellora::analysis {

// The game of a held bonus flag from which auto play aims (the count of the games it has been held, the
// game that drew it being the first).
inline constexpr int kAutoPlayAimingGame = 4;

struct MeasuredSighting {
    std::uint8_t flags;  // the flag bits after the lottery (a held bonus flag included)
    int heldGame;        // the game of a bonus flag in flags, 1..kAutoPlayAimingGame (that and later), or 0
    std::uint8_t key;    // Sighting::Key() of what lined up
    double count;        // normal games seen with all three
};

std::span<const MeasuredSighting> AutoPlaySightings();

}  // namespace vellora::analysis
