// SPDX-License-Identifier: GPL-3.0-or-later

// One real run of the SDL2_mixer service on SDL's disk driver, which writes the mixed output as raw signed
// 16-bit stereo to a file in real time: a played slot must show up in the output and a stopped one vanish.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/sound_slots.h"
#include "sound/sdl_sound_backend.h"
#include "sound/sound_engine.h"
#include "test_support.h"

namespace vellora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kAmplitude = 16000;

void Put16(std::ofstream& out, uint16_t v) {
    out.put(char(v & 0xff)).put(char(v >> 8));
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, uint16_t(v & 0xffff));
    Put16(out, uint16_t(v >> 16));
}

// A mono 16-bit WAV of a sine with a whole number of cycles, so that it loops without a click.
void WriteTone(const fs::path& path, double hz, double seconds) {
    const uint32_t frames = uint32_t(kRate * seconds);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    Put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
        Put16(out, uint16_t(int16_t(std::lround(kAmplitude * std::sin(2 * kPi * hz * i / kRate)))));
}

// Size of `file` in bytes, 0 while it does not exist.
uintmax_t SizeOf(const fs::path& file) {
    std::error_code error;
    const uintmax_t size = fs::file_size(file, error);
    return error ? 0 : size;
}

// Waits until the mixer has written `ms` milliseconds of output past `from` bytes (raw 16-bit stereo at
// kRate), or 10 s passed; the size reached. The disk driver writes in real time, but a loaded machine may
// fall behind it, so the wait is for the output, not for the clock.
uintmax_t WaitForOutput(const fs::path& file, uintmax_t from, int ms) {
    const uintmax_t wanted = from + uintmax_t(kRate) * 4 * uintmax_t(ms) / 1000;
    const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    uintmax_t size = SizeOf(file);
    while (size < wanted && std::chrono::steady_clock::now() < cap) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        size = SizeOf(file);
    }
    return size;
}

// Amplitude of the `hz` component of the left channel over frames [from, to).
double ToneAmplitude(const std::vector<int16_t>& stereo, size_t from, size_t to, double hz) {
    std::complex<double> sum;
    for (size_t i = from; i < to; ++i)
        sum += double(stereo[2 * i]) * std::polar(1.0, -2 * kPi * hz * double(i) / kRate);
    return 2 * std::abs(sum) / double(to - from);
}

TEST(SdlSound, PlayedSlotsSoundAndStoppedSlotsFallSilent) {
    const TempDir temp("vellora-sound");
    const fs::path& dir = temp.path();
    const fs::path output = dir / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    WriteTone(dir / "low.wav", 440, 0.25);
    WriteTone(dir / "high.wav", 1000, 0.25);

    SdlSoundBackend backend;
    std::vector<std::string> boxes;
    SoundEngine engine(backend, [&](const std::string& text, const std::string&) { boxes.push_back(text); });
    engine.InitSound();
    ASSERT_TRUE(engine.initialised()) << (boxes.empty() ? "" : boxes.front());
    engine.LoadSound(platform::SoundSlot::Stop1, (dir / "low.wav").string());
    engine.LoadSound(platform::SoundSlot::Stop2, (dir / "high.wav").string());
    ASSERT_TRUE(boxes.empty());

    // Byte counts of the output file at each step; its size is how far the mixer has written.
    std::vector<uintmax_t> marks{0};
    const auto phase = [&] { marks.push_back(WaitForOutput(output, marks.back(), 350)); };
    phase();  // nothing played yet
    engine.Play(platform::SoundSlot::Stop1, true);
    engine.Play(platform::SoundSlot::Stop2, true);
    phase();  // both loop
    engine.Stop(platform::SoundSlot::Stop2);
    phase();  // only slot 1
    engine.StopAll();
    phase();  // silence
    engine.CloseSound();

    std::ifstream in(output, std::ios::binary);
    std::vector<int16_t> samples(fs::file_size(output) / 2);
    in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 2));

    // Each window starts 100 ms after its step (buffers already mixed) and ends where the next step began.
    // Each slot at its own mixer volume.
    const double expectedLow = kAmplitude * kMixVolumes[1] / 128.0,
                 expectedHigh = kAmplitude * kMixVolumes[2] / 128.0;
    struct Expect {
        bool low, high;
    };
    const Expect expects[] = {{false, false}, {true, true}, {true, false}, {false, false}};
    ASSERT_EQ(marks.size(), 5u);
    for (size_t p = 0; p < 4; ++p) {
        const size_t from = marks[p] / 4 + kRate / 10, to = marks[p + 1] / 4;
        ASSERT_LT(from + kRate / 10, to) << "phase " << p;
        const double low = ToneAmplitude(samples, from, to, 440),
                     high = ToneAmplitude(samples, from, to, 1000);
        EXPECT_NEAR(low, expects[p].low ? expectedLow : 0, expectedLow * 0.1) << "phase " << p;
        EXPECT_NEAR(high, expects[p].high ? expectedHigh : 0, expectedHigh * 0.1) << "phase " << p;
    }
    // After stopping everything: silence, every sample.
    int peak = 0;
    for (size_t i = 2 * (marks[3] / 4 + kRate / 10); i < marks[4] / 2; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    EXPECT_EQ(peak, 0);
}

// Peak of a 16-bit PCM WAV file's samples, as a fraction of full scale.
double FilePeak(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t data = bytes.find("data");
    EXPECT_NE(data, std::string::npos) << file;
    if (data == std::string::npos) return 1;
    int peak = 0;
    for (std::size_t i = data + 8; i + 1 < bytes.size(); i += 2) {
        const auto sample = int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint8_t(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(int(sample)));
    }
    return peak / 32768.0;
}

// The game plays its effects over the bonus music and the menu's sounds over the menu music. At the
// mixer volumes, no such pair can take the mix past -1 dBFS, however their peaks meet (sound_loudness_bench
// measures whole visits, where three sounds meet at most briefly).
TEST(SdlSound, NoSoundOverItsMusicCanTakeTheMixPastMinusOneDbfs) {
    const fs::path data = VELLORA_DATA_DIR;
    using platform::SoundSlot;
    auto level = [&](SoundSlot slot) {
        for (const platform::SoundFile& f : platform::kSoundFiles)
            if (f.slot == slot)
                return FilePeak(data / f.file) * kMixVolumes[platform::SlotNumber(slot)] / 128.0;
        return 1.0;
    };
    const double limit = std::pow(10.0, -1.0 / 20);
    const SoundSlot cabinetEffects[] = {
        SoundSlot::Stop1,       SoundSlot::Stop2,        SoundSlot::Bet,
        SoundSlot::WindowClick, SoundSlot::Payout,       SoundSlot::Replay,
        SoundSlot::Start,       SoundSlot::SpecialStart, SoundSlot::NoticeStart};
    for (SoundSlot music : {SoundSlot::BigMusic, SoundSlot::JacMusic})
        for (SoundSlot effect : cabinetEffects)
            EXPECT_LE(level(music) + level(effect), limit)
                << "music " << int(music) << ", slot " << int(effect);
    for (SoundSlot effect : {SoundSlot::Selection, SoundSlot::Title, SoundSlot::Stop2, SoundSlot::Start})
        EXPECT_LE(level(SoundSlot::MenuMusic) + level(effect), limit) << "menu, slot " << int(effect);
}

}  // namespace
}  // namespace vellora
