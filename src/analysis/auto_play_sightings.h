// SPDX-License-Identifier: GPL-3.0-or-later

// What lines up in a normal game under the machine's auto play, given the flags after the lottery: counts
// measured by bench/analysis/auto_play_sightings (its defaults), which prints this table. Auto play aims,
// so these are not the random-timing odds; they do not depend on the setting (only the lottery does).
// Re-measure when the rules or auto play change.
#pragma once

#include <cstdint>
#include <span>

namespace vellora::analysis {

struct MeasuredSighting {
    std::uint8_t flags;  // the flag bits after the lottery (a held bonus flag included)
    std::uint8_t key;    // Sighting::Key() of what lined up
    double count;        // normal games seen with both
};

std::span<const MeasuredSighting> AutoPlaySightings();

}  // namespace vellora::analysis
