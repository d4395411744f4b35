// SPDX-License-Identifier: GPL-3.0-or-later

// The setting estimate a player makes from a data counter: which of the six settings is in force, given how
// many normal games were played and how many BIGs and REGs they brought. The machine draws the setting
// uniformly, so the prior is uniform; each normal game is taken to end in a BIG, a REG or neither with the
// setting's long-run probabilities, independently of the others (a multinomial likelihood).
#pragma once

#include <array>
#include <cstdint>

#include "machine/setting.h"

namespace vellora::analysis {

// The analysis names a setting by its number, 1..kSettingCount (Setting::Number()).
inline constexpr int kSettingCount = Setting::kCount;

// The long-run figures of one setting that the estimate weighs.
struct SettingOdds {
    double big = 0;   // BIGs per normal game
    double reg = 0;   // REGs per normal game
    double rate = 0;  // payout rate: coins paid / coins bet
};

// Setting 1 first.
using SettingOddsTable = std::array<SettingOdds, kSettingCount>;

// What a player has counted: normal games and the bonuses they brought.
struct BonusCounts {
    std::int64_t games = 0;
    std::int64_t big = 0;
    std::int64_t reg = 0;
};

struct SettingEstimate {
    std::array<double, kSettingCount> probability{};  // setting 1 first; the six sum to 1
    double expectedRate = 0;                          // the payout rate averaged over the estimate
};

// Why the counts cannot have been seen (negative, or more bonuses than games), or nullptr when they can.
const char* BonusCountsError(const BonusCounts& counts);

// The posterior over the six settings. The likelihood is computed in log space, so any number of games
// works; no games give the uniform prior. The counts must pass BonusCountsError and every setting's big and
// reg must be positive with big + reg < 1 (throws std::invalid_argument otherwise).
SettingEstimate EstimateSetting(const SettingOddsTable& odds, const BonusCounts& counts);

}  // namespace vellora::analysis
