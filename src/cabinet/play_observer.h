// SPDX-License-Identifier: GPL-3.0-or-later

// What a player standing at the machine sees of the play, reported by the cabinet as it happens: a data
// counter beside the cabinet is built on it. Only what the cabinet shows enters (the kind of game by its
// lamps and music, the coins by the credit and paid displays, the bonuses by their start); the internal
// flags never do.
#pragma once

#include <cstdint>
#include <optional>

#include "machine/bonus_kind.h"
#include "machine/game_mode.h"

namespace vellora {

// How a visit ended.
enum class VisitEnding : std::uint8_t {
    Left,        // the player left for the menu (Esc or the popup's command, confirmed)
    Goal,        // the credit reached its limit
    GameOver,    // out of coins, or the lifetime game limit reached
    Signal,      // the program was ended by a signal while the visit was open
    SessionEnd,  // the desktop session, or anything else that ended the event loop, closed the program
};

// One game from its lever to the end of its evaluation.
struct SeenGame {
    GameMode mode = GameMode::Normal;  // the kind of game at its lever
    std::int32_t bet = 0;              // coins the lever took (none after a replay)
    std::int32_t paid = 0;             // coins the evaluation paid
    std::optional<BonusKind> started;  // a bonus began with this game
    bool bonusEnded = false;           // the bonus running in this game ended with it
    bool autoPlay = false;             // auto play pulled the lever
    // What lined up and lit (normal and BIG general games): bit per symbol code with a counted line (BIG,
    // REG, SINGLE, REPLAY, HIGH, MID, LOW), and whether the left reel's lone SingleSymbol paid.
    std::uint8_t lineSymbols = 0;
    bool singlePaid = false;
};

class PlayObserver {
  public:
    virtual ~PlayObserver() = default;

    // A visit has started: the machine is set up for the player and play is about to run.
    virtual void VisitStarted() = 0;

    // A game has been evaluated. The visit's last game is reported before VisitEnded, also when the visit
    // ended between its lever and its evaluation (it then paid nothing).
    virtual void GameEvaluated(const SeenGame& game) = 0;

    // The visit has ended (goal, game over or the end command); the menu is about to come back.
    virtual void VisitEnded() = 0;
};

}  // namespace vellora
