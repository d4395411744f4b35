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

constexpr std::uint8_t kBonusLines = 0x03;  // BIG or REG lined up: the bonus starts

std::size_t HeldIndex(HeldBonusFlag held) {
    return static_cast<std::size_t>(held);
}

// Random timing: every normal game of the bonus chain with its exact lottery and outcome odds, where it
// leaves the hidden flag read from the state it leads to (none once a bonus has started).
std::unique_ptr<SightingSteps> RandomTimingSteps() {
    auto steps = std::make_unique<SightingSteps>();
    const BonusChain& chain = SharedBonusChain();
    for (int setting = 1; setting <= kSettingCount; ++setting) {
        const std::vector<double> lottery = EdgeLotteryOdds(chain, setting);
        auto& bySetting = steps->step[static_cast<std::size_t>(setting - 1)];
        for (int i : chain.NormalStates()) {
            const BonusState& from = chain.State(i);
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
                    bySetting[HeldIndex(from.held)][seen.Key()][HeldIndex(after)] += p;
                }
            }
        }
    }
    return steps;
}

// Auto play: the exact lottery, and what lines up given the flags as measured; a bonus flag that did not
// line up stays held.
std::unique_ptr<SightingSteps> AutoPlaySteps() {
    std::map<std::uint8_t, std::map<std::uint8_t, double>> byFlags;  // flag bits -> key -> chance
    {
        std::map<std::uint8_t, double> totals;
        for (const MeasuredSighting& m : AutoPlaySightings()) totals[m.flags] += m.count;
        for (const MeasuredSighting& m : AutoPlaySightings())
            byFlags[m.flags][m.key] += m.count / totals[m.flags];
    }
    auto steps = std::make_unique<SightingSteps>();
    constexpr std::array<std::pair<LotteryMode, HeldBonusFlag>, 3> kModes = {{
        {LotteryMode::Normal, HeldBonusFlag::None},
        {LotteryMode::NormalBigHeld, HeldBonusFlag::Big},
        {LotteryMode::NormalRegHeld, HeldBonusFlag::Reg},
    }};
    for (int setting = 1; setting <= kSettingCount; ++setting) {
        auto& bySetting = steps->step[static_cast<std::size_t>(setting - 1)];
        for (const auto& [mode, held] : kModes) {
            for (const FlagSetOdds& odds : LotteryOdds(mode, setting)) {
                const auto found = byFlags.find(odds.flags.bits());
                if (found == byFlags.end()) throw std::logic_error("no auto-play sightings for a flag set");
                for (const auto& [key, q] : found->second) {
                    const HeldBonusFlag after = (key & kBonusLines) != 0            ? HeldBonusFlag::None
                                                : odds.flags.Has(InternalFlag::Big) ? HeldBonusFlag::Big
                                                : odds.flags.Has(InternalFlag::Reg) ? HeldBonusFlag::Reg
                                                                                    : HeldBonusFlag::None;
                    bySetting[HeldIndex(held)][key][HeldIndex(after)] += odds.probability * q;
                }
            }
        }
    }
    return steps;
}

}  // namespace

const SightingSteps& SightingStepsFor(TimingModel model) {
    if (model == TimingModel::AutoPlay) {
        static const std::unique_ptr<SightingSteps> autoPlay = AutoPlaySteps();
        return *autoPlay;
    }
    static const std::unique_ptr<SightingSteps> randomTiming = RandomTimingSteps();
    return *randomTiming;
}

namespace {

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

std::string_view SmallWinName(SmallWin win) {
    constexpr std::array<std::string_view, kSmallWinCount> kNames = {"bell", "melon", "plum", "cherry",
                                                                     "replay"};
    return kNames[static_cast<std::size_t>(win)];
}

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

const SmallWinOddsTable& SmallWinOdds(TimingModel model) {
    const auto build = [](TimingModel m) {
        const SightingSteps& steps = SightingStepsFor(m);
        SmallWinOddsTable table{};
        for (std::size_t s = 0; s < kSettingCount; ++s) {
            // The hidden flag's long-run share over normal games: a row of its chain's matrix raised to the
            // power 2^64 by squaring (rows kept summing to one), which leaves every row at the stationary
            // distribution.
            std::array<std::array<double, 3>, 3> move{};
            for (std::size_t h = 0; h < 3; ++h)
                for (int key = 0; key < kSightingKeys; ++key)
                    for (std::size_t after = 0; after < 3; ++after)
                        move[h][after] += steps.step[s][h][static_cast<std::size_t>(key)][after];
            for (int round = 0; round < 64; ++round) {
                std::array<std::array<double, 3>, 3> square{};
                for (std::size_t a = 0; a < 3; ++a)
                    for (std::size_t b = 0; b < 3; ++b)
                        for (std::size_t c = 0; c < 3; ++c) square[a][c] += move[a][b] * move[b][c];
                for (auto& row : square) {  // rows sum to one: rounding must not grow over the squarings
                    const double total = row[0] + row[1] + row[2];
                    for (double& x : row) x /= total;
                }
                move = square;
            }
            const std::array<double, 3> share = move[0];
            for (std::size_t h = 0; h < 3; ++h) {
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

EvidenceFilter::EvidenceFilter(const SightingSteps& steps, const SettingOddsTable& odds, TimingModel model)
    : steps_(&steps), odds_(&odds), model_(model) {
    for (auto& h : held_) h = {1, 0, 0};
}

void EvidenceFilter::Observe(const Sighting& game) {
    const SightingSteps& steps = *steps_;
    const std::size_t key = game.Key();
    std::array<std::array<double, 3>, kSettingCount> next{};
    std::array<double, kSettingCount> total{};
    bool possible = false;
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        for (std::size_t h = 0; h < 3; ++h)
            for (std::size_t after = 0; after < 3; ++after)
                next[s][after] += held_[s][h] * steps.step[s][h][key][after];
        total[s] = next[s][0] + next[s][1] + next[s][2];
        possible = possible || total[s] > 0;
    }
    ++games_;
    // A sighting no setting allows (only a measured table can miss one) tells nothing: the flag stays.
    if (!possible) return;
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        if (total[s] == 0) {
            logLikelihood_[s] = -INFINITY;
            continue;
        }
        logLikelihood_[s] += std::log(total[s]);
        for (std::size_t after = 0; after < 3; ++after) held_[s][after] = next[s][after] / total[s];
    }
}

SettingEstimate EvidenceFilter::Estimate() const {
    return FromLogLikelihood(*odds_, logLikelihood_);
}

std::array<std::array<double, 3>, kSettingCount> EvidenceFilter::HeldFlag() const {
    return held_;
}

SettingEstimate EstimateFromSightings(TimingModel model, std::span<const Sighting> games) {
    EvidenceFilter filter(model);
    for (const Sighting& game : games) filter.Observe(game);
    return filter.Estimate();
}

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
