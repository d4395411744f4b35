// SPDX-License-Identifier: GPL-3.0-or-later

// The exact sheet checked by playing: random-timing games through the real game code (the trace driver
// pressing each reel at a position drawn uniformly), and the machine's own auto play as `rates` measures it.
// Games are split into a fixed number of stretches per setting, each played on its own visit and thread, so
// the figures depend on the seed alone. Standard errors come from the regeneration cycles of the bonus state
// machine (a cycle starts at each normal game with no bonus flag held and no replay won): the cycles are
// independent, the games within one are not.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "analysis/game_outcomes.h"
#include "machine/internal_flags.h"
#include "sim/parallel.h"

namespace vellora::sim {

// Per-game counts, added up over cycles together with their products.
class CycleStats {
  public:
    enum Counter : int {
        kGames,
        kNormalGames,
        kIn,
        kOut,
        kBig,
        kReg,
        kFirstFlag,  // then one counter per internal flag
        kCounterCount = kFirstFlag + kInternalFlagCount
    };
    using Counts = std::array<double, kCounterCount>;

    static constexpr Counter FlagCounter(InternalFlag flag) {
        return static_cast<Counter>(kFirstFlag + static_cast<int>(IndexOf(flag)));
    }

    void AddCycle(const Counts& cycle);
    void Merge(const CycleStats& other);

    double Total(Counter c) const { return sums_[static_cast<std::size_t>(c)]; }
    std::int64_t Cycles() const { return cycles_; }
    // The ratio of two totals and its standard error (the delta method over cycles).
    double Ratio(Counter num, Counter den) const;
    double RatioError(Counter num, Counter den) const;

    bool operator==(const CycleStats&) const = default;

  private:
    Counts sums_{};
    std::array<Counts, kCounterCount> products_{};
    std::int64_t cycles_ = 0;
};

struct SheetCheck {
    std::int64_t games = 0;                // per setting
    std::vector<CycleStats> randomTiming;  // in the order of the settings asked for
    std::vector<CycleStats> autoPlay;
};

// Plays `games` auto-played games of setting 1..6 into `stats`, as `rates` plays them (a credit far from
// both ends of play), on one visit after another with the seeds visitSeed(0), visitSeed(1), ... until the
// games are played.
void PlayAuto(std::int64_t games, int setting, const std::function<std::uint32_t(int)>& visitSeed,
              CycleStats& stats);

// Plays `games` random-timing games (reels stopped in `order`) and `games` auto-played games for each of
// the settings, on `threads` threads (every core unless told).
SheetCheck RunSheetCheck(std::int64_t games, const analysis::ReelOrder& order, std::span<const int> settings,
                         std::uint32_t seed, int threads = WorkerCount());

}  // namespace vellora::sim
