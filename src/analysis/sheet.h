// SPDX-License-Identifier: GPL-3.0-or-later

// The machine's exact sheet: for each setting, the lottery's flag odds, and the long-run
// figures of two ways of playing over the stationary distribution of the bonus state machine - random
// timing (every reel pressed at a uniformly random moment) and perfect information (a player who knows the
// flags and sees the standing reels, choosing the order and every press). Everything is computed from the
// machine's own lottery, stop controls, window read-out and evaluation, with every RandomBelow and LcgNext
// value equally likely.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "analysis/game_outcomes.h"
#include "analysis/lottery_odds.h"

namespace vellora::analysis {

inline constexpr int kMaxPayout = 15;

// One game mode's long-run figures, each a chance per game of that mode.
struct ModeFigures {
    double share = 0;  // share of all games that are of this mode
    std::array<double, 7>
        lines{};        // a counted line of each symbol code (BIG, REG, SINGLE, REPLAY, HIGH, MID, LOW)
    double single = 0;  // the left reel's SingleSymbol paid
    double jacIn = 0;   // BIG general games: a JAC-in
    double jacWin = 0;  // JAC games: a JAC win
    std::array<double, kMaxPayout + 1> payout{};  // each payout 0..15
};

// Long-run figures of one way of playing.
struct PlayFigures {
    double payoutRate = 0;        // coins paid / coins bet (none bet after a replay, a JAC-in or a JAC win)
    double inPerGame = 0;         // coins bet per game
    double outPerGame = 0;        // coins paid per game
    double bigPerNormalGame = 0;  // BIG starts per normal game
    double regPerNormalGame = 0;  // REG starts per normal game
    double bigLinedUp = 0;        // BIG starts per normal game played with BigFlag set
    double regLinedUp = 0;        // REG starts per normal game played with RegFlag set
    double bigCoinsOut = 0;       // coins paid in the games of one BIG (its general and JAC games)
    double bigCoinsIn = 0;        // coins bet in them
    double regCoinsOut = 0;       // the same for one REG
    double regCoinsIn = 0;
    double jacInsPerBig = 0;
    PerFlag<double> flagPerGame{};     // share of all games with each flag set after the lottery
    std::array<ModeFigures, 3> modes;  // by GameMode: normal, BIG general, JAC
};

// One lottery mode: the chance of each flag set and of each flag per game.
struct LotteryFigures {
    std::vector<FlagSetOdds> sets;
    PerFlag<double> flag{};
};

struct SettingSheet {
    Setting setting = Setting::FromNumber(1);
    std::array<LotteryFigures, kLotteryModeCount> lottery;  // by LotteryMode
    double bigFlagPerGame = 0;  // chance of drawing the Big flag in a normal game with no bonus flag held
    double regFlagPerGame = 0;

    ReelOrder order{0, 1, 2};  // random timing's stop order
    PlayFigures randomTiming;

    bool hasPerfect = false;
    PlayFigures perfect;  // the best policy of a player who knows every flag and sees the standing reels
};

struct SheetOptions {
    ReelOrder order{0, 1, 2};
    bool perfectInformation = true;
};

class SheetModel {
  public:
    // The outcomes of every kind of game and the bonus state machine: everything that does not depend on
    // the setting (a fraction of a second).
    SheetModel();
    ~SheetModel();
    SheetModel(const SheetModel&) = delete;
    SheetModel& operator=(const SheetModel&) = delete;

    // The sheet of the setting (one the machine plays). Safe to call from several threads at once.
    SettingSheet Compute(Setting setting, const SheetOptions& options) const;

    // The bonus state machine's size, for the curious.
    int StateCount() const;

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The random-timing sheet (stop order left, middle, right) of the setting, computed once per process on
// first use for all six settings and then shared; thread-safe. What a setting estimate needs: the long-run
// BIG and REG chances per normal game (randomTiming.bigPerNormalGame, .regPerNormalGame) and the payout
// rate (randomTiming.payoutRate).
const SettingSheet& RandomTimingSheet(Setting setting);

}  // namespace vellora::analysis
