// SPDX-License-Identifier: GPL-3.0-or-later

// The game outcomes of every kind of game the lotteries can draw, built once: they do not depend on the
// machine setting (only the lottery odds do).
#pragma once

#include <memory>
#include <vector>

#include "analysis/game_outcomes.h"
#include "analysis/lottery_odds.h"

namespace vellora::analysis {

// The kind of game a lottery mode leads to.
GameMode ModeOf(LotteryMode lottery);

class OutcomeTables {
  public:
    // Every flag set of every lottery mode (the same sets for every setting).
    OutcomeTables();
    OutcomeTables(const OutcomeTables&) = delete;  // the kinds are shared by index
    OutcomeTables& operator=(const OutcomeTables&) = delete;

    int KindCount() const { return static_cast<int>(games_.size()); }
    const GameOutcomes& Game(int kind) const { return *games_[static_cast<std::size_t>(kind)]; }
    // The index of a kind, -1 when no lottery draws it.
    int KindOf(GameKind kind) const;

  private:
    std::vector<std::unique_ptr<GameOutcomes>> games_;
};

}  // namespace vellora::analysis
