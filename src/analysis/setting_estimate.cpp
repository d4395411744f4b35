// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/setting_estimate.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vellora::analysis {

const char* BonusCountsError(const BonusCounts& counts) {
    if (counts.games < 0 || counts.big < 0 || counts.reg < 0) return "counts must not be negative";
    // Each normal game brings at most one bonus.
    if (counts.big > counts.games || counts.reg > counts.games - counts.big) return "more bonuses than games";
    return nullptr;
}

SettingEstimate EstimateSetting(const SettingOddsTable& odds, const BonusCounts& counts) {
    if (const char* error = BonusCountsError(counts)) throw std::invalid_argument(error);
    const auto big = static_cast<double>(counts.big);
    const auto reg = static_cast<double>(counts.reg);
    const auto neither = static_cast<double>(counts.games - counts.big - counts.reg);

    // The multinomial coefficient is the same for every setting and cancels.
    std::array<double, kSettingCount> logLikelihood{};
    for (int i = 0; i < kSettingCount; ++i) {
        const SettingOdds& o = odds[static_cast<std::size_t>(i)];
        if (!(o.big > 0 && o.reg > 0 && o.big + o.reg < 1))
            throw std::invalid_argument("bonus odds must be positive and below 1 together");
        logLikelihood[static_cast<std::size_t>(i)] =
            big * std::log(o.big) + reg * std::log(o.reg) + neither * std::log1p(-(o.big + o.reg));
    }

    // Normalise from the largest term, so that the most likely setting weighs exp(0) = 1.
    const double top = *std::max_element(logLikelihood.begin(), logLikelihood.end());
    SettingEstimate estimate;
    double sum = 0;
    for (std::size_t i = 0; i < logLikelihood.size(); ++i) {
        estimate.probability[i] = std::exp(logLikelihood[i] - top);
        sum += estimate.probability[i];
    }
    for (std::size_t i = 0; i < estimate.probability.size(); ++i) {
        estimate.probability[i] /= sum;
        estimate.expectedRate += estimate.probability[i] * odds[i].rate;
    }
    return estimate;
}

}  // namespace vellora::analysis
