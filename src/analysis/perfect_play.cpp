// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/perfect_play.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "machine/tables.h"

namespace vellora::analysis {

namespace {

constexpr int kIterationLimit = 100;
// A strategy replaces the one in force only when it is better by more than this share of the values'
// spread, so that rounding never makes the iteration switch between equals.
constexpr double kImprovement = 1e-10;

// BestPlay of one kind of game, remembered by the values up to shift and scale: many states ask the same.
class BestPlayCache {
  public:
    explicit BestPlayCache(const OutcomeTables& tables) : tables_(tables) {}

    // The best strategy's class chances for `value`; false when every class is worth the same.
    bool Best(int kind, const std::vector<double>& value, std::vector<double>& distribution) {
        const auto [lo, hi] = std::minmax_element(value.begin(), value.end());
        if (*hi == *lo) return false;
        std::vector<double> key(value.size());
        for (std::size_t c = 0; c < value.size(); ++c) key[c] = (value[c] - *lo) / (*hi - *lo);
        auto [it, fresh] = cache_.try_emplace({kind, key});
        if (fresh) tables_.Game(kind).BestPlay(key, &it->second);
        distribution = it->second;
        return true;
    }

  private:
    const OutcomeTables& tables_;
    std::map<std::pair<int, std::vector<double>>, std::vector<double>> cache_;
};

double Dot(const std::vector<double>& a, const std::vector<double>& b) {
    double s = 0;
    for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}

}  // namespace

PerfectPlay SolvePerfectPlay(const BonusChain& chain, const std::vector<double>& lotteryOdds,
                             std::vector<double> start) {
    PerfectPlay result;
    result.classOdds = std::move(start);
    BestPlayCache cache(chain.tables());

    std::vector<double> prob(chain.EdgeCount()), reward(chain.EdgeCount());
    std::vector<double> value, current, best;
    for (;;) {
        if (++result.iterations > kIterationLimit) throw std::runtime_error("perfect play does not settle");
        for (std::size_t e = 0; e < prob.size(); ++e) prob[e] = lotteryOdds[e] * result.classOdds[e];
        const ChainSolution solution = SolveChain(chain, prob);

        // Dinkelbach: the rate of the policy in force prices a coin bet; its gain is then zero.
        double in = 0, out = 0;
        for (int i = 0; i < chain.StateCount(); ++i) {
            for (const BonusChain::Slot& slot : chain.Slots(i)) {
                for (int c = 0; c < chain.EdgeCountOf(slot); ++c) {
                    const std::size_t e = slot.firstEdge + static_cast<std::size_t>(c);
                    in += solution.stationary[static_cast<std::size_t>(i)] * prob[e] * chain.CoinsIn(i);
                    out += solution.stationary[static_cast<std::size_t>(i)] * prob[e] * chain.EdgeAt(e).out;
                }
            }
        }
        const double rate = out / in;
        for (int i = 0; i < chain.StateCount(); ++i) {
            for (const BonusChain::Slot& slot : chain.Slots(i)) {
                for (int c = 0; c < chain.EdgeCountOf(slot); ++c) {
                    const std::size_t e = slot.firstEdge + static_cast<std::size_t>(c);
                    reward[e] = chain.EdgeAt(e).out - rate * chain.CoinsIn(i);
                }
            }
        }
        const std::vector<double> h = RelativeValues(chain, prob, reward, out - rate * in, solution);

        // Improvement: in every state and flag set, the strategy best for coins now plus value after.
        bool changed = false;
        for (int i = 0; i < chain.StateCount(); ++i) {
            for (const BonusChain::Slot& slot : chain.Slots(i)) {
                const int n = chain.EdgeCountOf(slot);
                if (n < 2) continue;
                value.assign(static_cast<std::size_t>(n), 0.0);
                current.assign(static_cast<std::size_t>(n), 0.0);
                const double base = h[chain.EdgeAt(slot.firstEdge).to];
                for (int c = 0; c < n; ++c) {
                    const std::size_t e = slot.firstEdge + static_cast<std::size_t>(c);
                    const BonusChain::Edge& edge = chain.EdgeAt(e);
                    value[static_cast<std::size_t>(c)] = edge.out + (h[edge.to] - base);
                    current[static_cast<std::size_t>(c)] = result.classOdds[e];
                }
                if (!cache.Best(slot.kind, value, best)) continue;
                const auto [lo, hi] = std::minmax_element(value.begin(), value.end());
                if (Dot(best, value) <= Dot(current, value) + kImprovement * (*hi - *lo)) continue;
                for (int c = 0; c < n; ++c)
                    result.classOdds[slot.firstEdge + static_cast<std::size_t>(c)] =
                        best[static_cast<std::size_t>(c)];
                changed = true;
            }
        }
        if (!changed) return result;
    }
}

}  // namespace vellora::analysis
