// SPDX-License-Identifier: GPL-3.0-or-later

// Every way one game can end, for one kind of game (its mode and its flags), from the machine's own stop
// controls, window read-out and line judgement: the stop controls are asked, for each press position and
// each set of standing reels, for the exact probability of each slide (every LcgNext value equally likely),
// and each final window is judged as the evaluation judges it. Windows are grouped into outcome classes:
// windows of one class have the same effect on the machine (what counts, what it pays, what it starts).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "machine/game_mode.h"
#include "machine/internal_flags.h"

namespace vellora::analysis {

struct GameKind {
    GameMode mode = GameMode::Normal;
    FlagSet flags{};  // after the lottery, a held bonus flag included
    friend bool operator==(const GameKind&, const GameKind&) = default;
};

struct OutcomeClass {
    std::uint8_t lineSymbols = 0;  // bit per symbol code with a counted line
    std::int32_t linePayout = 0;   // coins of the counted lines and SingleSymbol, before any cap
    bool singlePaid = false;       // the left reel's SingleSymbol was paid
    bool jacWin = false;           // JAC games: the centre row wins
    std::array<int, 3> stops{};    // one window of the class: each reel's top-row position
};

// Reels in the order they are stopped (0 left, 1 middle, 2 right).
using ReelOrder = std::array<int, 3>;

class GameOutcomes {
  public:
    // Asks the stop controls about every press of every reel in every order (about 30 000 plans).
    explicit GameOutcomes(GameKind kind);

    const GameKind& kind() const { return kind_; }
    const std::vector<OutcomeClass>& classes() const { return classes_; }

    // The probability of each class when the reels are stopped in `order`, each pressed at a position
    // 0..20 taken uniformly and independently.
    const std::vector<double>& RandomTiming(const ReelOrder& order) const;

    // Play with full sight of the flags and of the reels already standing: the largest expected
    // value[class] over the choice of the reel to stop next and its press position, at every step. Writes
    // the class probabilities of the strategy found to `distribution` when it is given.
    double BestPlay(std::span<const double> value, std::vector<double>* distribution) const;

  private:
    // Slide probabilities 0..4 of one plan.
    using SlideOdds = std::array<double, 5>;
    // One choice of the last press: the class probabilities it gives, as (class, probability) pairs.
    struct Option {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    static int OrderIndex(const ReelOrder& order);
    static int LastKey(int lastReel, int stopOfLower, int stopOfHigher) {
        return (lastReel * 21 + stopOfLower) * 21 + stopOfHigher;
    }
    int ClassOf(const std::array<int, 3>& stops);

    GameKind kind_;
    std::vector<OutcomeClass> classes_;
    std::vector<std::uint8_t> classOf_;                 // by 441 s0 + 21 s1 + s2, 255 until judged
    std::array<std::array<SlideOdds, 21>, 3> first_{};  // [reel][press]
    std::vector<SlideOdds> second_;                     // [first reel][its stop][which other reel][press]
    std::vector<std::uint32_t> lastOptionsBegin_;       // by LastKey, one past the end at LastKey + 1
    std::vector<Option> lastOptions_;
    std::vector<std::pair<std::uint32_t, double>> optionEntries_;
    std::array<std::vector<double>, 6> randomTiming_;
};

}  // namespace vellora::analysis
