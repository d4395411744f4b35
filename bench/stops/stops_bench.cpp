// SPDX-License-Identifier: GPL-3.0-or-later

// Plans per second of the stop controls: random reels, stop orders, flags, modes and press positions.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "machine/machine.h"
#include "machine/stop_control.h"
#include "machine/window_readout.h"

namespace vellora {
namespace {

struct Situation {
    MachineState state;
    int reel;
};

// The chance of each flag (BIG, REG, SINGLE, REPLAY, MID, LOW, HIGH) and of a BIG general game.
struct FlagMix {
    double flags[7];
    double bigGame;
};
// Every flag and the BIG general game with chance 1/2: most rules of every table are tried.
constexpr FlagMix kStressMix = {{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, 0.5};
// About as a visit sees them: the small flags at their lottery odds, a bonus flag held now and then.
constexpr FlagMix kGameMix = {{0.04, 0.03, 1.0 / 32, 1.0 / 8, 1.0 / 18, 1.0 / 8, 1.0 / 80}, 0.1};

// Situations as the frame loop leaves them at a stop: the planned reel turning, each other reel standing
// or turning, the window read out.
std::vector<Situation> MakeSituations(const FlagMix& mix, std::size_t count) {
    std::mt19937 gen(20261214);
    std::uniform_int_distribution<int> reelDist(0, 2), posDist(0, 20), coin(0, 1);
    const auto chance = [&gen](double p) { return std::bernoulli_distribution(p)(gen); };
    std::vector<Situation> out(count);
    for (Situation& s : out) {
        s.reel = reelDist(gen);
        MachineState& st = s.state;
        SetStartupValues(st);
        for (int r = 0; r < 3; ++r) {
            st.reelStopped[r] = r != s.reel && coin(gen);
            st.reelOffset[r] = 48 * (posDist(gen) + 1);
            st.stopPlanned[r] = false;
        }
        st.flags.Assign(InternalFlag::Big, chance(mix.flags[0]));
        st.flags.Assign(InternalFlag::Reg, chance(mix.flags[1]));
        st.flags.Assign(InternalFlag::Single, chance(mix.flags[2]));
        st.flags.Assign(InternalFlag::Replay, chance(mix.flags[3]));
        st.flags.Assign(InternalFlag::Mid, chance(mix.flags[4]));
        st.flags.Assign(InternalFlag::Low, chance(mix.flags[5]));
        st.flags.Assign(InternalFlag::High, chance(mix.flags[6]));
        st.inBigGame = chance(mix.bigGame);
        ReadWindow(st);
    }
    return out;
}

void RunPlans(benchmark::State& bench, const FlagMix& mix, bool readWindow) {
    const std::vector<Situation> situations = MakeSituations(mix, 4096);
    Machine m;
    std::size_t i = 0;
    std::int64_t slides = 0;
    for (auto _ : bench) {
        const Situation& s = situations[i++ & 4095];
        m.state = s.state;
        if (readWindow) ReadWindow(m.state);
        PlanStop(m, ReelAt(s.reel));
        slides += m.state.stopSlip[s.reel];
    }
    benchmark::DoNotOptimize(slides);
    bench.counters["plans_per_second"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}

void BM_PlanStop_GameMix(benchmark::State& bench) {
    RunPlans(bench, kGameMix, false);
}
void BM_PlanStop_StressMix(benchmark::State& bench) {
    RunPlans(bench, kStressMix, false);
}
// As the frame loop runs it: the read-out first, then the plan.
void BM_ReadWindowAndPlanStop_GameMix(benchmark::State& bench) {
    RunPlans(bench, kGameMix, true);
}

BENCHMARK(BM_PlanStop_GameMix);
BENCHMARK(BM_PlanStop_StressMix);
BENCHMARK(BM_ReadWindowAndPlanStop_GameMix);

}  // namespace
}  // namespace vellora

BENCHMARK_MAIN();
