// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/game_outcomes.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "machine/line_judgement.h"
#include "machine/stop_control.h"
#include "machine/tables.h"
#include "machine/window_readout.h"

namespace vellora::analysis {

namespace {

// Works out a whole game for one GameKind by asking the stop controls for slide odds, first with
// all reels turning, then with one standing, then with two. The constructor carries the chance of
// each stop forward through these three stages, so their order is fixed, and ClassOf numbers the
// outcome classes as final windows first turn up. This leaves the slide tables, the distinct
// last-press options and the random-timing sums. BestPlay then works through the tables from the
// last press back to the first, given one value per class.
constexpr int kPositions = kStripLength;
// Marks a reel that has not stopped yet, so it must stay outside the positions 0..20.
constexpr int kTurning = -1;

// A row's place here is also its index in randomTiming_ and in the constructor's reach and timing
// arrays.
constexpr std::array<ReelOrder, 6> kOrders = {
    {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};

// The other two reels of `reel`, in increasing order.
constexpr std::array<std::array<int, 2>, 3> kOthers = {{{1, 2}, {0, 2}, {0, 1}}};

// A slide moves the stop to a lower position, wrapping round the strip: press 2 with slide 4 gives
// (2 - 4 + 21) % 21 = 19. Adding the strip length once is enough because slides are at most 4.
int StopAfter(int press, int slide) {
    return (press - slide + kPositions) % kPositions;
}

// The place of a second-stop entry in a table laid out [first reel][its stop][which other reel][press].
std::size_t SecondIndex(int firstReel, int firstStop, int other, int press) {
    // `other` is the 0 or 1 place in kOthers[firstReel], not a reel number. For first reel 1 at
    // stop 3, other 1 and press 5 the index is ((21 + 3) * 2 + 1) * 21 + 5 = 1034.
    const int index = ((firstReel * kPositions + firstStop) * 2 + other) * kPositions + press;
    return static_cast<std::size_t>(index);
}

std::int32_t OffsetOf(int position) {
    return kSymbolHeight * (position + 1);
}

MachineState BaseState(const GameKind& kind) {
    MachineState s;
    s.flags = kind.flags;
    s.inBigGame = kind.mode == GameMode::BigGeneral;
    s.inJac = kind.mode == GameMode::Jac;
    return s;
}

// The plan of `reel` pressed at `press` with the other reels standing at `stops` (or turning).
std::array<double, 5> PlanOdds(const MachineState& base, const std::array<int, 3>& stops, int reel,
                               int press) {
    MachineState s = base;
    for (int r = 0; r < kReelCount; ++r) {
        const bool standing = r != reel && stops[static_cast<std::size_t>(r)] != kTurning;
        s.reelStopped[static_cast<std::size_t>(r)] = standing;
        // A reel still turning gets position 0 as a placeholder, and reelStopped tells the stop
        // control that it is not standing.
        const int at = r == reel ? press : standing ? stops[static_cast<std::size_t>(r)] : 0;
        s.reelOffset[static_cast<std::size_t>(r)] = OffsetOf(at);
    }
    // The window is read only once all three offsets are set, and before either plan below.
    ReadWindow(s);
    if (s.inJac) {
        // In a JAC game the plan is one definite slip, so it becomes a distribution with all its
        // weight on that slide; the slip indexes p and so must be 0..4.
        PlanJacStop(s, ReelAt(reel));
        std::array<double, 5> p{};
        p[static_cast<std::size_t>(s.stopSlip[static_cast<std::size_t>(reel)])] = 1;
        return p;
    }
    return SlideProbabilities(s, ReelAt(reel));
}

}  // namespace

int GameOutcomes::OrderIndex(const ReelOrder& order) {
    for (std::size_t i = 0; i < kOrders.size(); ++i)
        if (kOrders[i] == order) return static_cast<int>(i);
    // Reached when the array is not a permutation of 0, 1, 2, for example when a reel is repeated.
    throw std::invalid_argument("not an order of the three reels");
}

int GameOutcomes::ClassOf(const std::array<int, 3>& stops) {
    // Reads the stops as a three-digit number in base 21, so stops 1, 2, 3 give 441 + 42 + 3 =
    // 486. Each window is judged once and then answered from classOf_.
    const int code = 441 * stops[0] + 21 * stops[1] + stops[2];
    const auto index = static_cast<std::size_t>(code);
    if (classOf_[index] != 0xFF) return classOf_[index];

    MachineState s = BaseState(kind_);
    for (int r = 0; r < kReelCount; ++r)
        s.reelOffset[static_cast<std::size_t>(r)] = OffsetOf(stops[static_cast<std::size_t>(r)]);
    ReadWindow(s);
    OutcomeClass c;
    // The fields of the other mode keep their defaults, so they never separate two classes within
    // one kind of game.
    if (kind_.mode == GameMode::Jac) {
        c.jacWin = IsJacWin(s);
    } else {
        const LineJudgement j = JudgeLines(s);
        c.lineSymbols = j.lineSymbols;
        c.linePayout = j.payout;
        c.singlePaid = j.singlePaid;
    }
    int found = -1;
    for (std::size_t i = 0; i < classes_.size() && found < 0; ++i) {
        const OutcomeClass& o = classes_[i];
        // Only the effects are compared; stops is left out because it is merely the first window
        // met with those effects.
        if (o.lineSymbols == c.lineSymbols && o.linePayout == c.linePayout && o.singlePaid == c.singlePaid &&
            o.jacWin == c.jacWin)
            found = static_cast<int>(i);
    }
    if (found < 0) {
        // Indices must stay at 0xFE or below, since 0xFF in classOf_ means the window has not been
        // judged.
        if (classes_.size() >= 0xFF) throw std::logic_error("too many outcome classes");
        c.stops = stops;
        classes_.push_back(c);
        found = static_cast<int>(classes_.size()) - 1;
    }
    classOf_[index] = static_cast<std::uint8_t>(found);
    return found;
}

GameOutcomes::GameOutcomes(GameKind kind) : kind_(kind), classOf_(21 * 21 * 21, 0xFF) {
    const MachineState base = BaseState(kind);

    // The first stop, and the chance that random timing leaves a first reel at each position.
    std::array<std::array<double, kPositions>, 3> firstReach{};
    for (int r = 0; r < kReelCount; ++r) {
        for (int p = 0; p < kPositions; ++p) {
            const auto odds = PlanOdds(base, {kTurning, kTurning, kTurning}, r, p);
            first_[r][p] = odds;
            // Each press has weight 1/21 and spreads it over its slides; different presses can
            // land on the same stop, hence the sum.
            for (int l = 0; l < 5; ++l) firstReach[r][StopAfter(p, l)] += odds[l] / kPositions;
        }
    }

    // The second stop, after each first reel at each position.
    second_.assign(3 * 21 * 2 * 21, SlideOdds{});
    // These chances are conditional on the first reel already standing at its stop; they are
    // multiplied by firstReach further down.
    std::vector<double> secondReach(3 * 21 * 2 * 21, 0.0);  // [first][its stop][which other][stop]
    for (int r1 = 0; r1 < kReelCount; ++r1) {
        for (int s1 = 0; s1 < kPositions; ++s1) {
            std::array<int, 3> stops = {kTurning, kTurning, kTurning};
            stops[r1] = s1;
            for (int k = 0; k < 2; ++k) {
                const int r2 = kOthers[r1][k];
                for (int p = 0; p < kPositions; ++p) {
                    const std::size_t at = SecondIndex(r1, s1, k, p);
                    second_[at] = PlanOdds(base, stops, r2, p);
                    for (int l = 0; l < 5; ++l)
                        secondReach[SecondIndex(r1, s1, k, StopAfter(p, l))] += second_[at][l] / kPositions;
                }
            }
        }
    }

    // The last stop: for every pair of standing reels, the distinct class distributions of its presses;
    // random timing weighs each press by the chance of reaching that pair in each order.
    std::array<std::vector<double>, 6> timing;
    // The extra entry closes the range of the last key, so a key's options always run from its own
    // entry to the next.
    lastOptionsBegin_.assign(3 * 21 * 21 + 1, 0);
    std::vector<std::pair<std::uint32_t, double>> dist;
    for (int r3 = 0; r3 < kReelCount; ++r3) {
        const int a = kOthers[r3][0];
        const int b = kOthers[r3][1];
        for (int sa = 0; sa < kPositions; ++sa) {
            for (int sb = 0; sb < kPositions; ++sb) {
                const int key = LastKey(r3, sa, sb);
                // Keys are visited in increasing order (a is the lower reel, b the higher), and
                // the start is noted before any option is added, so each key owns one contiguous
                // range.
                lastOptionsBegin_[static_cast<std::size_t>(key)] =
                    static_cast<std::uint32_t>(lastOptions_.size());
                // The chance, in each order ending with r3, of the first two reels standing at sa, sb.
                std::array<double, 6> reach{};
                for (std::size_t o = 0; o < kOrders.size(); ++o) {
                    const ReelOrder& order = kOrders[o];
                    if (order[2] != r3) continue;
                    const int r1 = order[0];
                    // For r3 = 1, a is reel 0 and b is reel 2; in the order 2, 0, 1 the first reel
                    // stands at sb and the second at sa.
                    const int s1 = r1 == a ? sa : sb;
                    const int s2 = r1 == a ? sb : sa;
                    const int k = kOthers[r1][0] == order[1] ? 0 : 1;
                    reach[o] = firstReach[r1][s1] * secondReach[SecondIndex(r1, s1, k, s2)];
                }
                std::array<int, 3> stops = {kTurning, kTurning, kTurning};
                stops[a] = sa;
                stops[b] = sb;
                for (int p = 0; p < kPositions; ++p) {
                    const auto odds = PlanOdds(base, stops, r3, p);
                    dist.clear();
                    for (int l = 0; l < 5; ++l) {
                        // Slides that cannot happen are dropped so that dist holds no zero
                        // entries, which would make equal distributions look different.
                        if (odds[l] == 0) continue;
                        std::array<int, 3> final = stops;
                        final[r3] = StopAfter(p, l);
                        const auto c = static_cast<std::uint32_t>(ClassOf(final));
                        // Slides that end in the same class are merged into one entry with their
                        // summed probability.
                        auto it = std::find_if(dist.begin(), dist.end(),
                                               [c](const auto& e) { return e.first == c; });
                        if (it == dist.end())
                            dist.emplace_back(c, odds[l]);
                        else
                            it->second += odds[l];
                    }
                    // Sorting by class puts equal distributions in the same order, which the
                    // element-by-element comparison below relies on.
                    std::sort(dist.begin(), dist.end());
                    // Random timing must be summed before duplicate presses are skipped, because a
                    // duplicate still carries its own 1/21 of the presses.
                    for (std::size_t o = 0; o < kOrders.size(); ++o) {
                        if (reach[o] == 0) continue;
                        auto& t = timing[o];
                        for (const auto& [c, q] : dist) {
                            // More classes may still be found later, so the sums grow on demand
                            // and are padded to the full class count at the end.
                            if (t.size() <= c) t.resize(c + 1, 0.0);
                            t[c] += reach[o] * q / kPositions;
                        }
                    }
                    // Keep the press only when no earlier press of this pair gives the same distribution.
                    bool seen = false;
                    for (std::size_t i = lastOptionsBegin_[static_cast<std::size_t>(key)];
                         i < lastOptions_.size() && !seen; ++i) {
                        const Option& opt = lastOptions_[i];
                        // Probabilities are compared exactly; two that differ only by rounding are
                        // both kept, which costs space but does not change the best value.
                        seen = opt.count == dist.size() &&
                               std::equal(dist.begin(), dist.end(), optionEntries_.begin() + opt.first);
                    }
                    if (seen) continue;
                    // The option's first index is taken before its entries are appended.
                    lastOptions_.push_back({static_cast<std::uint32_t>(optionEntries_.size()),
                                            static_cast<std::uint32_t>(dist.size())});
                    optionEntries_.insert(optionEntries_.end(), dist.begin(), dist.end());
                }
            }
        }
    }
    lastOptionsBegin_.back() = static_cast<std::uint32_t>(lastOptions_.size());
    for (std::size_t o = 0; o < kOrders.size(); ++o) {
        randomTiming_[o] = timing[o];
        // A class seen only from pairs that an order cannot reach gets probability 0 there, so all
        // six vectors match classes().
        randomTiming_[o].resize(classes_.size(), 0.0);
    }
}

const std::vector<double>& GameOutcomes::RandomTiming(const ReelOrder& order) const {
    return randomTiming_[static_cast<std::size_t>(OrderIndex(order))];
}

double GameOutcomes::BestPlay(std::span<const double> value, std::vector<double>* distribution) const {
    if (value.size() != classes_.size()) throw std::invalid_argument("one value per outcome class");
    // Starting from minus infinity lets a choice win even when all its values are negative.
    constexpr double kNone = -std::numeric_limits<double>::infinity();

    // The last press, for every pair of standing reels.
    std::vector<double> lastValue(3 * 21 * 21, kNone);
    std::vector<std::uint32_t> lastChoice(3 * 21 * 21, 0);
    for (std::size_t key = 0; key + 1 < lastOptionsBegin_.size(); ++key) {
        for (std::uint32_t i = lastOptionsBegin_[key]; i < lastOptionsBegin_[key + 1]; ++i) {
            const Option& opt = lastOptions_[i];
            double v = 0;
            for (std::uint32_t e = opt.first; e < opt.first + opt.count; ++e)
                v += optionEntries_[e].second * value[optionEntries_[e].first];
            // The strict comparison keeps the earliest option on a tie, here and in the two stages
            // below.
            if (v > lastValue[key]) {
                lastValue[key] = v;
                lastChoice[key] = i;
            }
        }
    }
    const auto lastKeyAfter = [](int r1, int s1, int r2, int s2) {
        // The reel numbers sum to 3, which gives the remaining reel. LastKey wants the lower
        // reel's stop first, so with r1 = 2 and r2 = 0 the stops are swapped.
        const int r3 = 3 - r1 - r2;
        return r1 < r2 ? LastKey(r3, s1, s2) : LastKey(r3, s2, s1);
    };

    // The second reel and its press, after each first stop.
    std::array<std::array<double, 21>, 3> secondValue{};
    std::array<std::array<std::pair<int, int>, 21>, 3> secondChoice{};
    for (int r1 = 0; r1 < kReelCount; ++r1) {
        for (int s1 = 0; s1 < kPositions; ++s1) {
            double best = kNone;
            for (int k = 0; k < 2; ++k) {
                const int r2 = kOthers[r1][k];
                for (int p = 0; p < kPositions; ++p) {
                    // The player sees where the second reel lands before the last press, so each
                    // slide is weighed with the best last value for that exact pair.
                    const SlideOdds& odds = second_[SecondIndex(r1, s1, k, p)];
                    double v = 0;
                    for (int l = 0; l < 5; ++l)
                        if (odds[l] != 0)
                            v += odds[l] * lastValue[static_cast<std::size_t>(
                                               lastKeyAfter(r1, s1, r2, StopAfter(p, l)))];
                    if (v > best) {
                        best = v;
                        // Stores the place in kOthers and the press, not the reel number; the
                        // replay below converts it back.
                        secondChoice[r1][s1] = {k, p};
                    }
                }
            }
            secondValue[r1][s1] = best;
        }
    }

    // The first reel and its press.
    double best = kNone;
    std::pair<int, int> firstChoice{0, 0};
    // Nothing is standing yet, so one reel and press are chosen for the whole game, and best ends
    // as the expected value of optimal play.
    for (int r1 = 0; r1 < kReelCount; ++r1) {
        for (int p = 0; p < kPositions; ++p) {
            double v = 0;
            for (int l = 0; l < 5; ++l)
                if (first_[r1][p][l] != 0) v += first_[r1][p][l] * secondValue[r1][StopAfter(p, l)];
            if (v > best) {
                best = v;
                firstChoice = {r1, p};
            }
        }
    }

    if (distribution) {
        distribution->assign(classes_.size(), 0.0);
        // Replays the stored choices forwards, multiplying slide odds along each path; the later
        // choices depend on where the earlier reels actually stopped.
        const auto [r1, p1] = firstChoice;
        for (int l1 = 0; l1 < 5; ++l1) {
            const double w1 = first_[r1][p1][l1];
            if (w1 == 0) continue;
            const int s1 = StopAfter(p1, l1);
            const auto [k, p2] = secondChoice[r1][s1];
            const int r2 = kOthers[r1][k];
            const SlideOdds& odds = second_[SecondIndex(r1, s1, k, p2)];
            for (int l2 = 0; l2 < 5; ++l2) {
                if (odds[l2] == 0) continue;
                const int key = lastKeyAfter(r1, s1, r2, StopAfter(p2, l2));
                const Option& opt = lastOptions_[lastChoice[static_cast<std::size_t>(key)]];
                for (std::uint32_t e = opt.first; e < opt.first + opt.count; ++e)
                    (*distribution)[optionEntries_[e].first] += w1 * odds[l2] * optionEntries_[e].second;
            }
        }
    }
    return best;
}

}  // namespace vellora::analysis
