// SPDX-License-Identifier: GPL-3.0-or-later

// Games per second of auto play through the cabinet's frame loop on the virtual platform with null
// pictures, at the default reel speed and at the fastest (one symbol a frame), and the cost of one frame.
// Auto play needs the clock to move (the lever waits 200 ms after an evaluation), and the virtual clock
// moves only in waits, so the unthrottled setting (Speed 0, Dot 10) is measured by the frame alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "cabinet/cabinet.h"
#include "cabinet/sprite_regions.h"
#include "platform/memory_picture.h"
#include "platform/null_sound_output.h"
#include "platform/virtual_desktop.h"
#include "platform/virtual_event_loop.h"
#include "platform/virtual_window.h"
#include "sim/headless_view.h"

namespace vellora {
namespace {

struct Rig {
    explicit Rig(int speed, int dot) {
        platform::NullPicture sheet(kSheetWidth, kSheetHeight);
        std::string error;
        pictures = CabinetPictures::Cut(factory, sheet, error);
        cabinet = std::make_unique<Cabinet>(machine, CabinetPlatform{loop, desktop, window, sound, factory},
                                            *pictures, view);
        cabinet->Startup();
        machine.rng.Seed(1);
        PlayerRecord& p = machine.player();
        p.registered = true;
        p.coins = 50000;
        p.speed = speed;
        p.dot = dot;
        cabinet->StartGame();
        cabinet->ToggleAutoPlay();
    }

    platform::VirtualEventLoop loop;
    platform::VirtualDesktop desktop{loop};
    platform::VirtualWindow window{loop, platform::PictureKind::Null};
    platform::NullSoundOutput sound;
    platform::VirtualPictureFactory factory{platform::PictureKind::Null};
    sim::HeadlessView view;  // no scroll bars, menus or menu window
    Machine machine;
    std::unique_ptr<CabinetPictures> pictures;
    std::unique_ptr<Cabinet> cabinet;
};

// One iteration is one game: frames until the next evaluation has finished.
void BM_AutoPlayGames(benchmark::State& state) {
    Rig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    MachineState& s = rig.machine.state;
    std::int64_t frames = 0;
    for (auto _ : state) {
        bool evaluated = s.evalDoneTime != 0;
        for (;;) {
            rig.cabinet->FrameLoop();
            ++frames;
            const bool now = s.evalDoneTime != 0;
            if (now && !evaluated) break;
            evaluated = now;
            // Keep the credit far from both ends: at the goal (99999) the visit ends, the frame loop stops
            // evaluating and this loop would never finish.
            PlayerRecord& p = rig.machine.player();
            if (p.coins < 1000 || p.coins > 90000) p.coins = 50000;
            if (p.totalGames > 90000) p.totalGames = 0;  // nor reach the game limit
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames/game"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoPlayGames)->Args({10, 8})->Args({10, 10})->Iterations(20000)->Unit(benchmark::kMicrosecond);

// One frame of three spinning reels, without the stops.
void BM_SpinningFrame(benchmark::State& state) {
    Rig rig(0, 10);
    MachineState& s = rig.machine.state;
    rig.cabinet->ToggleAutoPlay();  // manual play: nothing presses the stops
    s.reelStopped = {0, 0, 0};
    s.gameReady = false;
    for (auto _ : state) rig.cabinet->FrameLoop();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpinningFrame);

}  // namespace
}  // namespace vellora

BENCHMARK_MAIN();
