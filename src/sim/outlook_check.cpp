// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/outlook_check.h"

#include <memory>
#include <stdexcept>

#include "machine/rng.h"
#include "machine/tables.h"
#include "sim/trace.h"

namespace vellora::sim {

namespace {

// Plays many visits with random press positions and records the coin change over a stretch of
// each. RunOutlookCheck splits the visits of every setting into jobs, and a job calls PlayStretch
// once per visit with two seeds from SeedFor, one for the visit and one for the presses.
// PlayStretch builds its own visit, plays until AtStart holds and measures from there. Jobs share
// only the result table and write separate cells of it, so they need no lock.
constexpr std::int32_t kCredit = 50000;
constexpr std::int32_t kFastestDot = 10;  // the press positions decide, not the reel speed
constexpr std::int64_t kVisitsPerJob = 16;

// A seed for each visit and stream, from the one given (splitmix64).
std::uint32_t SeedFor(std::uint32_t seed, int stream, int setting, std::int64_t visit) {
    // The low byte tells stream and setting apart: settings 1..6 stay below 8, so stream 0 gives
    // 1..6 and stream 1 gives 9..14. The visit starts at bit 8 and stays clear of the seed in the
    // upper half while it is below 2^24.
    std::uint64_t z =
        (static_cast<std::uint64_t>(seed) << 32) ^
        (static_cast<std::uint64_t>(visit) << 8 | static_cast<std::uint64_t>(stream * 8 + setting));
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}

// Whether the machine, between games, is where the outlook's start puts it.
bool AtStart(const MachineState& s, analysis::OutlookStart start) {
    if (!s.IsNormalGame() || s.replayWon) return false;
    switch (start) {
        case analysis::OutlookStart::BigHeld:
            return s.flags.Has(InternalFlag::Big);
        case analysis::OutlookStart::RegHeld:
            return s.flags.Has(InternalFlag::Reg);
        case analysis::OutlookStart::Fresh:
            break;
    }
    return !s.flags.HasAny(kBonusFlags);
}

std::int64_t PlayStretch(std::int64_t games, analysis::OutlookStart start, int setting,
                         std::uint32_t visitSeed, std::uint32_t pressSeed) {
    VisitOptions options;
    options.seed = visitSeed;
    options.setting = Setting::FromNumber(setting);
    options.coin = kCredit;
    options.dot = kFastestDot;
    const auto visit = std::make_unique<HeadlessVisit>(options);
    TraceDriver driver(*visit);
    Rng presses;
    presses.Seed(pressSeed);
    const auto play = [&] {
        ScriptGame game;
        game.order = {0, 1, 2};
        for (int& p : game.press) p = presses.RandomBelow(kStripLength);
        if (!driver.Play(game)) throw std::runtime_error("a check visit ended before its stretch did");
    };
    while (!AtStart(visit->state(), start)) play();
    // The balance is taken only now, so coins won or lost on the way to the start do not count.
    const std::int64_t before = visit->player().coins;
    // Only games that begin as normal ones are counted. With games = 1 and a bonus started by that
    // game, played stays at 1 while the second condition keeps the loop going through the bonus.
    for (std::int64_t played = 0; played < games || !visit->state().IsNormalGame();) {
        played += visit->state().IsNormalGame() ? 1 : 0;
        play();
    }
    return visit->player().coins - before;
}

}  // namespace

std::vector<std::vector<std::int64_t>> RunOutlookCheck(std::int64_t games, analysis::OutlookStart start,
                                                       std::span<const int> settings, std::int64_t visits,
                                                       std::uint32_t seed, int threads) {
    if (games < 1 || games > kMaxCheckedGames) throw std::invalid_argument("a checked stretch is too long");
    std::vector<std::vector<std::int64_t>> differences(
        settings.size(), std::vector<std::int64_t>(static_cast<std::size_t>(visits)));
    // Rounded up: 40 visits make (40 + 15) / 16 = 3 jobs per setting. With two settings, job 5
    // then has setting index 1 and visits 32..39, the minimum cutting the last job short.
    const std::int64_t jobsPerSetting = (visits + kVisitsPerJob - 1) / kVisitsPerJob;
    RunJobs(
        static_cast<int>(jobsPerSetting * static_cast<std::int64_t>(settings.size())),
        [&](int job) {
            const auto at = static_cast<std::size_t>(job / jobsPerSetting);
            const int setting = settings[at];
            const std::int64_t first = job % jobsPerSetting * kVisitsPerJob;
            for (std::int64_t v = first; v < std::min(visits, first + kVisitsPerJob); ++v)
                differences[at][static_cast<std::size_t>(v)] = PlayStretch(
                    games, start, setting, SeedFor(seed, 0, setting, v), SeedFor(seed, 1, setting, v));
        },
        threads);
    return differences;
}

}  // namespace vellora::sim
