// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/full_evidence.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

#include "analysis/auto_play_sightings.h"
#include "analysis/lottery_odds.h"
#include "analysis/shared_chain.h"

namespace vellora::analysis {

namespace {

// Turns what normal games show into a likelihood for each setting, and that into probabilities.
// The bonus flag is hidden, so a step table gives, by setting and hidden state, the chance of each
// sighting together with the state it leads to. EvidenceFilter follows the games one by one
// through that table, while EstimateFromCounts needs just totals and the long-run odds drawn from
// the same table. Both end in FromLogLikelihood, which gives the settings equal weight beforehand.
constexpr std::uint8_t kBonusLines = 0x03;  // BIG or REG lined up: the bonus starts

// The hidden state after a game that left `after` held, from `before`: a flag held on counts one game more.
std::size_t HiddenAfter(std::size_t before, HeldBonusFlag after) {
    // A flag that was not held before starts at 1; HiddenIndex caps the count, so one game too
    // many does no harm.
    if (after == HeldBonusFlag::None) return 0;
    const int games = HeldOf(before) == after ? HoldGamesOf(before) + 1 : 1;
    return HiddenIndex(after, games);
}

// Random timing: every normal game of the bonus chain with its exact lottery and outcome odds, where it
// leaves the hidden flag read from the state it leads to (none once a bonus has started). How long a flag
// has been held changes nothing here: every count of the same flag steps alike.
std::unique_ptr<SightingSteps> RandomTimingSteps() {
    auto steps = std::make_unique<SightingSteps>();
    const BonusChain& chain = SharedBonusChain();
    for (Setting setting : kSettings) {
        const std::vector<double> lottery = EdgeLotteryOdds(chain, setting);
        auto& bySetting = steps->step[static_cast<std::size_t>(setting.Index())];
        for (int i : chain.NormalStates()) {
            const BonusState& from = chain.State(i);
            // Taking these states in as well would add the same chances to the held flag's rows a
            // second time.
            if (from.replay) continue;  // a replay changes the bet, not the lottery or the reels
            for (const BonusChain::Slot& slot : chain.Slots(i)) {
                const GameOutcomes& game = chain.tables().Game(slot.kind);
                const std::vector<double>& timing = game.RandomTiming({0, 1, 2});
                for (std::size_t c = 0; c < timing.size(); ++c) {
                    const std::size_t e = slot.firstEdge + c;
                    const double p = lottery[e] * timing[c];
                    if (p == 0) continue;
                    const BonusState& to = chain.State(static_cast<int>(chain.EdgeAt(e).to));
                    const HeldBonusFlag after = to.mode == GameMode::Normal ? to.held : HeldBonusFlag::None;
                    const Sighting seen{game.classes()[c].lineSymbols, game.classes()[c].singlePaid};
                    for (std::size_t before = 0; before < kHiddenStates; ++before)
                        if (HeldOf(before) == from.held)
                            bySetting[before][seen.Key()][HiddenAfter(before, after)] += p;
                }
            }
        }
    }
    return steps;
}

// Auto play: the exact lottery, and what lines up given the flags and the game of a held flag as measured;
// a bonus flag that did not line up stays held.
std::unique_ptr<SightingSteps> AutoPlaySteps() {
    using Cell = std::pair<std::uint8_t, int>;               // flag bits, game of a held flag (0: none)
    std::map<Cell, std::map<std::uint8_t, double>> byFlags;  // -> key -> chance
    {
        // The totals must be complete before the first division, hence two passes over the
        // sightings. Counts of 30 and 10 for two keys of one cell become 0.75 and 0.25.
        std::map<Cell, double> totals;
        for (const MeasuredSighting& m : AutoPlaySightings()) totals[{m.flags, m.heldGame}] += m.count;
        for (const MeasuredSighting& m : AutoPlaySightings())
            byFlags[{m.flags, m.heldGame}][m.key] += m.count / totals[{m.flags, m.heldGame}];
    }
    auto steps = std::make_unique<SightingSteps>();
    for (Setting setting : kSettings) {
        auto& bySetting = steps->step[static_cast<std::size_t>(setting.Index())];
        for (std::size_t before = 0; before < kHiddenStates; ++before) {
            const HeldBonusFlag held = HeldOf(before);
            const LotteryMode mode = held == HeldBonusFlag::Big   ? LotteryMode::NormalBigHeld
                                     : held == HeldBonusFlag::Reg ? LotteryMode::NormalRegHeld
                                                                  : LotteryMode::Normal;
            for (const FlagSetOdds& odds : LotteryOdds(mode, setting)) {
                const HeldBonusFlag flag = odds.flags.Has(InternalFlag::Big)   ? HeldBonusFlag::Big
                                           : odds.flags.Has(InternalFlag::Reg) ? HeldBonusFlag::Reg
                                                                               : HeldBonusFlag::None;
                // A flag drawn in this game gets 0 + 1 = 1, one held before gets its next game.
                // Games from kAutoPlayAimingGame on share one measured cell.
                const int game =
                    flag == HeldBonusFlag::None ? 0 : std::min(HoldGamesOf(before) + 1, kAutoPlayAimingGame);
                const auto found = byFlags.find({odds.flags.bits(), game});
                // Skipping the flag set instead would leave the row's chances short of one and
                // distort the likelihoods built on it.
                if (found == byFlags.end()) throw std::logic_error("no auto-play sightings for a flag set");
                for (const auto& [key, q] : found->second) {
                    const HeldBonusFlag after = (key & kBonusLines) != 0 ? HeldBonusFlag::None : flag;
                    bySetting[before][key][HiddenAfter(before, after)] += odds.probability * q;
                }
            }
        }
    }
    return steps;
}

}  // namespace

// Each table is built at the first call for its model and lives until the program ends, so
// EvidenceFilter can keep a pointer to it. If a build throws, the next call tries again.
const SightingSteps& SightingStepsFor(TimingModel model) {
    if (model == TimingModel::AutoPlay) {
        static const std::unique_ptr<SightingSteps> autoPlay = AutoPlaySteps();
        return *autoPlay;
    }
    static const std::unique_ptr<SightingSteps> randomTiming = RandomTimingSteps();
    return *randomTiming;
}

namespace {

// Bayes' rule with equal priors. Subtracting the largest logarithm keeps exp from turning them all
// into 0 after many games: -2000 and -2001 become 1 and 0.368, then 0.731 and 0.269. Minus
// infinity gives probability 0, but at least one value must be finite.
SettingEstimate FromLogLikelihood(const SettingOddsTable& odds,
                                  const std::array<double, kSettingCount>& logLikelihood) {
    const double top = *std::max_element(logLikelihood.begin(), logLikelihood.end());
    SettingEstimate estimate;
    double sum = 0;
    for (std::size_t i = 0; i < logLikelihood.size(); ++i) {
        estimate.probability[i] = std::exp(logLikelihood[i] - top);
        sum += estimate.probability[i];
    }
    for (std::size_t i = 0; i < estimate.probability.size(); ++i) {
        estimate.probability[i] /= sum;
        estimate.expectedRate += estimate.probability[i] * odds[i].rate;
    }
    return estimate;
}

}  // namespace

// State 0 means no flag. With a cap of N games, Big takes 1 to N and Reg N + 1 to 2N; longer holds
// share the last state of their flag. HeldOf and HoldGamesOf undo this layout and must change with
// it.
std::size_t HiddenIndex(HeldBonusFlag held, int games) {
    if (held == HeldBonusFlag::None) return 0;
    const auto counted = static_cast<std::size_t>(std::clamp(games, 1, kCountedHoldGames));
    return (held == HeldBonusFlag::Big ? 0 : kCountedHoldGames) + counted;
}

HeldBonusFlag HeldOf(std::size_t hidden) {
    return hidden == 0                   ? HeldBonusFlag::None
           : hidden <= kCountedHoldGames ? HeldBonusFlag::Big
                                         : HeldBonusFlag::Reg;
}

// Taking off 1 before the remainder lines both flags up: with a cap of N, states 1 and N + 1 both
// give 1, and N and 2N both give N.
int HoldGamesOf(std::size_t hidden) {
    return hidden == 0 ? 0 : static_cast<int>((hidden - 1) % kCountedHoldGames) + 1;
}

std::string_view SmallWinName(SmallWin win) {
    constexpr std::array<std::string_view, kSmallWinCount> kNames = {"bell", "melon", "plum", "cherry",
                                                                     "replay"};
    return kNames[static_cast<std::size_t>(win)];
}

// Cherry is read from its payment, the others from bits of the line symbols. One sighting can show
// several wins.
bool Shows(const Sighting& sighting, SmallWin win) {
    switch (win) {
        case SmallWin::Bell:
            return (sighting.lineSymbols >> 4) & 1;
        case SmallWin::Melon:
            return (sighting.lineSymbols >> 5) & 1;
        case SmallWin::Plum:
            return (sighting.lineSymbols >> 6) & 1;
        case SmallWin::Cherry:
            return sighting.cherryPaid;
        case SmallWin::Replay:
            return (sighting.lineSymbols >> 3) & 1;
    }
    return false;
}

const char* SightingCountsError(const SightingCounts& counts) {
    if (const char* error = BonusCountsError(counts.bonuses)) return error;
    for (std::int64_t n : counts.smallWins) {
        if (n < 0) return "counts must not be negative";
        if (n > counts.bonuses.games) return "more small wins of one kind than games";
    }
    return nullptr;
}

// Weights the sighting chances of each hidden state by how often that state occurs, since a held
// flag can change what lines up. A sighting with two wins counts for both.
const SmallWinOddsTable& SmallWinOdds(TimingModel model) {
    const auto build = [](TimingModel m) {
        const SightingSteps& steps = SightingStepsFor(m);
        SmallWinOddsTable table{};
        for (std::size_t s = 0; s < kSettingCount; ++s) {
            // The hidden state's long-run share over normal games: a row of its chain's matrix raised to the
            // power 2^64 by squaring (rows kept summing to one), which leaves every row at the stationary
            // distribution.
            using Matrix = std::array<std::array<double, kHiddenStates>, kHiddenStates>;
            Matrix move{};
            for (std::size_t h = 0; h < kHiddenStates; ++h)
                for (int key = 0; key < kSightingKeys; ++key)
                    for (std::size_t after = 0; after < kHiddenStates; ++after)
                        move[h][after] += steps.step[s][h][static_cast<std::size_t>(key)][after];
            for (int round = 0; round < 64; ++round) {
                Matrix square{};
                for (std::size_t a = 0; a < kHiddenStates; ++a)
                    for (std::size_t b = 0; b < kHiddenStates; ++b)
                        for (std::size_t c = 0; c < kHiddenStates; ++c)
                            square[a][c] += move[a][b] * move[b][c];
                for (auto& row : square) {  // rows sum to one: rounding must not grow over the squarings
                    double total = 0;
                    for (double x : row) total += x;
                    for (double& x : row) x /= total;
                }
                move = square;
            }
            const std::array<double, kHiddenStates> share = move[0];
            for (std::size_t h = 0; h < kHiddenStates; ++h) {
                for (int key = 0; key < kSightingKeys; ++key) {
                    double p = 0;
                    for (double x : steps.step[s][h][static_cast<std::size_t>(key)]) p += x;
                    for (SmallWin win : kSmallWins)
                        if (Shows(Sighting::FromKey(static_cast<std::uint8_t>(key)), win))
                            table[s][static_cast<std::size_t>(win)] += share[h] * p;
                }
            }
        }
        return table;
    };
    if (model == TimingModel::AutoPlay) {
        static const SmallWinOddsTable autoPlay = build(TimingModel::AutoPlay);
        return autoPlay;
    }
    static const SmallWinOddsTable randomTiming = build(TimingModel::RandomTiming);
    return randomTiming;
}

EvidenceFilter::EvidenceFilter(TimingModel model)
    : EvidenceFilter(SightingStepsFor(model), OddsFor(model), model) {}

// Only pointers to the two tables are kept, so both must outlive the filter.
EvidenceFilter::EvidenceFilter(const SightingSteps& steps, const SettingOddsTable& odds, TimingModel model)
    : steps_(&steps), odds_(&odds), model_(model) {
    // All weight starts on state 0, no flag held; the other states are set to 0.
    for (auto& h : hidden_) h = {1};
}

// Games must come in playing order, as each starts from the weights the last one left. `next`
// holds the chance of the sighting jointly with each following state, and `total` is their sum. If
// no flag is certain and the sighting leads to no flag with 0.15 and to Big with 0.05, total is
// 0.2, the log-likelihood gains ln 0.2 = -1.609, and the weights become 0.75 and 0.25.
void EvidenceFilter::Observe(const Sighting& game) {
    const SightingSteps& steps = *steps_;
    const std::size_t key = game.Key();
    std::array<std::array<double, kHiddenStates>, kSettingCount> next{};
    std::array<double, kSettingCount> total{};
    bool possible = false;
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        for (std::size_t h = 0; h < kHiddenStates; ++h) {
            if (hidden_[s][h] == 0) continue;
            for (std::size_t after = 0; after < kHiddenStates; ++after)
                next[s][after] += hidden_[s][h] * steps.step[s][h][key][after];
        }
        for (double x : next[s]) total[s] += x;
        possible = possible || total[s] > 0;
    }
    ++games_;
    // A sighting no setting allows (only a measured table can miss one) tells nothing: the flag stays.
    if (!possible) return;
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        if (total[s] == 0) {
            // This is final, as adding finite logarithms later leaves it at minus infinity. The
            // weights stay as they were, because dividing them by 0 would give NaN.
            logLikelihood_[s] = -INFINITY;
            continue;
        }
        logLikelihood_[s] += std::log(total[s]);
        // Dividing by the total makes the weights sum to one again, so they cannot shrink to 0
        // over many games.
        for (std::size_t after = 0; after < kHiddenStates; ++after)
            hidden_[s][after] = next[s][after] / total[s];
    }
}

SettingEstimate EvidenceFilter::Estimate() const {
    return FromLogLikelihood(*odds_, logLikelihood_);
}

// Adds up the hold counts of each flag, with columns in the order None, Big, Reg. Each row assumes
// its setting and is not weighted by how likely that setting is.
std::array<std::array<double, 3>, kSettingCount> EvidenceFilter::HeldFlag() const {
    std::array<std::array<double, 3>, kSettingCount> held{};
    for (std::size_t s = 0; s < kSettingCount; ++s)
        for (std::size_t h = 0; h < kHiddenStates; ++h)
            held[s][static_cast<std::size_t>(HeldOf(h))] += hidden_[s][h];
    return held;
}

SettingEstimate EstimateFromSightings(TimingModel model, std::span<const Sighting> games) {
    EvidenceFilter filter(model);
    for (const Sighting& game : games) filter.Observe(game);
    return filter.Estimate();
}

// Totals lose the order of the games, so the bonuses and each kind of small win are treated as
// independent. Counting factors that are equal for all settings are left out, as they cancel when
// normalised.
SettingEstimate EstimateFromCounts(TimingModel model, const SightingCounts& counts) {
    if (const char* error = SightingCountsError(counts)) throw std::invalid_argument(error);
    const SettingOddsTable& bonus = OddsFor(model);
    const SmallWinOddsTable& wins = SmallWinOdds(model);
    const auto games = static_cast<double>(counts.bonuses.games);
    const auto big = static_cast<double>(counts.bonuses.big);
    const auto reg = static_cast<double>(counts.bonuses.reg);
    std::array<double, kSettingCount> logLikelihood{};
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        const SettingOdds& o = bonus[s];
        // A game counts as BIG, REG or neither: 1000 games with 3 BIG and 2 REG leave 995 for the
        // last term. log1p keeps precision when the odds are small.
        double l = big * std::log(o.big) + reg * std::log(o.reg) +
                   (games - big - reg) * std::log1p(-(o.big + o.reg));
        for (std::size_t w = 0; w < kSmallWinCount; ++w) {
            const auto n = static_cast<double>(counts.smallWins[w]);
            l += n * std::log(wins[s][w]) + (games - n) * std::log1p(-wins[s][w]);
        }
        logLikelihood[s] = l;
    }
    return FromLogLikelihood(bonus, logLikelihood);
}

}  // namespace vellora::analysis
