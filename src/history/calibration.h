// SPDX-License-Identifier: GPL-3.0-or-later

// How well the setting estimate did over a player's visits. Each visit states six probabilities, one per
// setting, of which one setting was in force. The hit rate is how often the likeliest setting was the one in
// force; the reliability table bins the stated probabilities (all six of every visit) by tenths and sets,
// per bin, the mean stated probability beside how often a setting so stated was in force. A well-calibrated
// estimate has the two close in every bin with enough pairs.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "history/visit_record.h"

namespace vellora::history {

// The calibration view is offered from this many visits on.
inline constexpr int kCalibrationMinVisits = 10;
inline constexpr int kReliabilityBins = 10;

struct ReliabilityBin {
    double low = 0;  // stated probabilities p with low <= p < high (the last bin includes 1)
    double high = 0;
    std::int64_t pairs = 0;    // (visit, setting) pairs stated in the bin
    std::int64_t inForce = 0;  // of them, the setting was the one in force
    double meanStated = 0;     // their mean stated probability; 0 without pairs
    // How often a setting stated in this bin was in force; 0 without pairs.
    double Frequency() const {
        return pairs == 0 ? 0 : static_cast<double>(inForce) / static_cast<double>(pairs);
    }
};

struct Calibration {
    std::int64_t visits = 0;
    std::int64_t hits = 0;  // visits whose likeliest setting was in force
    double HitRate() const {
        return visits == 0 ? 0 : static_cast<double>(hits) / static_cast<double>(visits);
    }
    std::array<ReliabilityBin, kReliabilityBins> bins{};
};

Calibration Calibrate(const std::vector<VisitRecord>& visits);

}  // namespace vellora::history
