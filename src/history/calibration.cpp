// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/calibration.h"

#include <algorithm>

namespace vellora::history {

// Makes one pass over the visits, counting hits and filing each setting's estimate into a bin,
// then turns the summed estimates into means. The sums stay outside the result because only their
// means are kept.
Calibration Calibrate(const std::vector<VisitRecord>& visits) {
    Calibration c;
    std::array<double, kReliabilityBins> statedSum{};
    for (int b = 0; b < kReliabilityBins; ++b) {
        c.bins[static_cast<std::size_t>(b)].low = static_cast<double>(b) / kReliabilityBins;
        c.bins[static_cast<std::size_t>(b)].high = static_cast<double>(b + 1) / kReliabilityBins;
    }
    for (const VisitRecord& v : visits) {
        ++c.visits;
        if (v.LikeliestSetting() == v.setting) ++c.hits;
        for (int s = 1; s <= kSettings; ++s) {
            const double p = std::clamp(v.EstimateOf(s), 0.0, 1.0);
            // 0.37 gives 3.7 and so bin 3; exactly 1 gives 10, which the minimum brings back to
            // bin 9, the last.
            const auto b = static_cast<std::size_t>(
                std::min(kReliabilityBins - 1, static_cast<int>(p * kReliabilityBins)));
            ReliabilityBin& bin = c.bins[b];
            ++bin.pairs;
            if (s == v.setting) ++bin.inForce;
            statedSum[b] += p;
        }
    }
    for (std::size_t b = 0; b < c.bins.size(); ++b)
        if (c.bins[b].pairs > 0) c.bins[b].meanStated = statedSum[b] / static_cast<double>(c.bins[b].pairs);
    return c;
}

}  // namespace vellora::history
