// SPDX-License-Identifier: GPL-3.0-or-later

// Games per second of the lever start and the evaluation with a host that draws nothing and waits for
// nothing (the analysis runs the rules on the same host): the cost of the rules themselves.
#include <benchmark/benchmark.h>

#include <random>

#include "analysis/quiet_host.h"
#include "machine/evaluation.h"
#include "machine/lever_start.h"
#include "machine/tables.h"
#include "machine/window_readout.h"

namespace vellora {
namespace {

// One game per iteration: lever start, reels standing at random symbol positions, evaluation.
void BM_Game(benchmark::State& state) {
    Machine m;
    SetStartupValues(m.state);
    m.player().setting = Setting::FromNumber(6);
    m.player().speed = 0;
    m.player().dot = 10;
    m.rng.Seed(1);
    analysis::QuietHost host;
    std::mt19937 gen(20261214);
    std::uniform_int_distribution<int> pos(0, kStripLength - 1);
    for (auto _ : state) {
        if (m.player().coins < 3) m.player().coins = 1000;
        LeverStart(m, host);
        for (int r = 0; r < kReelCount; ++r) {
            m.state.reelOffset[static_cast<std::size_t>(r)] = kSymbolHeight * (pos(gen) + 1);
            m.state.reelStopped[static_cast<std::size_t>(r)] = true;
        }
        m.state.replayWon = false;
        ReadWindow(m.state);
        EvaluateGame(m, host);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["coin"] = m.player().coins;
}
BENCHMARK(BM_Game);

}  // namespace
}  // namespace vellora

BENCHMARK_MAIN();
