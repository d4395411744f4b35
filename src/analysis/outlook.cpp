// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/outlook.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <mutex>
#include <numbers>
#include <stdexcept>

#include "analysis/fft.h"
#include "analysis/shared_chain.h"
#include "analysis/sheet.h"

namespace vellora::analysis {

namespace {

using Complex = std::complex<double>;

// A distribution of coins over a run of whole numbers: P(lowest + i) = p[i] (a part of one: the mass is
// what it is).
struct CoinRun {
    std::int64_t lowest = 0;
    std::vector<double> p;

    double Mass() const {
        double m = 0;
        for (double x : p) m += x;
        return m;
    }
    // Adds `weight` times `from` moved by `shift` coins.
    void AddShifted(const CoinRun& from, std::int64_t shift, double weight) {
        if (from.p.empty() || weight == 0) return;
        const std::int64_t low = from.lowest + shift;
        const std::int64_t high = low + static_cast<std::int64_t>(from.p.size());
        if (p.empty()) {
            lowest = low;
            p.assign(from.p.size(), 0.0);
        } else {
            if (low < lowest) {
                p.insert(p.begin(), static_cast<std::size_t>(lowest - low), 0.0);
                lowest = low;
            }
            if (high > lowest + static_cast<std::int64_t>(p.size()))
                p.resize(static_cast<std::size_t>(high - lowest), 0.0);
        }
        double* to = &p[static_cast<std::size_t>(low - lowest)];
        for (std::size_t i = 0; i < from.p.size(); ++i) to[i] += weight * from.p[i];
    }
    void AddPoint(std::int64_t coins, double weight) { AddShifted(CoinRun{0, {1.0}}, coins, weight); }
};

// Where a bonus excursion ends: the normal state, and the coins the excursion brought.
struct Excursion {
    std::vector<CoinRun> byExit;  // by normal state
};

constexpr double kNegligible = 1e-17;

}  // namespace

// The chain over normal states. A step is one normal game with the bonus it starts: from normal state a it
// ends in normal state b with coin difference d with probability
//   direct[a][b][d] + sum over entries y of via[a][y][d'] * excursion[y][b][d - d'].
struct Outlook::Kernel {
    int normalCount = 0;
    std::vector<int> normalStates;
    std::vector<int> entries;          // the bonus states a normal game leads into
    std::vector<CoinRun> excursion;    // [entry * normalCount + b]
    int stepLow = 0, stepHigh = 0;     // the coin difference of a normal game itself
    std::vector<double> direct;        // [(a * normalCount + b) * width + d - stepLow]
    std::vector<double> via;           // [(a * entries + y) * width + d - stepLow]
    std::int64_t least = 0, most = 0;  // the smallest and largest coin difference of a whole step
    std::vector<double> mass;          // [a * normalCount + b]: the chance of a step from a to b
    std::vector<double> sum;           // [a * normalCount + b]: E[difference; step from a to b]
    std::vector<double> square;        // [a * normalCount + b]: E[difference squared; step from a to b]
    // The nonzero terms of `direct` and `via`, as (entry index, coin index, chance).
    struct Term {
        std::uint32_t entry;
        std::uint32_t coins;
        double p;
    };
    std::vector<Term> directTerms, viaTerms;
    // A bound on how fast any row's sum of entry moduli of the step's characteristic matrix changes with
    // the angle: sum of chance times |coins| of the normal game itself, the excursion weighing its mass.
    double slope = 0;

    int Width() const { return stepHigh - stepLow + 1; }
};

namespace {

// Every bonus state's excursion to the normal states, latest states first (the chain's bonus order runs
// forward).
std::vector<Excursion> Excursions(const BonusChain& chain, std::span<const double> prob) {
    const std::size_t nN = chain.NormalStates().size();
    std::vector<Excursion> out(static_cast<std::size_t>(chain.StateCount()));
    for (auto it = chain.BonusOrder().rbegin(); it != chain.BonusOrder().rend(); ++it) {
        const int x = *it;
        const std::int32_t bet = chain.CoinsIn(x);
        // Edges with the same end and coins add up first: many outcome classes act alike.
        std::map<std::pair<int, std::int32_t>, double> moves;
        for (const BonusChain::Slot& slot : chain.Slots(x)) {
            const int n = chain.EdgeCountOf(slot);
            for (int c = 0; c < n; ++c) {
                const std::size_t e = slot.firstEdge + static_cast<std::size_t>(c);
                if (prob[e] == 0) continue;
                const BonusChain::Edge& edge = chain.EdgeAt(e);
                moves[{static_cast<int>(edge.to), edge.out - bet}] += prob[e];
            }
        }
        Excursion ex;
        ex.byExit.resize(nN);
        std::vector<std::pair<std::int32_t, double>> self;
        for (const auto& [key, p] : moves) {
            const auto [to, coins] = key;
            if (to == x) {
                self.emplace_back(coins, p);
            } else if (chain.NormalIndex(to) >= 0) {
                ex.byExit[static_cast<std::size_t>(chain.NormalIndex(to))].AddPoint(coins, p);
            } else {
                const Excursion& next = out[static_cast<std::size_t>(to)];
                for (std::size_t b = 0; b < nN; ++b) ex.byExit[b].AddShifted(next.byExit[b], coins, p);
            }
        }
        if (!self.empty()) {
            // Staying put repeats: the geometric series, until what is left of it is negligible.
            for (CoinRun& run : ex.byExit) {
                CoinRun term = run;
                for (int round = 0; term.Mass() > 1e-20; ++round) {
                    if (round > 100000) throw std::runtime_error("a bonus state the chain hardly leaves");
                    CoinRun next;
                    for (const auto& [coins, p] : self) next.AddShifted(term, coins, p);
                    run.AddShifted(next, 0, 1.0);
                    term = std::move(next);
                }
            }
        }
        // Every bonus ends: what the rounding of the sums left over one is taken out again.
        double total = 0;
        for (const CoinRun& run : ex.byExit) total += run.Mass();
        for (CoinRun& run : ex.byExit)
            for (double& p : run.p) p /= total;
        out[static_cast<std::size_t>(x)] = std::move(ex);
    }
    return out;
}

void Moments(const CoinRun& run, double& mass, double& sum, double& square) {
    mass = sum = square = 0;
    for (std::size_t i = 0; i < run.p.size(); ++i) {
        const double x = static_cast<double>(run.lowest + static_cast<std::int64_t>(i));
        mass += run.p[i];
        sum += run.p[i] * x;
        square += run.p[i] * x * x;
    }
}

// exp(2 pi i f x / size), the angle reduced exactly first so that large f x lose no precision.
Complex Turn(std::int64_t f, std::int64_t x, std::int64_t size) {
    const std::int64_t r = (f % size) * (((x % size) + size) % size) % size;
    return std::polar(1.0, 2 * std::numbers::pi * static_cast<double>(r) / static_cast<double>(size));
}

int NextPowerOfTwo(std::int64_t n) {
    int bits = 0;
    while ((std::int64_t{1} << bits) < n) ++bits;
    return bits;
}

}  // namespace

Outlook::Outlook(Setting setting) : setting_(setting), kernel_(std::make_unique<Kernel>()) {
    if (!setting.Playable()) throw std::invalid_argument("setting must be 1..6");
    const BonusChain& chain = SharedBonusChain();
    const std::vector<double> lottery = EdgeLotteryOdds(chain, setting);
    std::vector<double> prob(chain.EdgeCount(), 0.0);
    for (int i = 0; i < chain.StateCount(); ++i) {
        for (const BonusChain::Slot& slot : chain.Slots(i)) {
            const auto& odds = chain.tables().Game(slot.kind).RandomTiming({0, 1, 2});
            for (std::size_t c = 0; c < odds.size(); ++c)
                prob[slot.firstEdge + c] = lottery[slot.firstEdge + c] * odds[c];
        }
    }
    const std::vector<Excursion> excursions = Excursions(chain, prob);

    Kernel& k = *kernel_;
    k.normalStates = chain.NormalStates();
    k.normalCount = static_cast<int>(k.normalStates.size());
    const auto nN = static_cast<std::size_t>(k.normalCount);

    // The coins of a normal game itself, and the bonus states normal games lead into.
    struct Move {
        std::size_t from;
        int to;
        std::int32_t coins;
        double p;
    };
    std::vector<Move> moves;
    k.stepLow = 0;
    k.stepHigh = 0;
    for (std::size_t a = 0; a < nN; ++a) {
        const int i = k.normalStates[a];
        for (const BonusChain::Slot& slot : chain.Slots(i)) {
            const int n = chain.EdgeCountOf(slot);
            for (int c = 0; c < n; ++c) {
                const std::size_t e = slot.firstEdge + static_cast<std::size_t>(c);
                if (prob[e] == 0) continue;
                const BonusChain::Edge& edge = chain.EdgeAt(e);
                const std::int32_t coins = edge.out - chain.CoinsIn(i);
                moves.push_back({a, static_cast<int>(edge.to), coins, prob[e]});
                k.stepLow = std::min(k.stepLow, coins);
                k.stepHigh = std::max(k.stepHigh, coins);
                if (chain.NormalIndex(static_cast<int>(edge.to)) < 0 &&
                    std::find(k.entries.begin(), k.entries.end(), static_cast<int>(edge.to)) ==
                        k.entries.end())
                    k.entries.push_back(static_cast<int>(edge.to));
            }
        }
    }
    // Each normal game ends somewhere: its chances are made to sum to one exactly, so that no rounding
    // grows over many games.
    std::vector<double> rowTotal(nN, 0.0);
    for (const Move& m : moves) rowTotal[m.from] += m.p;
    for (Move& m : moves) m.p /= rowTotal[m.from];
    const std::size_t nY = k.entries.size();
    const auto width = static_cast<std::size_t>(k.Width());
    k.direct.assign(nN * nN * width, 0.0);
    k.via.assign(nN * nY * width, 0.0);
    for (const Move& m : moves) {
        const auto d = static_cast<std::size_t>(m.coins - k.stepLow);
        const int b = chain.NormalIndex(m.to);
        if (b >= 0) {
            k.direct[(m.from * nN + static_cast<std::size_t>(b)) * width + d] += m.p;
        } else {
            const auto y = static_cast<std::size_t>(std::find(k.entries.begin(), k.entries.end(), m.to) -
                                                    k.entries.begin());
            k.via[(m.from * nY + y) * width + d] += m.p;
        }
    }
    k.excursion.resize(nY * nN);
    for (std::size_t y = 0; y < nY; ++y)
        for (std::size_t b = 0; b < nN; ++b)
            k.excursion[y * nN + b] = excursions[static_cast<std::size_t>(k.entries[y])].byExit[b];

    // Range and moments of a whole step.
    k.least = k.stepLow;
    k.most = k.stepHigh;
    k.mass.assign(nN * nN, 0.0);
    k.sum.assign(nN * nN, 0.0);
    k.square.assign(nN * nN, 0.0);
    for (std::size_t a = 0; a < nN; ++a) {
        for (std::size_t d = 0; d < width; ++d) {
            const double x = static_cast<double>(k.stepLow) + static_cast<double>(d);
            for (std::size_t b = 0; b < nN; ++b) {
                const double p = k.direct[(a * nN + b) * width + d];
                k.mass[a * nN + b] += p;
                k.sum[a * nN + b] += p * x;
                k.square[a * nN + b] += p * x * x;
                if (p != 0)
                    k.directTerms.push_back(
                        {static_cast<std::uint32_t>(a * nN + b), static_cast<std::uint32_t>(d), p});
            }
            for (std::size_t y = 0; y < nY; ++y) {
                const double p = k.via[(a * nY + y) * width + d];
                if (p == 0) continue;
                k.viaTerms.push_back(
                    {static_cast<std::uint32_t>(a * nY + y), static_cast<std::uint32_t>(d), p});
                for (std::size_t b = 0; b < nN; ++b) {
                    const CoinRun& run = k.excursion[y * nN + b];
                    if (run.p.empty()) continue;
                    double m0 = 0, m1 = 0, m2 = 0;
                    Moments(run, m0, m1, m2);
                    k.mass[a * nN + b] += p * m0;
                    k.sum[a * nN + b] += p * (x * m0 + m1);
                    k.square[a * nN + b] += p * (x * x * m0 + 2 * x * m1 + m2);
                    k.least = std::min(k.least, static_cast<std::int64_t>(x) + run.lowest);
                    k.most = std::max(k.most, static_cast<std::int64_t>(x) + run.lowest +
                                                  static_cast<std::int64_t>(run.p.size()) - 1);
                }
            }
        }
    }
    {
        std::vector<double> rowSlope(nN, 0.0);
        for (const Kernel::Term& t : k.directTerms)
            rowSlope[t.entry / nN] += t.p * std::abs(static_cast<double>(k.stepLow) + t.coins);
        for (const Kernel::Term& t : k.viaTerms) {
            double entryMass = 0;
            for (std::size_t b = 0; b < nN; ++b) entryMass += k.excursion[(t.entry % nY) * nN + b].Mass();
            rowSlope[t.entry / nY] += t.p * entryMass * std::abs(static_cast<double>(k.stepLow) + t.coins);
        }
        k.slope = *std::max_element(rowSlope.begin(), rowSlope.end());
    }
}

Outlook::~Outlook() = default;

const Outlook& Outlook::For(Setting setting) {
    if (!setting.Playable()) throw std::invalid_argument("setting must be 1..6");
    static std::array<std::once_flag, Setting::kCount> once;
    static std::array<std::unique_ptr<Outlook>, Setting::kCount> outlooks;
    const auto at = static_cast<std::size_t>(setting.Index());
    std::call_once(once[at], [&] { outlooks[at] = std::make_unique<Outlook>(setting); });
    return *outlooks[at];
}

int Outlook::NormalStateCount() const {
    return kernel_->normalCount;
}

int Outlook::NormalStateOf(HeldBonusFlag held, bool replay) const {
    const BonusChain& chain = SharedBonusChain();
    for (int a = 0; a < kernel_->normalCount; ++a) {
        const BonusState& s = chain.State(kernel_->normalStates[static_cast<std::size_t>(a)]);
        if (s.held == held && s.replay == replay) return a;
    }
    return -1;
}

std::vector<double> Outlook::StartOf(OutlookStart start) const {
    const HeldBonusFlag held = start == OutlookStart::BigHeld   ? HeldBonusFlag::Big
                               : start == OutlookStart::RegHeld ? HeldBonusFlag::Reg
                                                                : HeldBonusFlag::None;
    const int a = NormalStateOf(held, false);
    if (a < 0) throw std::logic_error("the bonus chain has no such normal state");
    std::vector<double> v(static_cast<std::size_t>(kernel_->normalCount), 0.0);
    v[static_cast<std::size_t>(a)] = 1;
    return v;
}

std::vector<double> Outlook::MeanStep() const {
    const Kernel& k = *kernel_;
    const auto nN = static_cast<std::size_t>(k.normalCount);
    std::vector<double> mean(nN, 0.0);
    for (std::size_t a = 0; a < nN; ++a)
        for (std::size_t b = 0; b < nN; ++b) mean[a] += k.sum[a * nN + b];
    return mean;
}

CoinDistribution Outlook::Next(std::int64_t games, std::span<const double> start) const {
    const Kernel& k = *kernel_;
    const auto nN = static_cast<std::size_t>(k.normalCount);
    if (start.size() != nN) throw std::invalid_argument("a start needs one chance per normal state");
    if (games < 0) throw std::invalid_argument("games must not be negative");
    if (games == 0) return {0, {1.0}};

    // The exact mean and variance, by the moments of the coins carried along the chain, for the window.
    double mean = 0, variance = 0;
    {
        std::vector<double> m0(start.begin(), start.end()), m1(nN, 0.0), m2(nN, 0.0);
        std::vector<double> n0(nN), n1(nN), n2(nN);
        for (std::int64_t t = 0; t < games; ++t) {
            std::fill(n0.begin(), n0.end(), 0.0);
            std::fill(n1.begin(), n1.end(), 0.0);
            std::fill(n2.begin(), n2.end(), 0.0);
            for (std::size_t a = 0; a < nN; ++a) {
                for (std::size_t b = 0; b < nN; ++b) {
                    const std::size_t ab = a * nN + b;
                    n0[b] += m0[a] * k.mass[ab];
                    n1[b] += m1[a] * k.mass[ab] + m0[a] * k.sum[ab];
                    n2[b] += m2[a] * k.mass[ab] + 2 * m1[a] * k.sum[ab] + m0[a] * k.square[ab];
                }
            }
            m0.swap(n0);
            m1.swap(n1);
            m2.swap(n2);
        }
        for (std::size_t a = 0; a < nN; ++a) mean += m1[a], variance += m2[a];
        variance -= mean * mean;
    }
    const double sd = std::sqrt(std::max(variance, 1.0));
    const std::int64_t exactLow = games * k.least;
    const std::int64_t exactHigh = games * k.most;
    const std::size_t nY = k.entries.size();
    std::vector<double> entryMass(nY, 0.0);
    for (std::size_t y = 0; y < nY; ++y)
        for (std::size_t b = 0; b < nN; ++b) entryMass[y] += k.excursion[y * nN + b].Mass();
    const double logNegligible = std::log(kNegligible);
    const auto width = static_cast<std::size_t>(k.Width());

    for (double spread = 1;; spread *= 1.5) {
        // The bonuses make the right tail the longer one.
        const std::int64_t margin = k.most - k.least;
        std::int64_t low = static_cast<std::int64_t>(std::floor(mean - 9 * spread * sd)) - margin;
        std::int64_t high = static_cast<std::int64_t>(std::ceil(mean + 12 * spread * sd)) + margin;
        const bool exact = low <= exactLow && high >= exactHigh;
        if (exact) low = exactLow, high = exactHigh;
        const auto size = std::int64_t{1} << NextPowerOfTwo(high - low + 1);
        const auto half = static_cast<std::size_t>(size / 2);

        // The normal game's own part at each frequency; only the frequencies where a bound on the whole
        // step's characteristic matrix, raised to the number of games, is not negligible go on. The bound
        // changes by at most `slope` per unit of angle, so one far below the threshold clears its
        // neighbours as well.
        const double threshold = std::exp(logNegligible / static_cast<double>(games));
        const double step = 2 * std::numbers::pi / static_cast<double>(size);
        std::vector<std::size_t> kept;
        std::vector<Complex> keptDirect, keptVia;
        std::vector<Complex> powers(width), direct(nN * nN), via(nN * nY);
        for (std::size_t f = 0; f <= half;) {
            const Complex turn = Turn(static_cast<std::int64_t>(f), 1, size);
            powers[0] = Turn(static_cast<std::int64_t>(f), k.stepLow, size);
            for (std::size_t d = 1; d < width; ++d) powers[d] = powers[d - 1] * turn;
            std::fill(direct.begin(), direct.end(), Complex(0));
            std::fill(via.begin(), via.end(), Complex(0));
            for (const Kernel::Term& t : k.directTerms) direct[t.entry] += t.p * powers[t.coins];
            for (const Kernel::Term& t : k.viaTerms) via[t.entry] += t.p * powers[t.coins];
            double rowMax = 0;
            for (std::size_t a = 0; a < nN; ++a) {
                double row = 0;
                for (std::size_t b = 0; b < nN; ++b) row += std::sqrt(std::norm(direct[a * nN + b]));
                for (std::size_t y = 0; y < nY; ++y)
                    row += std::sqrt(std::norm(via[a * nY + y])) * entryMass[y];
                rowMax = std::max(rowMax, row);
            }
            if (rowMax >= threshold) {
                kept.push_back(f);
                keptDirect.insert(keptDirect.end(), direct.begin(), direct.end());
                keptVia.insert(keptVia.end(), via.begin(), via.end());
                ++f;
            } else {
                const double clear =
                    k.slope > 0 ? (threshold - rowMax) / (k.slope * step) : static_cast<double>(size);
                f += 1 + static_cast<std::size_t>(std::min(clear, static_cast<double>(size)));
            }
        }

        // The excursions at the kept frequencies: summed term by term when few are kept, else by FFT.
        std::vector<Complex> excursionAt(kept.size() * nY * nN, Complex(0));
        {
            double support = 0, nonEmpty = 0;
            for (const CoinRun& run : k.excursion) {
                support += static_cast<double>(run.p.size());
                nonEmpty += run.p.empty() ? 0 : 1;
            }
            const double byTerms = static_cast<double>(kept.size()) * support;
            const double byFft = nonEmpty * static_cast<double>(size) * 3 * NextPowerOfTwo(size);
            for (std::size_t yb = 0; yb < nY * nN; ++yb) {
                const CoinRun& run = k.excursion[yb];
                if (run.p.empty()) continue;
                if (byTerms <= byFft) {
                    for (std::size_t s = 0; s < kept.size(); ++s) {
                        const auto f = static_cast<std::int64_t>(kept[s]);
                        const Complex turn = Turn(f, 1, size);
                        Complex z = Turn(f, run.lowest, size), sum = 0;
                        for (double p : run.p) {
                            sum += p * z;
                            z *= turn;
                        }
                        excursionAt[s * nY * nN + yb] = sum;
                    }
                } else {
                    std::vector<Complex> spectrum(static_cast<std::size_t>(size), Complex(0));
                    for (std::size_t i = 0; i < run.p.size(); ++i) {
                        const std::int64_t x = run.lowest + static_cast<std::int64_t>(i);
                        spectrum[static_cast<std::size_t>(((x % size) + size) % size)] += run.p[i];
                    }
                    Fft(spectrum, FftSign::Positive);
                    for (std::size_t s = 0; s < kept.size(); ++s)
                        excursionAt[s * nY * nN + yb] = spectrum[kept[s]];
                }
            }
        }

        // start * kernel^games by squaring, dropped as soon as a bound on the rest is negligible.
        std::vector<Complex> spectrum(static_cast<std::size_t>(size), Complex(0));
        std::vector<Complex> kernel(nN * nN), square(nN * nN), r(nN), rNext(nN);
        for (std::size_t s = 0; s < kept.size(); ++s) {
            const std::size_t f = kept[s];
            for (std::size_t a = 0; a < nN; ++a) {
                for (std::size_t b = 0; b < nN; ++b) {
                    Complex sum = keptDirect[s * nN * nN + a * nN + b];
                    for (std::size_t y = 0; y < nY; ++y)
                        sum += keptVia[s * nN * nY + a * nY + y] * excursionAt[s * nY * nN + y * nN + b];
                    kernel[a * nN + b] = sum;
                }
            }
            for (std::size_t a = 0; a < nN; ++a) r[a] = start[a];
            Complex value = 0;
            bool negligible = false;
            for (std::int64_t left = games;;) {
                if (left & 1) {
                    for (std::size_t b = 0; b < nN; ++b) {
                        Complex sum = 0;
                        for (std::size_t a = 0; a < nN; ++a) sum += r[a] * kernel[a * nN + b];
                        rNext[b] = sum;
                    }
                    r.swap(rNext);
                }
                left >>= 1;
                if (left == 0) break;
                double rowMax = 0, rNorm = 0;
                for (std::size_t a = 0; a < nN; ++a) {
                    double row = 0;
                    for (std::size_t b = 0; b < nN; ++b) row += std::sqrt(std::norm(kernel[a * nN + b]));
                    rowMax = std::max(rowMax, row);
                    rNorm += std::sqrt(std::norm(r[a]));
                }
                if (rNorm == 0 || rowMax == 0 ||
                    std::log(rNorm) + 2 * static_cast<double>(left) * std::log(rowMax) < logNegligible) {
                    negligible = true;
                    break;
                }
                for (std::size_t a = 0; a < nN; ++a) {
                    for (std::size_t b = 0; b < nN; ++b) {
                        Complex sum = 0;
                        for (std::size_t c = 0; c < nN; ++c) sum += kernel[a * nN + c] * kernel[c * nN + b];
                        square[a * nN + b] = sum;
                    }
                }
                kernel.swap(square);
            }
            if (negligible) continue;
            for (std::size_t b = 0; b < nN; ++b) value += r[b];
            // Shifted so that index 0 of the inverse transform is the window's lowest coin count.
            value *= std::conj(Turn(static_cast<std::int64_t>(f), low, size));
            spectrum[f] = value;
            if (f != 0 && f != half) spectrum[static_cast<std::size_t>(size) - f] = std::conj(value);
        }
        Fft(spectrum, FftSign::Negative);

        CoinDistribution result;
        result.lowest = low;
        result.p.resize(static_cast<std::size_t>(size));
        for (std::size_t i = 0; i < result.p.size(); ++i)
            result.p[i] = std::max(0.0, spectrum[i].real() / static_cast<double>(size));
        if (!exact) {
            // What wrapped around the window would show at its ends: widen it unless they hold nothing
            // above the rounding of the transform.
            const std::size_t edge = result.p.size() / 32;
            double ends = 0;
            for (std::size_t i = 0; i < edge; ++i)
                ends = std::max({ends, result.p[i], result.p[result.p.size() - 1 - i]});
            if (ends > 1e-15) continue;
        }
        std::size_t first = 0, last = result.p.size();
        while (first < last && result.p[first] < 1e-300) ++first;
        while (last > first && result.p[last - 1] < 1e-300) --last;
        result.p = std::vector<double>(result.p.begin() + static_cast<std::ptrdiff_t>(first),
                                       result.p.begin() + static_cast<std::ptrdiff_t>(last));
        result.lowest += static_cast<std::int64_t>(first);
        return result;
    }
}

double CoinDistribution::Mean() const {
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        sum += p[i] * static_cast<double>(lowest + static_cast<std::int64_t>(i));
    return sum;
}

double CoinDistribution::StandardDeviation() const {
    const double m = Mean();
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const double x = static_cast<double>(lowest + static_cast<std::int64_t>(i)) - m;
        sum += p[i] * x * x;
    }
    return std::sqrt(sum);
}

double CoinDistribution::AtLeast(std::int64_t coins) const {
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (lowest + static_cast<std::int64_t>(i) >= coins) sum += p[i];
    return sum;
}

double CoinDistribution::AtMost(std::int64_t coins) const {
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (lowest + static_cast<std::int64_t>(i) <= coins) sum += p[i];
    return sum;
}

std::int64_t CoinDistribution::Quantile(double q) const {
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        sum += p[i];
        if (sum >= q) return lowest + static_cast<std::int64_t>(i);
    }
    return lowest + static_cast<std::int64_t>(p.size()) - 1;
}

CoinDistribution Mix(std::span<const CoinDistribution> parts, std::span<const double> weights) {
    if (parts.size() != weights.size()) throw std::invalid_argument("one weight per distribution");
    CoinRun run;
    for (std::size_t i = 0; i < parts.size(); ++i)
        run.AddShifted(CoinRun{parts[i].lowest, parts[i].p}, 0, weights[i]);
    return {run.lowest, std::move(run.p)};
}

OutlookFigures Summarise(const CoinDistribution& d) {
    OutlookFigures f;
    f.mean = d.Mean();
    f.standardDeviation = d.StandardDeviation();
    f.ahead = d.AtLeast(1);
    f.upBy500 = d.AtLeast(500);
    f.downBy500 = d.AtMost(-500);
    for (std::size_t i = 0; i < kOutlookQuantiles.size(); ++i)
        f.quantiles[i] = d.Quantile(kOutlookQuantiles[i]);
    return f;
}

}  // namespace vellora::analysis
