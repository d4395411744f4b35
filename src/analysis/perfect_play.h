// SPDX-License-Identifier: GPL-3.0-or-later

// The best long-run payout rate of a player who knows every flag before pressing and sees the reels already
// standing: the optimum of the average-reward ratio problem (coins paid over coins bet) over the bonus state
// machine, by Dinkelbach's method with policy iteration (each policy evaluated exactly on the chain: the rate
// of the policy in force prices a coin bet, and every state and flag set takes the strategy best for coins
// now plus relative value after, until no strategy improves). Every bonus ends, whatever the player does,
// so every policy keeps the chain running through normal games.
#pragma once

#include <vector>

#include "analysis/bonus_chain.h"

namespace vellora::analysis {

struct PerfectPlay {
    std::vector<double> classOdds;  // per edge: the chance of its outcome class under the best policy
    int iterations = 0;
};

// `lotteryOdds` per edge as EdgeLotteryOdds gives them; `start` per edge the outcome class chances of a
// policy to start from (random timing, say).
PerfectPlay SolvePerfectPlay(const BonusChain& chain, const std::vector<double>& lotteryOdds,
                             std::vector<double> start);

}  // namespace vellora::analysis
