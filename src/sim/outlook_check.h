// SPDX-License-Identifier: GPL-3.0-or-later

// The outlook checked by playing: stretches of N normal games through the real game code (the trace driver
// pressing each reel at a position drawn uniformly, reels stopped left, middle, right), one visit each,
// from the start the outlook assumes. A stretch from a held BIG or REG flag begins once random play has
// left that flag held with no replay won; the bonus the last normal game starts is played to its end.
// Visits run on every core; each has its own seeds drawn from the one given, so the differences depend on
// the seed alone.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/outlook.h"
#include "sim/parallel.h"

namespace vellora::sim {

// The most normal games a checked stretch may hold: the credit of a check visit (50000) covers every loss
// and no gain of that many games reaches the goal.
inline constexpr std::int64_t kMaxCheckedGames = 10000;

// The coin difference of each visit, [setting index][visit], in the order of `settings`.
std::vector<std::vector<std::int64_t>> RunOutlookCheck(std::int64_t games, analysis::OutlookStart start,
                                                       std::span<const int> settings, std::int64_t visits,
                                                       std::uint32_t seed, int threads = WorkerCount());

}  // namespace vellora::sim
