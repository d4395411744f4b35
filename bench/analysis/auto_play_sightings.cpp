// SPDX-License-Identifier: GPL-3.0-or-later

// What lines up in a normal game under the machine's auto play, given the flags after the lottery,
// measured through the real cabinet and machine code: many auto-played visits, each normal game counted by
// its flags (read at its lever start), by the game of a held bonus flag it is (1 in the game that drew it,
// 4 from the fourth game on, when auto play starts to aim; 0 without a bonus flag) and by what lined up (as
// the cabinet reports it to the data counter).
// Prints the table as it stands in src/analysis/auto_play_sightings.cpp.
//
//   auto_play_sightings [VISITS [GAMES [THREADS]]]     defaults 50 visits of 40000 games per setting, 1
//   thread
//
// Visit i of setting s uses seed 200000 + 1000 s + i and a credit of 50000; the output does not depend on
// THREADS.
#include "analysis/auto_play_sightings.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

#include "cabinet/play_observer.h"
#include "platform/input.h"
#include "sim/headless_visit.h"

namespace {

using Counts = std::map<std::tuple<int, int, int>, long>;  // (flag bits, held game, sighting key) -> games

// Keeps what the cabinet reported of the last game.
class LastGame final : public vellora::PlayObserver {
  public:
    void VisitStarted() override {}
    void VisitEnded() override {}
    void GameEvaluated(const vellora::SeenGame& game) override {
        seen = game;
        fresh = true;
    }
    vellora::SeenGame seen;
    bool fresh = false;
};

Counts PlayVisit(int setting, std::uint32_t seed, long games) {
    vellora::sim::VisitOptions options;
    options.seed = seed;
    options.setting = vellora::Setting::FromNumber(setting);
    options.coin = 50000;
    vellora::sim::HeadlessVisit visit(options);
    LastGame last;
    visit.cabinet().SetPlayObserver(&last);
    visit.Queue(&vellora::Cabinet::ToggleAutoPlay);
    vellora::MachineState& s = visit.state();
    Counts counts;
    int flags = 0, heldGame = 0;
    for (long played = 0; played < games;) {
        const bool readyBefore = s.gameReady;
        if (!visit.Turn() || visit.Ended()) throw std::runtime_error("a visit ended before its games");
        if (readyBefore && !s.gameReady) {  // a lever start, after its lottery
            flags = s.flags.bits();
            heldGame = s.flags.HasAny(vellora::kBonusFlags)
                           ? std::min(s.flagHeldGames, vellora::analysis::kAutoPlayAimingGame)
                           : 0;
        }
        if (last.fresh) {
            last.fresh = false;
            ++played;
            if (last.seen.mode != vellora::GameMode::Normal) continue;
            const int key = (last.seen.lineSymbols & 0x7F) | (last.seen.singlePaid ? 0x80 : 0);
            ++counts[{flags, heldGame, key}];
        }
    }
    visit.cabinet().SetPlayObserver(nullptr);
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    const int visits = argc > 1 ? std::atoi(argv[1]) : 50;
    const long games = argc > 2 ? std::atol(argv[2]) : 40000;
    const int threads = argc > 3 ? std::atoi(argv[3]) : 1;
    if (visits < 1 || games < 1 || threads < 1) {
        std::fprintf(stderr, "usage: auto_play_sightings [VISITS [GAMES [THREADS]]]\n");
        return 2;
    }
    std::vector<Counts> results(static_cast<std::size_t>(6 * visits));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int job = next++; job < 6 * visits; job = next++) {
            const int setting = job / visits + 1;
            results[static_cast<std::size_t>(job)] =
                PlayVisit(setting, static_cast<std::uint32_t>(200000 + 1000 * setting + job % visits), games);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();

    Counts total;
    for (const Counts& c : results)
        for (const auto& [key, n] : c) total[key] += n;
    std::printf("// auto play, %d visits of %ld games per setting, seeds 200000 + 1000 s + i, credit 50000\n",
                visits, games);
    for (const auto& [key, n] : total)
        std::printf("    {0x%02x, %d, 0x%02x, %ld},\n", std::get<0>(key), std::get<1>(key), std::get<2>(key),
                    n);
    return 0;
}
