// SPDX-License-Identifier: GPL-3.0-or-later

#include "cabinet/visit_counter.h"

#include <algorithm>

namespace vellora {

// Tallies one visit as the cabinet reports it. A start replaces the whole object with a fresh one,
// so no count carries over; an end lowers only the running flag. Bonuses go in at the front, where
// the running one collects its coins until it ends.
void VisitCounter::VisitStarted() {
    *this = VisitCounter{};
    visitSeen_ = true;
    visitRunning_ = true;
}

std::vector<BonusEntry> VisitCounter::LastBonusesOldestFirst(std::size_t count) const {
    const std::size_t n = std::min(count, bonuses_.size());
    // Stepping back n from rend() reaches the newest n, oldest of them first: with ten held and n
    // = 3, entries 2, 1, 0.
    return std::vector<BonusEntry>(bonuses_.rend() - static_cast<std::ptrdiff_t>(n), bonuses_.rend());
}

void VisitCounter::VisitEnded() {
    visitRunning_ = false;
}

void VisitCounter::GameEvaluated(const SeenGame& game) {
    coinsIn_ += game.bet;
    coinsOut_ += game.paid;
    if (game.mode == GameMode::Normal) {
        ++normalGames_;
        ++gamesSinceBonus_;
        if (game.autoPlay) ++autoNormalGames_;
        for (std::size_t symbol = 0; symbol < lineGames_.size(); ++symbol)
            if ((game.lineSymbols >> symbol) & 1) ++lineGames_[symbol];
        if (game.singlePaid) ++singlePaidGames_;
        normalGameLines_.push_back({game.lineSymbols, game.singlePaid});
    } else if (!bonuses_.empty() && bonuses_.front().running) {
        bonuses_.front().coins += game.paid - game.bet;
    }
    if (game.started) {
        (*game.started == BonusKind::Big ? big_ : reg_) += 1;
        // A normal game that starts a bonus was counted above, so a start on the 50th stores 50.
        bonuses_.push_front(BonusEntry{*game.started, gamesSinceBonus_, 0, true});
        if (bonuses_.size() > kHistoryLength) bonuses_.pop_back();
    }
    if (game.bonusEnded) {
        if (!bonuses_.empty()) bonuses_.front().running = false;
        gamesSinceBonus_ = 0;
    }
}

}  // namespace vellora
