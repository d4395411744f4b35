// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/sheet_check.h"

#include <cmath>
#include <memory>

#include "machine/rng.h"
#include "machine/tables.h"
#include "sim/parallel.h"
#include "sim/simulate.h"
#include "sim/trace.h"

namespace vellora::sim {

namespace {

// Measures payout and flag figures by playing many games, and estimates how far chance may have
// moved them. RunSheetCheck cuts the games of a setting into stretches, one job each; a job plays
// visits through PlayRandomTiming or PlayAuto, which pass their games to a CycleCollector, which
// adds finished cycles to the job's own CycleStats. The parts are merged per setting only after
// RunJobs has returned, so jobs share no counters. The sums and cross products in CycleStats are
// what Ratio and RatioError work from.
constexpr int kStretches = 8;             // per setting and way of playing
constexpr std::int32_t kCredit = 50000;   // far from both ends of play
constexpr std::int32_t kFastestDot = 10;  // random timing: the press positions decide, not the reel speed

// A seed for each visit of each stretch, from the one given (splitmix64).
std::uint32_t SeedFor(std::uint32_t seed, int kind, int setting, int stretch, int visit) {
    // The inner number gives each visit its own slot: setting stays below 8 and stretch below 64,
    // and visit must stay below 65536, or two visits could share a seed. Kind 1, setting 3,
    // stretch 2, visit 0 gives (11 * 64 + 2) * 65536 = 46268416.
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32) ^
                      static_cast<std::uint64_t>((((kind * 8 + setting) * 64 + stretch) * 65536) + visit);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}

std::int64_t StretchGames(std::int64_t games, int stretch) {
    // The remainder goes one by one to the first stretches, so the parts add up to games: 10 games
    // give 2, 2, 1, 1, 1, 1, 1, 1.
    return games / kStretches + (stretch < games % kStretches ? 1 : 0);
}

// Collects the games of one stretch into cycles.
class CycleCollector {
  public:
    explicit CycleCollector(CycleStats& stats) : stats_(stats) {}
    ~CycleCollector() { Close(); }

    void Game(bool regenerates, bool normal, FlagSet flags, std::int64_t in, std::int64_t out, bool big,
              bool reg) {
        if (regenerates) Close();
        cycle_[CycleStats::kGames] += 1;
        cycle_[CycleStats::kNormalGames] += normal;
        cycle_[CycleStats::kIn] += static_cast<double>(in);
        cycle_[CycleStats::kOut] += static_cast<double>(out);
        cycle_[CycleStats::kBig] += big;
        cycle_[CycleStats::kReg] += reg;
        for (InternalFlag flag : kInternalFlags) cycle_[CycleStats::FlagCounter(flag)] += flags.Has(flag);
    }

    // Ends the cycle in progress (also at the end of a visit).
    void Close() {
        // The test makes an extra Close harmless; without it the destructor or a regenerating
        // first game would add an empty cycle to the count.
        if (cycle_[CycleStats::kGames] > 0) stats_.AddCycle(cycle_);
        cycle_ = {};
    }

  private:
    CycleStats& stats_;
    CycleStats::Counts cycle_{};
};

void PlayRandomTiming(std::int64_t games, const analysis::ReelOrder& order, int setting,
                      std::uint32_t pressSeed, const std::function<std::uint32_t(int)>& visitSeed,
                      CycleStats& stats) {
    Rng presses;
    presses.Seed(pressSeed);
    CycleCollector cycles(stats);
    std::int64_t played = 0;
    for (int visitNumber = 0; played < games; ++visitNumber) {
        VisitOptions options;
        options.seed = visitSeed(visitNumber);
        options.setting = Setting::FromNumber(setting);
        options.coin = kCredit;
        options.dot = kFastestDot;
        const auto visit = std::make_unique<HeadlessVisit>(options);
        TraceDriver driver(*visit);
        for (; played < games; ++played) {
            const MachineState& s = visit->state();
            // Read before the game is played, because playing it changes the mode, the flags and
            // the replay state.
            const bool regenerates = s.IsNormalGame() && !s.flags.HasAny(kBonusFlags) && !s.replayWon;
            const std::int32_t coinBefore = visit->player().coins;
            ScriptGame game;
            game.order = order;
            for (int& p : game.press) p = presses.RandomBelow(kStripLength);
            const std::optional<GameRecord> r = driver.Play(game);
            if (!r) break;  // play ended: go on with a new visit
            const bool normal = std::string_view(r->mode) == "normal";
            // The bet is worked out backwards: coin less payout is the credit after the bet, so
            // 50000 before, 50005 after and a payout of 8 give a bet of 3. BIG and REG count only
            // in the normal game that leads into them, not in the bonus games that follow.
            cycles.Game(regenerates, normal, r->flags, coinBefore - (r->coin - r->payout), r->payout,
                        normal && r->inBigGame, normal && r->inJac);
        }
        cycles.Close();
    }
}

}  // namespace

void PlayAuto(std::int64_t games, int setting, const std::function<std::uint32_t(int)>& visitSeed,
              CycleStats& stats) {
    CycleCollector cycles(stats);
    std::int64_t played = 0;
    for (int visitNumber = 0; played < games; ++visitNumber) {
        VisitOptions options;
        options.seed = visitSeed(visitNumber);
        options.setting = Setting::FromNumber(setting);
        options.coin = kCredit;
        // Play can end before the games are done, so each visit is asked only for those still
        // open.
        const SimulationResult r = Simulate(options, games - played, [&cycles](const GameObservation& g) {
            cycles.Game(g.regenerates, g.normal, g.flags, g.in, g.out, g.big, g.reg);
        });
        played += r.games;
        cycles.Close();
    }
}

void CycleStats::AddCycle(const Counts& cycle) {
    for (std::size_t a = 0; a < cycle.size(); ++a) {
        sums_[a] += cycle[a];
        for (std::size_t b = 0; b < cycle.size(); ++b) products_[a][b] += cycle[a] * cycle[b];
    }
    ++cycles_;
}

void CycleStats::Merge(const CycleStats& other) {
    for (std::size_t a = 0; a < sums_.size(); ++a) {
        sums_[a] += other.sums_[a];
        for (std::size_t b = 0; b < sums_.size(); ++b) products_[a][b] += other.products_[a][b];
    }
    cycles_ += other.cycles_;
}

double CycleStats::Ratio(Counter num, Counter den) const {
    return Total(den) == 0 ? 0.0 : Total(num) / Total(den);
}

double CycleStats::RatioError(Counter num, Counter den) const {
    const double d = Total(den);
    if (d == 0) return 0;
    const double r = Total(num) / d;
    const auto n = static_cast<std::size_t>(num);
    const auto m = static_cast<std::size_t>(den);
    // This is the sum over cycles of (x - r * y) squared, multiplied out so that no single cycle
    // has to be kept. Cycles with in 3, out 0 and in 3, out 6 give r = 1 and 36 - 2 * 18 + 18 =
    // 18, an error of sqrt(18) / 6 = 0.71. Rounding can push the result slightly below zero, hence
    // the max before the root.
    const double spread = products_[n][n] - 2 * r * products_[n][m] + r * r * products_[m][m];
    return std::sqrt(std::max(0.0, spread)) / d;
}

SheetCheck RunSheetCheck(std::int64_t games, const analysis::ReelOrder& order, std::span<const int> settings,
                         std::uint32_t seed, int threads) {
    SheetCheck check;
    check.games = games;
    const int count = static_cast<int>(settings.size());
    const int jobsPerKind = count * kStretches;
    // Job j: random timing for j < jobsPerKind, auto play after; then setting, then stretch.
    std::vector<CycleStats> parts(static_cast<std::size_t>(2 * jobsPerKind));
    RunJobs(
        2 * jobsPerKind,
        [&](int job) {
            // With six settings jobsPerKind is 48, so job 59 is of kind 1, 59 % 48 / 8 = 1 picks
            // the second setting, and 59 % 8 = 3 is the stretch.
            const int kind = job / jobsPerKind;
            const int setting = settings[static_cast<std::size_t>(job % jobsPerKind / kStretches)];
            const int stretch = job % kStretches;
            const auto visitSeed = [=](int visit) { return SeedFor(seed, kind, setting, stretch, visit); };
            // Each job writes only to its own slot, and parts is not resized while jobs run, so no
            // lock is needed.
            CycleStats& stats = parts[static_cast<std::size_t>(job)];
            const std::int64_t n = StretchGames(games, stretch);
            // Kind 2 belongs to neither way of playing, so the press positions get a seed derived
            // apart from those of the visits.
            if (kind == 0)
                PlayRandomTiming(n, order, setting, SeedFor(seed, 2, setting, stretch, 0), visitSeed, stats);
            else
                PlayAuto(n, setting, visitSeed, stats);
        },
        threads);
    check.randomTiming.resize(settings.size());
    check.autoPlay.resize(settings.size());
    const std::size_t perKind = parts.size() / 2;  // the random-timing jobs, then as many auto play ones
    for (std::size_t j = 0; j < perKind; ++j) {
        const std::size_t at = j / kStretches;
        check.randomTiming[at].Merge(parts[j]);
        check.autoPlay[at].Merge(parts[perKind + j]);
    }
    return check;
}

}  // namespace vellora::sim
