// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/bonus_chain.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "analysis/quiet_host.h"
#include "machine/evaluation.h"
#include "machine/lever_start.h"
#include "machine/machine.h"
#include "machine/tables.h"
#include "machine/window_readout.h"

namespace vellora::analysis {

namespace {

std::uint64_t KeyOf(const BonusState& b) {
    std::uint64_t k = static_cast<std::uint64_t>(b.mode);
    for (std::uint8_t f : {static_cast<std::uint8_t>(b.held), static_cast<std::uint8_t>(b.replay),
                           static_cast<std::uint8_t>(b.inBig), b.bigGamesLeft, b.jacSetsLeft, b.jacInsLeft,
                           b.jacGamesLeft, b.jacWins})
        k = (k << 8) | f;
    return k;
}

// Bonus counters are kept as single bytes in a BonusState, so a value outside 0..255 is refused
// here instead of wrapping: 256 would otherwise become 0 and pass for another state.
std::uint8_t Small(std::int32_t v) {
    if (v < 0 || v > 255) throw std::logic_error("a bonus counter left its range");
    return static_cast<std::uint8_t>(v);
}

// Plays the end of one game on a scratch machine: the machine's own evaluation of the given window with the
// given flags, from the given bonus state, with a credit far from both ends of play.
class Evaluator {
  public:
    // The startup state is prepared once and copied into the machine by each run, which is cheaper
    // than setting it up for every edge.
    Evaluator() { SetStartupValues(start_); }

    // Loads from into the machine, lets ReadWindow and EvaluateGame do their work and reads the
    // state of the next game back into to. Two fields of from are not loaded: held, because flags
    // alone says which flags are set, and replay, because it matters only for the bet, which BetOf
    // works out. The returned edge carries the paid coins; its target is a placeholder that the
    // constructor fills in once the new state has a number.
    BonusChain::Edge Run(const BonusState& from, FlagSet flags, const std::array<int, 3>& stops,
                         BonusState& to) {
        MachineState& s = m_.state;
        // The whole state is overwritten first, so flags, counters and the window of the previous
        // run cannot reach this one. Everything set below must therefore come after this copy.
        s = start_;
        PlayerRecord& p = m_.player();
        p.coins = 50000;
        p.totalGames = 0;
        p.gamesSinceBonus = 0;
        p.bigCount = p.regCount = 0;
        p.sound = false;
        p.speed = 0;
        p.dot = 10;
        s.gameReady = false;
        s.gameRunning = true;
        s.inBig = from.inBig;
        s.inBigGame = from.mode == GameMode::BigGeneral;
        s.inJac = from.mode == GameMode::Jac;
        s.bigGamesLeft = from.bigGamesLeft;
        s.jacSetsLeft = from.jacSetsLeft;
        s.jacInsLeft = from.jacInsLeft;
        s.jacGamesLeft = from.jacGamesLeft;
        s.jacWins = from.jacWins;
        s.flags = flags;
        // A stop is a strip position counted from 0, while the reel offset is one symbol further
        // on: stop 0 stands at one symbol height, stop 20 at 21. The offsets must be in place
        // before ReadWindow, which reads the window out of them.
        for (int r = 0; r < kReelCount; ++r)
            s.reelOffset[static_cast<std::size_t>(r)] =
                kSymbolHeight * (stops[static_cast<std::size_t>(r)] + 1);
        ReadWindow(s);
        s.replayWon = false;  // as the frame loop clears it before the evaluation

        EvaluateGame(m_, host_);

        to = BonusState{};
        // JAC is tested before the BIG general game, so a state with both marks set counts as JAC.
        to.mode = s.inJac ? GameMode::Jac : s.inBigGame ? GameMode::BigGeneral : GameMode::Normal;
        // A held flag is recorded for normal games only. If both bonus flags were set, BIG would
        // win.
        if (to.mode == GameMode::Normal) {
            to.held = s.flags.Has(InternalFlag::Big)   ? HeldBonusFlag::Big
                      : s.flags.Has(InternalFlag::Reg) ? HeldBonusFlag::Reg
                                                       : HeldBonusFlag::None;
        } else if (s.flags.HasAny(kBonusFlags)) {
            // BonusState::Lottery ignores held during a bonus, so such a flag would be lost
            // without notice; the build stops instead.
            throw std::logic_error("a bonus flag held during a bonus");
        }
        // A replay mark left after a game that leads into JAC is dropped, so that it does not
        // split one JAC state into two.
        to.replay = to.mode != GameMode::Jac && s.replayWon;
        to.inBig = s.inBig;
        // This counter alone may end below zero and is then taken as 0; a negative value in the
        // others throws in Small.
        to.bigGamesLeft = Small(std::max(0, s.bigGamesLeft));
        to.jacSetsLeft = Small(s.jacSetsLeft);
        to.jacInsLeft = Small(s.jacInsLeft);
        to.jacGamesLeft = Small(s.jacGamesLeft);
        to.jacWins = Small(s.jacWins);
        return {0, s.paidCount};
    }

  private:
    Machine m_;
    QuietHost host_;
    MachineState start_;
};

// The bet depends here on three marks only, so a fresh MachineState with just those set is enough.
// Ask before the game: replay in b means that the previous game won one.
std::int32_t BetOf(const BonusState& b) {
    MachineState s;
    s.inJac = b.mode == GameMode::Jac;
    s.inBigGame = b.mode == GameMode::BigGeneral;
    s.replayWon = b.replay;
    return BetCoins(s);
}

// Solves A x = b (n x n, row-major) by Gaussian elimination with partial pivoting.
std::vector<double> SolveLinear(std::vector<double> a, std::vector<double> b) {
    const std::size_t n = b.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::abs(a[r * n + c]) > std::abs(a[pivot * n + c])) pivot = r;
        if (a[pivot * n + c] == 0) throw std::runtime_error("the bonus chain has no single recurrent class");
        if (pivot != c) {
            for (std::size_t k = 0; k < n; ++k) std::swap(a[c * n + k], a[pivot * n + k]);
            std::swap(b[c], b[pivot]);
        }
        for (std::size_t r = 0; r < n; ++r) {
            if (r == c || a[r * n + c] == 0) continue;
            // The factor is taken before the inner loop, whose first step sets the element it is
            // computed from to zero.
            const double f = a[r * n + c] / a[c * n + c];
            for (std::size_t k = c; k < n; ++k) a[r * n + k] -= f * a[c * n + k];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) x[i] = b[i] / a[i * n + i];
    return x;
}

}  // namespace

// The held flag picks the lottery in normal games only; during a bonus the mode alone decides.
LotteryMode BonusState::Lottery() const {
    switch (mode) {
        case GameMode::BigGeneral:
            return LotteryMode::BigGeneral;
        case GameMode::Jac:
            return LotteryMode::Jac;
        default:
            switch (held) {
                case HeldBonusFlag::Big:
                    return LotteryMode::NormalBigHeld;
                case HeldBonusFlag::Reg:
                    return LotteryMode::NormalRegHeld;
                case HeldBonusFlag::None:
                    break;
            }
            return LotteryMode::Normal;
    }
}

// Finds the states reachable from the first game by playing every outcome class of every flag set
// once from each state. The layout holds no probabilities, so one chain serves every setting;
// EdgeLotteryOdds supplies the odds later.
BonusChain::BonusChain(const OutcomeTables& tables) : tables_(tables) {
    std::array<std::vector<FlagSetOdds>, kLotteryModeCount> lotteries;
    for (int m = 0; m < kLotteryModeCount; ++m)
        lotteries[static_cast<std::size_t>(m)] =
            LotteryOdds(static_cast<LotteryMode>(m), Setting::FromNumber(1));

    std::unordered_map<std::uint64_t, int> index;
    const auto add = [&](const BonusState& b) {
        // The number offered is the current size of states_, which is the index the push below
        // gives the state. For a key already present emplace changes nothing and the earlier
        // number is returned.
        const auto [it, fresh] = index.emplace(KeyOf(b), static_cast<int>(states_.size()));
        if (fresh) states_.push_back(b);
        return it->second;
    };
    add(BonusState{});  // a visit's first game

    // States are numbered as they are found; each state's slots and edges are laid out in that order.
    Evaluator evaluator;
    // The list grows while it is walked, so the size is read again on each turn and the loop ends
    // when no state leads to a new one.
    for (int i = 0; i < static_cast<int>(states_.size()); ++i) {
        // This must be a copy: add may push to states_ and move its storage while from is still in
        // use.
        const BonusState from = states_[static_cast<std::size_t>(i)];
        firstSlot_.push_back(static_cast<std::uint32_t>(slots_.size()));
        edgeBegin_.push_back(edges_.size());
        coinsIn_.push_back(BetOf(from));
        const LotteryMode lottery = from.Lottery();
        for (const FlagSetOdds& odds : lotteries[static_cast<std::size_t>(lottery)]) {
            const int kind = tables.KindOf({ModeOf(lottery), odds.flags});
            // The slot notes the edge count before its own edges are appended, which makes it the
            // index of its first edge. The edges of a slot must stay consecutive.
            slots_.push_back({odds.flags, kind, static_cast<std::uint32_t>(edges_.size())});
            for (const OutcomeClass& c : tables.Game(kind).classes()) {
                BonusState to;
                Edge e = evaluator.Run(from, odds.flags, c.stops, to);
                e.to = static_cast<std::uint32_t>(add(to));
                edges_.push_back(e);
            }
        }
    }
    // One closing entry in each list lets state i end where i + 1 begins, for the last state too.
    // With firstSlot_ at 0, 3, 5, state 0 has slots 0 to 2 and state 1 has slots 3 and 4.
    firstSlot_.push_back(static_cast<std::uint32_t>(slots_.size()));
    edgeBegin_.push_back(edges_.size());

    // Bonus states keep -1, which is how the code below and the solvers tell them from normal
    // ones. This has to be filled before the depth-first walk, which calls NormalIndex.
    normalIndex_.assign(states_.size(), -1);
    for (int i = 0; i < StateCount(); ++i) {
        if (states_[static_cast<std::size_t>(i)].mode != GameMode::Normal) continue;
        normalIndex_[static_cast<std::size_t>(i)] = static_cast<int>(normal_.size());
        normal_.push_back(i);
    }

    // Depth-first order of the bonus states, reversed; a cycle other than a self-transition is a fault.
    std::vector<std::uint8_t> mark(states_.size(), 0);  // 0 new, 1 open, 2 done
    std::vector<int> post;
    for (int root = 0; root < StateCount(); ++root) {
        if (NormalIndex(root) >= 0 || mark[static_cast<std::size_t>(root)]) continue;
        std::vector<std::pair<int, std::size_t>> stack = {{root, 0}};
        mark[static_cast<std::size_t>(root)] = 1;
        while (!stack.empty()) {
            // These are references into the top of the stack, and the push below can invalidate
            // them. Hence next is advanced before the push, and neither name is used after it.
            auto& [x, next] = stack.back();
            const std::size_t begin = edgeBegin_[static_cast<std::size_t>(x)];
            const std::size_t end = edgeBegin_[static_cast<std::size_t>(x) + 1];
            if (begin + next < end) {
                const int y = static_cast<int>(edges_[begin + next].to);
                ++next;
                if (y == x || NormalIndex(y) >= 0) continue;
                // An open state is still on the stack, so reaching it again closes a loop. The
                // solvers handle each bonus state once, in order, and could not do so with a loop.
                if (mark[static_cast<std::size_t>(y)] == 1)
                    throw std::logic_error("the bonus states hold a cycle");
                if (mark[static_cast<std::size_t>(y)] == 0) {
                    mark[static_cast<std::size_t>(y)] = 1;
                    stack.push_back({y, 0});
                }
                continue;
            }
            mark[static_cast<std::size_t>(x)] = 2;
            post.push_back(x);
            stack.pop_back();
        }
    }
    // A state is finished only after all it leads to, so the reversed list puts each bonus state
    // before its bonus successors. With A to B, A to C and B to C, the states finish as C, B, A
    // and the order is A, B, C.
    bonusOrder_.assign(post.rbegin(), post.rend());
}

std::span<const BonusChain::Slot> BonusChain::Slots(int i) const {
    const auto begin = firstSlot_[static_cast<std::size_t>(i)];
    const auto end = firstSlot_[static_cast<std::size_t>(i) + 1];
    return std::span<const Slot>(slots_).subspan(begin, end - begin);
}

namespace {

// Calls f(edge index) for every edge of state i.
template <class F>
void ForEachEdge(const BonusChain& chain, int i, F&& f) {
    for (const BonusChain::Slot& slot : chain.Slots(i)) {
        const int n = chain.EdgeCountOf(slot);
        for (int c = 0; c < n; ++c) f(static_cast<std::size_t>(slot.firstEdge) + static_cast<std::size_t>(c));
    }
}

}  // namespace

// Gives each edge the chance of its flag set alone, not of the outcome within it. A slot drawn at
// 1/8 with three edges yields 1/8 three times, so the values must still be weighted by the outcome
// chances before SolveChain can use them as transition probabilities.
std::vector<double> EdgeLotteryOdds(const BonusChain& chain, Setting setting) {
    std::array<std::vector<FlagSetOdds>, kLotteryModeCount> lotteries;
    for (int m = 0; m < kLotteryModeCount; ++m)
        lotteries[static_cast<std::size_t>(m)] = LotteryOdds(static_cast<LotteryMode>(m), setting);
    std::vector<double> odds(chain.EdgeCount(), 0.0);
    for (int i = 0; i < chain.StateCount(); ++i) {
        const auto& lottery = lotteries[static_cast<std::size_t>(chain.State(i).Lottery())];
        const auto slots = chain.Slots(i);
        for (std::size_t k = 0; k < slots.size(); ++k) {
            // Slots were laid out from the lottery at setting 1 and are matched here by position,
            // so another setting must list the same flag sets in the same order.
            if (lottery[k].flags != slots[k].flags) throw std::logic_error("a lottery draws other flag sets");
            const int n = chain.EdgeCountOf(slots[k]);
            for (int c = 0; c < n; ++c)
                odds[slots[k].firstEdge + static_cast<std::size_t>(c)] = lottery[k].probability;
        }
    }
    return odds;
}

// Removes the bonus states first, solves the smaller system of normal states, then spreads the
// result back over the bonus states. The probabilities of the edges leaving one state must sum to
// 1.
ChainSolution SolveChain(const BonusChain& chain, std::span<const double> edgeProb) {
    const std::size_t nN = chain.NormalStates().size();
    const std::size_t nS = static_cast<std::size_t>(chain.StateCount());
    ChainSolution sol;
    // Row x, column j is the chance that the first normal state after bonus state x is normal
    // state j. Rows of normal states stay zero.
    sol.exits.assign(nS * nN, 0.0);

    // Where each bonus state ends, latest states first.
    for (auto it = chain.BonusOrder().rbegin(); it != chain.BonusOrder().rend(); ++it) {
        const int x = *it;
        double self = 0;
        double* out = &sol.exits[static_cast<std::size_t>(x) * nN];
        ForEachEdge(chain, x, [&](std::size_t e) {
            const double p = edgeProb[e];
            if (p == 0) return;
            const int y = static_cast<int>(chain.EdgeAt(e).to);
            if (y == x) {
                self += p;
            } else if (chain.NormalIndex(y) >= 0) {
                out[chain.NormalIndex(y)] += p;
            } else {
                // The successor's row is already final, because the loop runs the bonus order
                // backwards.
                const double* ey = &sol.exits[static_cast<std::size_t>(y) * nN];
                for (std::size_t j = 0; j < nN; ++j) out[j] += p * ey[j];
            }
        });
        if (self >= 1) throw std::runtime_error("a bonus state the chain never leaves");
        // Staying in x only delays the exit, so the other chances are scaled up. With 0.5 to stay,
        // 0.3 to one normal state and 0.2 to another, the exits are 0.6 and 0.4.
        for (std::size_t j = 0; j < nN; ++j) out[j] /= 1 - self;
    }

    // The chain seen only at normal games, and its stationary distribution.
    std::vector<double> q(nN * nN, 0.0);
    for (std::size_t a = 0; a < nN; ++a) {
        const int i = chain.NormalStates()[a];
        ForEachEdge(chain, i, [&](std::size_t e) {
            const double p = edgeProb[e];
            const int y = static_cast<int>(chain.EdgeAt(e).to);
            if (chain.NormalIndex(y) >= 0) {
                q[a * nN + static_cast<std::size_t>(chain.NormalIndex(y))] += p;
            } else {
                // A bonus is skipped over: its entry chance is shared among the normal states in
                // which it can end, so each row of q still sums to 1.
                for (std::size_t j = 0; j < nN; ++j)
                    q[a * nN + j] += p * sol.exits[static_cast<std::size_t>(y) * nN + j];
            }
        });
    }
    // The system is the transpose of q minus the identity, as the unknown mu multiplies q from the
    // left.
    std::vector<double> m(nN * nN, 0.0), rhs(nN, 0.0);
    for (std::size_t j = 0; j < nN; ++j) {
        for (std::size_t a = 0; a < nN; ++a) m[j * nN + a] = q[a * nN + j] - (a == j ? 1.0 : 0.0);
    }
    // The balance equations add up to zero, so one is redundant; the first gives way to the
    // condition that mu sums to 1. With q rows (0.9 0.1) and (0.5 0.5), what remains is 0.1 mu0 =
    // 0.5 mu1, giving 5/6 and 1/6.
    for (std::size_t a = 0; a < nN; ++a) m[a] = 1;
    rhs[0] = 1;
    const std::vector<double> mu = SolveLinear(m, rhs);

    // Expected visits to every bonus state per normal game, then all normalised to one game.
    std::vector<double> weight(nS, 0.0);
    for (std::size_t a = 0; a < nN; ++a) {
        const int i = chain.NormalStates()[a];
        weight[static_cast<std::size_t>(i)] = mu[a];
        ForEachEdge(chain, i, [&](std::size_t e) {
            const int y = static_cast<int>(chain.EdgeAt(e).to);
            if (chain.NormalIndex(y) < 0) weight[static_cast<std::size_t>(y)] += mu[a] * edgeProb[e];
        });
    }
    for (int x : chain.BonusOrder()) {
        double self = 0;
        ForEachEdge(chain, x, [&](std::size_t e) {
            if (static_cast<int>(chain.EdgeAt(e).to) == x) self += edgeProb[e];
        });
        // In forward order all inflow from earlier states has arrived by now. Repeats multiply it:
        // an inflow of 0.02 with 0.75 to stay means 0.08 visits. The first pass has already
        // refused a self chance of 1.
        const double visits = weight[static_cast<std::size_t>(x)] / (1 - self);
        weight[static_cast<std::size_t>(x)] = visits;
        ForEachEdge(chain, x, [&](std::size_t e) {
            const int y = static_cast<int>(chain.EdgeAt(e).to);
            if (y != x && chain.NormalIndex(y) < 0)
                weight[static_cast<std::size_t>(y)] += visits * edgeProb[e];
        });
    }
    // The normal weights sum to 1, so the total is the number of games per normal game. With bonus
    // visits of 0.25 it is 1.25, and normal games make up 0.8 of all.
    double total = 0;
    for (double w : weight) total += w;
    sol.stationary.resize(nS);
    for (std::size_t i = 0; i < nS; ++i) sol.stationary[i] = weight[i] / total;
    return sol;
}

// Solves h(i) = sum of p * (reward - gain + h(target)), gain being the mean reward per game. The
// solution must come from SolveChain with the same edgeProb, since its exits are reused here. Only
// differences between the returned values carry meaning.
std::vector<double> RelativeValues(const BonusChain& chain, std::span<const double> edgeProb,
                                   std::span<const double> edgeReward, double gain,
                                   const ChainSolution& solution) {
    const std::size_t nN = chain.NormalStates().size();
    const std::size_t nS = static_cast<std::size_t>(chain.StateCount());
    std::vector<double> a(nS, 0.0);  // bonus states: value until the bonus ends, the normal part aside
    for (auto it = chain.BonusOrder().rbegin(); it != chain.BonusOrder().rend(); ++it) {
        const int x = *it;
        double self = 0, sum = 0;
        ForEachEdge(chain, x, [&](std::size_t e) {
            const double p = edgeProb[e];
            if (p == 0) return;
            const int y = static_cast<int>(chain.EdgeAt(e).to);
            sum += p * (edgeReward[e] - gain);
            if (y == x) {
                self += p;
            } else if (chain.NormalIndex(y) < 0) {
                sum += p * a[static_cast<std::size_t>(y)];
            }
        });
        // Each repeat earns the same again on average: a net sum of 2 per game with 0.5 to stay
        // lasts two games and is worth 4.
        a[static_cast<std::size_t>(x)] = sum / (1 - self);
    }

    // (I - Q) h = c on the normal states, with h = 0 at the first of them.
    std::vector<double> m(nN * nN, 0.0), c(nN, 0.0);
    for (std::size_t r = 0; r < nN; ++r) {
        const int i = chain.NormalStates()[r];
        m[r * nN + r] += 1;
        ForEachEdge(chain, i, [&](std::size_t e) {
            const double p = edgeProb[e];
            const int y = static_cast<int>(chain.EdgeAt(e).to);
            c[r] += p * (edgeReward[e] - gain);
            if (chain.NormalIndex(y) >= 0) {
                m[r * nN + static_cast<std::size_t>(chain.NormalIndex(y))] -= p;
            } else {
                // A step into a bonus splits in two: the value earned inside it is known and goes
                // to the right-hand side, while the values of the normal states after it are
                // unknowns and go into the matrix.
                c[r] += p * a[static_cast<std::size_t>(y)];
                for (std::size_t j = 0; j < nN; ++j)
                    m[r * nN + j] -= p * solution.exits[static_cast<std::size_t>(y) * nN + j];
            }
        });
    }
    // The rows of I - Q sum to zero, so h is fixed only up to a constant. The first equation is
    // replaced, after the loop has filled it, by h = 0 for the first normal state.
    for (std::size_t j = 0; j < nN; ++j) m[j] = j == 0 ? 1 : 0;
    c[0] = 0;
    const std::vector<double> hN = SolveLinear(m, c);

    std::vector<double> h(nS, 0.0);
    for (int i = 0; i < static_cast<int>(nS); ++i) {
        const int ni = chain.NormalIndex(i);
        if (ni >= 0) {
            h[static_cast<std::size_t>(i)] = hN[static_cast<std::size_t>(ni)];
            continue;
        }
        // For a bonus state, the value until it ends is completed with the values of the normal
        // states it ends in, weighted by the exit chances.
        double v = a[static_cast<std::size_t>(i)];
        for (std::size_t j = 0; j < nN; ++j)
            v += solution.exits[static_cast<std::size_t>(i) * nN + j] * hN[j];
        h[static_cast<std::size_t>(i)] = v;
    }
    return h;
}

}  // namespace vellora::analysis
