// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the headless tool: whole auto-play games on the null canvas, and the virtual event loop's cost
// of one frame (an idle turn whose handler waits out 15 ms among the cabinet's five timers).
#include <benchmark/benchmark.h>

#include "platform/virtual_event_loop.h"
#include "sim/simulate.h"

namespace {

using vellora::platform::VirtualEventLoop;

void BM_SimulateGames(benchmark::State& state) {
    vellora::sim::VisitOptions options;
    options.setting = vellora::Setting::FromNumber(6);
    options.coin = 50000;
    std::int64_t games = 0;
    for (auto _ : state) {
        const auto result = vellora::sim::Simulate(options, state.range(0));
        games += result.games;
        benchmark::DoNotOptimize(result.lcg);
    }
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateGames)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_VirtualFrame(benchmark::State& state) {
    VirtualEventLoop loop;
    int ticks = 0;
    std::unique_ptr<vellora::platform::Timer> timers[vellora::kEffectTimerCount];
    for (vellora::EffectTimer t : vellora::kEffectTimers)
        timers[vellora::TimerIndex(t)] =
            loop.CreateTimer(vellora::EffectTimerIntervalMs(t), [&ticks] { ++ticks; });
    for (int i = 1; i < 4; ++i) timers[i]->SetEnabled(true);
    loop.SetIdleHandler([&loop] {
        loop.WaitUntil(loop.Now() + 15);
        return false;
    });
    for (auto _ : state) loop.RunIdleTurn();
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VirtualFrame);

}  // namespace

BENCHMARK_MAIN();
