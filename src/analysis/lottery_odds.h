// SPDX-License-Identifier: GPL-3.0-or-later

// The exact odds of every flag set the internal lottery can draw, from the machine's own lottery code run
// once for each way its comparisons can go: every RandomBelow(n) value 0..n-1 is taken as equally likely.
#pragma once

#include <vector>

#include "machine/internal_flags.h"
#include "machine/setting.h"

namespace vellora::analysis {

// The lottery of a game by what decides it: the mode, and in a normal game the bonus flag already held.
enum class LotteryMode : std::uint8_t { Normal, NormalBigHeld, NormalRegHeld, BigGeneral, Jac };
inline constexpr int kLotteryModeCount = 5;

struct FlagSetOdds {
    FlagSet flags{};  // the flags set after the lottery (a held bonus flag included)
    double probability = 0;
};

// Every flag set the lottery of `mode` draws for the setting (one the machine plays) with its probability, in
// increasing order of the bit set; the probabilities sum to 1.
std::vector<FlagSetOdds> LotteryOdds(LotteryMode mode, Setting setting);

}  // namespace vellora::analysis
