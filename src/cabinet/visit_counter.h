// SPDX-License-Identifier: GPL-3.0-or-later

// The counts of a hall's data counter for the current visit, kept from what the cabinet reports: normal
// games (each counted when its evaluation is reported, where the cabinet's own game count goes up at the
// lever: in mid-game the two differ by one), games since the last bonus, BIGs and REGs, coins bet and paid,
// and the last bonuses. A new visit clears them; after a visit ends they stay as they were until the next one
// starts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "cabinet/play_observer.h"

namespace vellora {

struct BonusEntry {
    BonusKind kind = BonusKind::Big;
    // Normal games since the bonus before it ended (or since the visit's start), its own game included.
    std::int64_t gamesBefore = 0;
    // Coins paid minus coins bet in its games, as the cabinet's bonus history counts them.
    std::int64_t coins = 0;
    bool running = true;  // not ended yet
};

// What lined up in one normal game, as the counter keeps the visit's sequence of them.
struct SeenLines {
    std::uint8_t lineSymbols = 0;  // bit per symbol code with a counted line
    bool singlePaid = false;       // the left reel's lone SingleSymbol paid
};

class VisitCounter final : public PlayObserver {
  public:
    static constexpr std::size_t kHistoryLength = 10;

    void VisitStarted() override;
    void GameEvaluated(const SeenGame& game) override;
    void VisitEnded() override;

    bool visitSeen() const { return visitSeen_; }  // a visit has started since the program's start
    bool visitRunning() const { return visitRunning_; }
    std::int64_t normalGames() const { return normalGames_; }
    std::int64_t autoNormalGames() const { return autoNormalGames_; }  // of them auto-played
    std::int64_t gamesSinceBonus() const { return gamesSinceBonus_; }
    std::int64_t big() const { return big_; }
    std::int64_t reg() const { return reg_; }
    std::int64_t coinsIn() const { return coinsIn_; }
    std::int64_t coinsOut() const { return coinsOut_; }
    // Normal games with a counted line of a symbol code (BigSymbol .. LowSymbol), and with the lone
    // SingleSymbol paid: the small wins and replays a player counts.
    std::int64_t LineGames(int symbolCode) const { return lineGames_[static_cast<std::size_t>(symbolCode)]; }
    std::int64_t singlePaidGames() const { return singlePaidGames_; }
    // Every normal game of the visit in order (what a full-evidence estimate weighs).
    const std::vector<SeenLines>& normalGameLines() const { return normalGameLines_; }
    // Newest first, at most kHistoryLength.
    const std::deque<BonusEntry>& bonuses() const { return bonuses_; }
    // The last `count` bonuses (at most kHistoryLength) in the cabinet's bonus history order: oldest first,
    // the newest last.
    std::vector<BonusEntry> LastBonusesOldestFirst(std::size_t count) const;

    // Auto play pulled the lever in most of the visit's normal games.
    bool MostlyAutoPlay() const { return 2 * autoNormalGames_ > normalGames_; }

  private:
    bool visitSeen_ = false;
    bool visitRunning_ = false;
    std::int64_t normalGames_ = 0;
    std::int64_t autoNormalGames_ = 0;
    std::int64_t gamesSinceBonus_ = 0;
    std::int64_t big_ = 0;
    std::int64_t reg_ = 0;
    std::int64_t coinsIn_ = 0;
    std::int64_t coinsOut_ = 0;
    std::deque<BonusEntry> bonuses_;
    std::array<std::int64_t, 7> lineGames_{};
    std::int64_t singlePaidGames_ = 0;
    std::vector<SeenLines> normalGameLines_;
};

}  // namespace vellora
