// SPDX-License-Identifier: GPL-3.0-or-later

// How loud the game plays, as EBU R128 measures it. The real cabinet on the Qt event loop plays scripted
// visits in real time with sound on; SDL's disk audio driver records the mixer's output and libebur128
// measures it. Two scenes, each from a fresh machine with a fixed seed at setting 6:
//   auto play  — auto play from the visit's start: bets, lever starts, reel stops, small wins;
//   BIG bonus  — the same with a BIG flag held from the first game: after a few games the BIG lines up, its
//                fanfare sounds over the coins paid and the BIG music starts, then bonus play goes on.
// Per scene: integrated loudness (LUFS), loudness range (LU), the loudest short-term (3 s) loudness, the
// sample and true peaks (dBFS) with the second they occur at, the count of samples at full scale, the sounds
// started just before the peak and how often each slot played. Then the scenes together, and each sound
// file's own loudness and peak at its mixer volume.
// Usage: sound_loudness_bench [seconds per scene, default 60] [slot=volume ...]. Runs headless (offscreen
// Qt, disk audio). Volumes given on the command line replace the game's for trying other balances.
#include <SDL.h>
#include <SDL_mixer.h>
#include <ebur128.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cabinet/cabinet.h"
#include "cabinet/cabinet_pictures.h"
#include "cabinet/sprite_regions.h"
#include "machine/machine.h"
#include "platform/sound_output.h"
#include "platform/sound_slots.h"
#include "qt/qt_event_loop.h"
#include "qt/qt_picture.h"
#include "sound/mix_levels.h"
#include "sound/sdl_sound_backend.h"
#include "sound/sound_engine.h"
#include "windows/cabinet_window.h"

namespace vellora {
namespace {

namespace fs = std::filesystem;
constexpr int kRate = 44100;
MixVolumes volumes = kMixVolumes;

// Boxes would stop a real-time run: every box is answered at once and reported.
class AnsweringDesktop final : public platform::Desktop {
  public:
    platform::BoxAnswer ShowMessageBox(const std::string& text, const std::string&, platform::BoxIcon,
                                       platform::BoxButtons) override {
        std::fprintf(stderr, "box: %s\n", text.c_str());
        return platform::BoxAnswer::Ok;
    }
    void SetCursorPos(int, int) override {}
    platform::Point CursorPos() const override { return {}; }
    void SetApplicationTitle(const std::string&) override {}
    bool OpenWithDesktop(const std::string&) override { return true; }
};

// Passes the plays on and logs them with the second they started at, counted from the audio's start.
class LoggingSound final : public platform::SoundOutput {
  public:
    explicit LoggingSound(platform::SoundOutput& inner) : inner_(inner) { clock_.start(); }
    void Play(platform::SoundSlot slot, bool looped) override {
        plays.emplace_back(double(clock_.nsecsElapsed()) / 1e9, platform::SlotNumber(slot));
        inner_.Play(slot, looped);
    }
    void Stop(platform::SoundSlot slot) override { inner_.Stop(slot); }
    void StopAll() override { inner_.StopAll(); }

    std::vector<std::pair<double, int>> plays;

  private:
    platform::SoundOutput& inner_;
    QElapsedTimer clock_;
};

double Db(double linear) {
    return linear > 0 ? 20 * std::log10(linear) : -HUGE_VAL;
}

struct Figures {
    double integrated = 0, range = 0, maxShortTerm = -HUGE_VAL, samplePeak = 0, truePeak = 0;
    double samplePeakAt = 0;
    long clipped = 0;
    double seconds = 0;
    std::vector<std::pair<double, double>> loudMoments;  // (second, peak dBFS) of 100 ms above -3 dBFS
};

// Measures 16-bit stereo samples at kRate.
Figures Measure(const std::vector<std::int16_t>& samples) {
    Figures f;
    ebur128_state* meter =
        ebur128_init(2, kRate, EBUR128_MODE_I | EBUR128_MODE_S | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK);
    const std::size_t frames = samples.size() / 2, step = kRate / 10;  // short-term read every 100 ms
    for (std::size_t at = 0; at < frames; at += step) {
        const std::size_t n = std::min(step, frames - at);
        ebur128_add_frames_short(meter, samples.data() + 2 * at, n);
        double shortTerm = 0;
        if (at >= 3 * kRate && ebur128_loudness_shortterm(meter, &shortTerm) == EBUR128_SUCCESS &&
            std::isfinite(shortTerm))
            f.maxShortTerm = std::max(f.maxShortTerm, shortTerm);
    }
    ebur128_loudness_global(meter, &f.integrated);
    ebur128_loudness_range(meter, &f.range);
    for (unsigned channel = 0; channel < 2; ++channel) {
        double peak = 0;
        ebur128_true_peak(meter, channel, &peak);
        f.truePeak = std::max(f.truePeak, peak);
    }
    ebur128_destroy(&meter);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int s = samples[i];
        const double v = std::abs(s) / 32768.0;
        if (v > f.samplePeak) {
            f.samplePeak = v;
            const std::size_t frame = i / 2;  // two channels interleaved
            f.samplePeakAt = double(frame) / kRate;
        }
        if (s >= 32767 || s <= -32768) ++f.clipped;
    }
    const std::size_t window = 2 * kRate / 10;
    for (std::size_t from = 0; from < samples.size(); from += window) {
        int peak = 0;
        for (std::size_t i = from; i < std::min(samples.size(), from + window); ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        const std::size_t frame = from / 2;
        if (Db(peak / 32768.0) > -3) f.loudMoments.emplace_back(double(frame) / kRate, Db(peak / 32768.0));
    }
    f.seconds = double(frames) / kRate;
    return f;
}

void Print(const char* name, const Figures& f) {
    std::printf(
        "%-12s %6.1f s  integrated %6.1f LUFS  range %4.1f LU  max short-term %6.1f LUFS  "
        "sample peak %6.1f dBFS at %5.1f s  true peak %6.1f dBTP  clipped samples %ld\n",
        name, f.seconds, f.integrated, f.range, f.maxShortTerm, Db(f.samplePeak), f.samplePeakAt,
        Db(f.truePeak), f.clipped);
    if (f.loudMoments.empty()) return;
    std::printf("%-12s above -3 dBFS:", "");
    for (std::size_t i = 0; i < f.loudMoments.size() && i < 12; ++i)
        std::printf(" %.1f s (%.1f)", f.loudMoments[i].first, f.loudMoments[i].second);
    std::printf("%s\n", f.loudMoments.size() > 12 ? " ..." : "");
}

std::vector<std::int16_t> ReadRaw(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples(fs::file_size(file) / 2);
    in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 2));
    return samples;
}

// One visit of `seconds` recorded to `output`; whether the sound service opened. Prints what was played.
// `plays` receives the slots played with the second each started at.
bool PlayScene(QApplication& app, const fs::path& output, bool bigFlag, int seconds,
               std::vector<std::pair<double, int>>& plays) {
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    qt::QtEventLoop loop;
    AnsweringDesktop desktop;
    qt::QtPictureFactory factory;
    qt::QtPicture sheet(kSheetWidth, kSheetHeight);
    std::string error;
    const auto pictures = CabinetPictures::Cut(factory, sheet, error);
    SdlSoundBackend backend(volumes);
    SoundEngine sound(backend, [](const std::string& text, const std::string&) {
        std::fprintf(stderr, "sound: %s\n", text.c_str());
    });
    sound.InitSound();
    if (!sound.initialised()) return false;
    LoggingSound logged(sound);
    for (const platform::SoundFile& f : platform::kSoundFiles)
        sound.LoadSound(f.slot, std::string(VELLORA_DATA_DIR) + "/" + f.file);

    Machine machine;
    windows::CabinetWindow window("/nowhere", loop);
    Cabinet cabinet(machine, CabinetPlatform{loop, desktop, window.window(), logged, factory}, *pictures,
                    window);
    window.Attach(cabinet, {});
    cabinet.Startup();
    machine.rng.Seed(2024);
    PlayerRecord& p = machine.player();
    p.registered = true;
    p.coins = 50000;
    window.window().Show();
    cabinet.StartGame();
    p.setting = Setting::FromNumber(6);
    if (bigFlag) {
        machine.state.flags.Set(InternalFlag::Big);
        machine.state.flagHeldGames = 1;
    }
    cabinet.OnKeyDown(platform::Key::A);
    QTimer::singleShot(seconds * 1000, &app, [] { QApplication::exit(0); });
    app.exec();
    std::printf("%-12s games %d, BIG %d, REG %d, credit %d\n", bigFlag ? "BIG bonus" : "auto play",
                p.gamesSinceBonus, p.bigCount, p.regCount, p.coins);
    cabinet.Shutdown();
    window.Detach();
    sound.CloseSound();
    plays = logged.plays;
    return true;
}

}  // namespace
}  // namespace vellora

int main(int argc, char** argv) {
    using namespace vellora;
    const int seconds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 60;
    for (int i = 2; i < argc; ++i) {
        int slot = 0, volume = 0;
        if (std::sscanf(argv[i], "%d=%d", &slot, &volume) == 2 && slot >= 0 && slot < kSoundSlots)
            volumes[static_cast<std::size_t>(slot)] = std::clamp(volume, 0, 128);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    QApplication app(argc, argv);

    const fs::path folder = fs::temp_directory_path() / ("vellora-loudness-" + std::to_string(getpid()));
    fs::create_directories(folder);
    struct Scene {
        const char* name;
        bool bigFlag;
    };
    const Scene scenes[] = {{"auto play", false}, {"BIG bonus", true}};
    std::vector<std::int16_t> all;
    for (const Scene& scene : scenes) {
        const fs::path output = folder / (std::string(scene.bigFlag ? "big" : "auto") + ".raw");
        std::vector<std::pair<double, int>> plays;
        if (!PlayScene(app, output, scene.bigFlag, seconds, plays)) {
            std::fprintf(stderr, "the sound service did not open\n");
            return 1;
        }
        const std::vector<std::int16_t> samples = ReadRaw(output);
        const Figures figures = Measure(samples);
        Print(scene.name, figures);
        std::printf("%-12s slots started in the 2 s before the peak (seconds before it):", "");
        for (const auto& [at, slot] : plays)
            if (at <= figures.samplePeakAt + 0.05 && at > figures.samplePeakAt - 2)
                std::printf(" %d (%.2f)", slot, figures.samplePeakAt - at);
        std::printf("\n");
        int counts[kSoundSlots] = {};
        for (const auto& [at, slot] : plays)
            if (slot >= 0 && slot < kSoundSlots) ++counts[slot];
        std::printf("%-12s plays per slot:", "");
        for (int slot = 1; slot < kSoundSlots; ++slot)
            if (counts[slot] > 0) std::printf(" %d x%d", slot, counts[slot]);
        std::printf("\n");
        all.insert(all.end(), samples.begin(), samples.end());
    }
    Print("together", Measure(all));

    // Each file alone at its mixer volume, as the mixer converts it.
    SDL_Init(SDL_INIT_AUDIO);
    setenv("SDL_DISKAUDIOFILE", (folder / "files.raw").c_str(), 1);
    Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024);
    std::printf("\n%-12s %8s %12s %10s\n", "file", "volume", "LUFS", "peak dBFS");
    for (const platform::SoundFile& f : platform::kSoundFiles) {
        Mix_Chunk* chunk = Mix_LoadWAV((std::string(VELLORA_DATA_DIR) + "/" + f.file).c_str());
        if (chunk == nullptr) continue;
        const int volume = volumes[static_cast<std::size_t>(f.slot)];
        std::vector<std::int16_t> samples(chunk->alen / 2);
        const auto* source = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::int16_t(source[i] * volume / 128);
        // Short sounds are measured as repeated to 3 s, so that the meter's gate sees them.
        std::vector<std::int16_t> repeated;
        while (repeated.size() < std::size_t{kRate} * 2 * 3)
            repeated.insert(repeated.end(), samples.begin(), samples.end());
        const Figures fig = Measure(repeated);
        std::printf("%-12s %8d %12.1f %10.1f\n", f.file, volume, fig.integrated, Db(fig.samplePeak));
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_Quit();
    fs::remove_all(folder);
    return 0;
}
