// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/simulate.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "sim/json_writer.h"

namespace vellora::sim {

namespace {

// A game never needs this many frames; more means the visit no longer makes progress.
constexpr std::int64_t kTurnsPerGameLimit = 1000000;

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string Odds(std::int64_t games, std::int64_t hits) {
    // A count of zero gives "-" instead of a division by zero. 1000 games with 4 hits give
    // "1/250.0".
    return hits == 0 ? std::string("-") : "1/" + Fixed(static_cast<double>(games) / hits, 1);
}

}  // namespace

// Drives one visit turn by turn and recognises games from outside, by comparing gameReady before
// and after a turn: true to false is a lever start, false to true an evaluation. The bet, the
// flags and the mode are taken at the start, the payout and any bonus entered at the evaluation.
// With games of zero or less no turn is made. Throws if the visit stalls, auto play goes off or
// play makes no progress.
SimulationResult Simulate(const VisitOptions& options, std::int64_t games, const GameObserver& observer) {
    const auto started = std::chrono::steady_clock::now();
    HeadlessVisit visit(options);
    MachineState& s = visit.state();
    PlayerRecord& p = visit.player();
    SimulationResult result;

    // Auto play through the A key; from then on the frame loop presses every key itself. The first turn
    // serves the key and its frame may already pull the lever, so it is counted like every other turn.
    visit.Queue(&Cabinet::ToggleAutoPlay);

    // Every lever start and every evaluation shows between two turns: a game takes many frames, and the
    // next lever waits 200 ms after an evaluation.
    std::int64_t evaluated = 0;
    std::int64_t turnsSinceProgress = 0;
    bool normal = true, bigGame = false;  // the mode of the game running
    GameObservation game;
    // Counts evaluations, not lever starts, so the last game asked for has been paid before the
    // loop ends.
    while (evaluated < games && !visit.Ended()) {
        // These are copies, since s and p refer to the live state that Turn changes.
        const bool readyBefore = s.gameReady;
        const std::int32_t coinBefore = p.coins;
        const bool normalBefore = !s.inJac && !s.inBigGame;
        const bool bigBefore = s.inBigGame;
        const bool regeneratesBefore = normalBefore && !s.flags.HasAny(kBonusFlags) && !s.replayWon;
        if (!visit.Turn()) throw std::runtime_error("the visit stalled: nothing is left to happen");
        // A visit that has ended is let through here; it leaves by the loop condition.
        if (!s.autoPlay && !visit.Ended()) throw std::runtime_error("auto play is off");
        // Counts turns since the last lever start or evaluation, not over the whole run, so the
        // limit does not depend on the number of games.
        if (++turnsSinceProgress > kTurnsPerGameLimit) throw std::runtime_error("auto play stopped playing");
        if (readyBefore && !s.gameReady) {  // a lever start
            turnsSinceProgress = 0;
            ++result.games;
            // Kept for the evaluation, when the live state may already be in the bonus: a REG
            // entered then must still count as coming from a normal game.
            normal = normalBefore;
            bigGame = bigBefore;
            if (normal) ++result.normalGames;
            // The drop in credit over this turn is the bet: 50000 to 49997 adds 3.
            result.in += coinBefore - p.coins;
            for (InternalFlag flag : kInternalFlags) result.flags[flag] += s.flags.Has(flag);
            game = GameObservation{regeneratesBefore, normal, s.flags, coinBefore - p.coins};
        } else if (!readyBefore && s.gameReady) {  // an evaluation
            turnsSinceProgress = 0;
            ++evaluated;
            result.out += s.paidCount;
            if (s.replayWon) {
                ++result.replays;
                if (normal) ++result.normalReplays;
            }
            // Together with the mode at the start this counts entries, not games: later games of
            // the bonus start with normal false and add nothing.
            if (normal && s.inBigGame) ++result.big;
            if (normal && s.inJac) ++result.reg;
            if (bigGame && s.inJac) ++result.jacIns;
            if (observer) {
                // Completes the record begun at the lever start, so the observer gets one call per
                // evaluated game.
                game.out = s.paidCount;
                game.big = normal && s.inBigGame;
                game.reg = normal && s.inJac;
                observer(game);
            }
        }
    }

    if (visit.End() == VisitEnd::Goal) {
        result.end = "goal";
        result.goals = 1;
    }
    if (visit.End() == VisitEnd::GameOver) {
        result.end = "gameover";
        // Play also ends as a game over at the lifetime game limit, with coins left.
        result.lifetimeLimit = p.totalGames >= kLifetimeGameLimit && p.coins >= 3;
        (result.lifetimeLimit ? result.limits : result.gameOvers) = 1;
    }
    result.setting = *p.setting;
    result.coin = p.coins;
    result.lcg = visit.machine().lcg.s;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

SimulationResult SimulateAcrossVisits(const VisitOptions& options, std::int64_t games) {
    SimulationResult total;
    total.visits = 0;
    VisitOptions visit = options;
    while (true) {
        // Asks for the games still open. Counters add up over the visits, while setting, coin and
        // lcg are those of the last one.
        const SimulationResult r = Simulate(visit, games - total.games);
        total.games += r.games;
        total.normalGames += r.normalGames;
        total.in += r.in;
        total.out += r.out;
        total.big += r.big;
        total.reg += r.reg;
        total.jacIns += r.jacIns;
        total.replays += r.replays;
        total.normalReplays += r.normalReplays;
        for (InternalFlag flag : kInternalFlags) total.flags[flag] += r.flags[flag];
        total.visits += 1;
        total.goals += r.goals;
        total.gameOvers += r.gameOvers;
        total.limits += r.limits;
        total.setting = r.setting;
        total.coin = r.coin;
        total.lcg = r.lcg;
        total.seconds += r.seconds;
        // A visit that starts no game brings the total no closer, so it ends the loop even when
        // games are still open.
        if (total.games >= games || r.games == 0) break;
        visit.seed += 1;  // the next visit: the next seed
    }
    total.end = total.games >= games ? "games" : "gameover";
    return total;
}

std::string EndText(const SimulationResult& r) {
    const std::string end(r.end);
    if (end == "goal") return "the goal of 99999 coins";
    if (end == "gameover")
        return r.lifetimeLimit ? "the lifetime limit of 99999 games" : "game over (out of coins)";
    return "the " + std::to_string(r.games) + " games asked for";
}

// What goes to FormattedNumber is already text with fixed decimals, 6 for the rate and 3 for the
// seconds. The visit counts are added only on request.
std::string ToJson(const SimulationResult& r, bool withVisits) {
    JsonWriter w;
    w.BeginObject()
        .Field("games", r.games)
        .Field("normalGames", r.normalGames)
        .Field("end", r.end)
        .Field("lank", r.setting.Index())
        .Field("coin", r.coin)
        .Field("in", r.in)
        .Field("out", r.out)
        .Key("rate")
        .FormattedNumber(Fixed(r.Rate(), 6))
        .Field("big", r.big)
        .Field("reg", r.reg)
        .Field("jacIns", r.jacIns)
        .Field("replays", r.replays);
    w.Key("flags").BeginObject();
    for (InternalFlag flag : kInternalFlags) w.Field(NameOf(flag), r.flags[flag]);
    w.EndObject()
        .Field("lcg", r.lcg)
        .Key("seconds")
        .FormattedNumber(Fixed(r.seconds, 3))
        .Key("gamesPerSecond")
        .FormattedNumber(Fixed(r.GamesPerSecond(), 0));
    if (withVisits) {
        w.Field("visits", r.visits)
            .Key("visitEnds")
            .BeginObject()
            .Field("goal", r.goals)
            .Field("gameover", r.gameOvers)
            .Field("limit", r.limits)
            .EndObject();
    }
    w.EndObject();
    return w.str();
}

// Odds are per normal game, hence normalReplays and not replays, which also counts those outside
// normal games. The bonus odds come from the sum of both counts, not from the two odds.
std::string ToText(const SimulationResult& r) {
    return "setting " + std::to_string(r.setting.Number()) + ": " + std::to_string(r.games) + " games (" +
           std::to_string(r.normalGames) + " normal), BIG " + Odds(r.normalGames, r.big) + ", REG " +
           Odds(r.normalGames, r.reg) + ", bonus " + Odds(r.normalGames, r.big + r.reg) + ", replay " +
           Odds(r.normalGames, r.normalReplays) + ", payout " + Fixed(100.0 * r.Rate(), 1) + "%";
}

}  // namespace vellora::sim
