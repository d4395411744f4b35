// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/outcome_tables.h"

namespace vellora::analysis {

// Builds one GameOutcomes for each distinct pair of mode and flag set that the lotteries draw at
// setting 1, and finds it again by linear search; the three normal lotteries share
// GameMode::Normal.
GameMode ModeOf(LotteryMode lottery) {
    switch (lottery) {
        case LotteryMode::BigGeneral:
            return GameMode::BigGeneral;
        case LotteryMode::Jac:
            return GameMode::Jac;
        default:
            return GameMode::Normal;
    }
}

OutcomeTables::OutcomeTables() {
    for (int m = 0; m < kLotteryModeCount; ++m) {
        const auto lottery = static_cast<LotteryMode>(m);
        for (const FlagSetOdds& odds : LotteryOdds(lottery, Setting::FromNumber(1))) {
            const GameKind kind{ModeOf(lottery), odds.flags};
            // Normal lotteries that yield the same flag set share one costly table.
            if (KindOf(kind) < 0) games_.push_back(std::make_unique<GameOutcomes>(kind));
        }
    }
}

int OutcomeTables::KindOf(GameKind kind) const {
    for (std::size_t i = 0; i < games_.size(); ++i)
        if (games_[i]->kind() == kind) return static_cast<int>(i);
    return -1;
}

}  // namespace vellora::analysis
