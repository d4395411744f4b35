// SPDX-License-Identifier: GPL-3.0-or-later

// The auto-play odds of the setting estimate, measured: for each setting, many auto-played visits through
// the real cabinet and machine code (the simulate command's own run), summed. Prints the totals and the
// table as it stands in src/analysis/setting_odds.cpp, as exact ratios of the counts.
//
//   auto_play_odds [VISITS [GAMES [THREADS]]]     defaults 100 visits of 40000 games, 1 thread
//
// Visit i of every setting uses seed i (1..VISITS) and a credit of 50000, so no visit ends early; the
// output does not depend on THREADS.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "sim/simulate.h"

namespace {

struct Totals {
    std::int64_t normalGames = 0, big = 0, reg = 0, in = 0, out = 0, games = 0, cutShort = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int visits = argc > 1 ? std::atoi(argv[1]) : 100;
    const long games = argc > 2 ? std::atol(argv[2]) : 40000;
    const int threads = argc > 3 ? std::atoi(argv[3]) : 1;
    if (visits < 1 || games < 1 || threads < 1) {
        std::fprintf(stderr, "usage: auto_play_odds [VISITS [GAMES [THREADS]]]\n");
        return 2;
    }

    // One result per (setting, visit), summed in a fixed order afterwards.
    std::vector<vellora::sim::SimulationResult> results(static_cast<std::size_t>(6 * visits));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int job = next++; job < 6 * visits; job = next++) {
            vellora::sim::VisitOptions options;
            options.setting = vellora::Setting::FromNumber(job / visits + 1);
            options.seed = static_cast<std::uint32_t>(job % visits + 1);
            options.coin = 50000;
            results[static_cast<std::size_t>(job)] = vellora::sim::Simulate(options, games);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();

    std::printf("auto play, %d visits of %ld games per setting, seeds 1..%d, credit 50000\n", visits, games,
                visits);
    std::printf("setting  normal games      BIG      REG   BIG odds   REG odds   payout rate  cut short\n");
    std::vector<Totals> totals(6);
    for (int setting = 0; setting < 6; ++setting) {
        Totals& t = totals[static_cast<std::size_t>(setting)];
        for (int v = 0; v < visits; ++v) {
            const int job = setting * visits + v;
            const auto& r = results[static_cast<std::size_t>(job)];
            t.normalGames += r.normalGames;
            t.big += r.big;
            t.reg += r.reg;
            t.in += r.in;
            t.out += r.out;
            t.games += r.games;
            if (r.games < games) ++t.cutShort;
        }
        std::printf("%7d  %12lld  %7lld  %7lld  1/%7.2f  1/%7.2f  %10.3f%%  %9lld\n", setting + 1,
                    static_cast<long long>(t.normalGames), static_cast<long long>(t.big),
                    static_cast<long long>(t.reg), double(t.normalGames) / double(t.big),
                    double(t.normalGames) / double(t.reg), 100.0 * double(t.out) / double(t.in),
                    static_cast<long long>(t.cutShort));
    }
    std::printf("\nas a table:\n");
    for (const Totals& t : totals) {
        std::printf("    {%lld.0 / %lld, %lld.0 / %lld, %lld.0 / %lld},\n", static_cast<long long>(t.big),
                    static_cast<long long>(t.normalGames), static_cast<long long>(t.reg),
                    static_cast<long long>(t.normalGames), static_cast<long long>(t.out),
                    static_cast<long long>(t.in));
    }
    return 0;
}
