// SPDX-License-Identifier: GPL-3.0-or-later

// Auto play for many games on a headless visit, counted the way `vellora-sim simulate` reports it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "machine/internal_flags.h"
#include "sim/headless_visit.h"

namespace vellora::sim {

struct SimulationResult {
    std::int64_t games = 0;        // lever starts
    std::int64_t normalGames = 0;  // of them normal games
    const char* end = "games";     // games, goal or gameover
    bool lifetimeLimit = false;    // the game over came from the lifetime game limit, not the coins
    // Visits played (several when a fresh visit followed each end: SimulateAcrossVisits), and how many of
    // them ended by the goal, by running out of coins and by the lifetime game limit.
    std::int64_t visits = 1;
    std::int64_t goals = 0, gameOvers = 0, limits = 0;
    Setting setting = Setting::FromNumber(1);  // in force at the end (the JSON's `lank` is its index)
    std::int32_t coin = 0;
    std::int64_t in = 0;   // coins bet
    std::int64_t out = 0;  // coins paid
    std::int64_t big = 0, reg = 0, jacIns = 0;
    std::int64_t replays = 0;        // games that ended with replayWon set
    std::int64_t normalReplays = 0;  // of them normal games (the replay odds of the text tables)
    PerFlag<std::int64_t> flags{};   // games with each flag set after the lottery
    std::uint32_t lcg = 0;
    double seconds = 0;  // wall clock

    double Rate() const { return in == 0 ? 0.0 : static_cast<double>(out) / static_cast<double>(in); }
    double GamesPerSecond() const { return seconds > 0 ? static_cast<double>(games) / seconds : 0.0; }
};

// One auto-played game as Simulate counts it, for callers that need more than the totals.
struct GameObservation {
    bool regenerates = false;  // it started a normal game with no bonus flag held and no replay won
    bool normal = false;
    FlagSet flags{};  // after the lottery
    std::int64_t in = 0;
    std::int64_t out = 0;
    bool big = false;  // a BIG started
    bool reg = false;  // a REG started
};
using GameObserver = std::function<void(const GameObservation&)>;

// Starts a visit with the options, switches auto play on with the A key and lets the frame loop play
// `games` whole games (each lever start evaluated), or fewer when play ends first. `observer`, when given,
// sees each game after its evaluation.
SimulationResult Simulate(const VisitOptions& options, std::int64_t games, const GameObserver& observer = {});

// Plays `games` games as Simulate does, starting a fresh visit (the next seed, the same other options)
// whenever play ends first, until all are played. The totals are over every visit; `end` is "games",
// `coin` and `setting` those of the last visit.
SimulationResult SimulateAcrossVisits(const VisitOptions& options, std::int64_t games);

// How play ended, for people: "the N games asked for", "the goal of 99999 coins", "game over (out of coins)",
// "the lifetime limit of 99999 games".
std::string EndText(const SimulationResult& result);

// The result as one JSON object (without the line break), keys in the documented order; `withVisits` adds
// the visit counts of SimulateAcrossVisits.
std::string ToJson(const SimulationResult& result, bool withVisits = false);

// One line for people: odds of BIG, REG, both and replays per normal game, and the payout rate.
std::string ToText(const SimulationResult& result);

}  // namespace vellora::sim
