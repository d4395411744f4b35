// SPDX-License-Identifier: GPL-3.0-or-later

// The sixteen sound files as the sound module loads them: canonical PCM WAV headers, sane levels, no
// clipping, one-shots that start and end in silence and loops that join without a jump.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kFullScale = 32767;
// About -3 dBFS: up to sixteen slots may mix.
constexpr int kMaxPeak = 23197;

struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

std::uint32_t U32(const QByteArray& b, int at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}
std::uint16_t U16(const QByteArray& b, int at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1])
                                                                             << 8);
}

// Reads a RIFF/WAVE file chunk by chunk; fails the test on any structural fault.
Wav ReadWav(const std::string& name) {
    Wav w;
    QFile file(QString::fromStdString(std::string(VELLORA_TEST_DATA_DIR "/") + name + ".wav"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QByteArray b = file.readAll();
    if (b.size() < 44) {
        ADD_FAILURE() << name << " too short";
        return w;
    }
    EXPECT_EQ(b.left(4), QByteArray("RIFF")) << name;
    EXPECT_EQ(b.mid(8, 4), QByteArray("WAVE")) << name;
    EXPECT_EQ(U32(b, 4), static_cast<std::uint32_t>(b.size() - 8)) << name << " RIFF size";
    int at = 12;
    bool haveFmt = false;
    while (at + 8 <= b.size()) {
        const QByteArray id = b.mid(at, 4);
        const std::uint32_t size = U32(b, at + 4);
        EXPECT_LE(at + 8 + static_cast<qint64>(size), b.size()) << name << " chunk " << id.toStdString();
        if (id == "fmt ") {
            haveFmt = true;
            w.format = U16(b, at + 8);
            w.channels = U16(b, at + 10);
            w.rate = static_cast<int>(U32(b, at + 12));
            w.bits = U16(b, at + 22);
            EXPECT_EQ(U32(b, at + 16), static_cast<std::uint32_t>(w.rate * w.channels * w.bits / 8)) << name;
            EXPECT_EQ(U16(b, at + 20), w.channels * w.bits / 8) << name;
        } else if (id == "data") {
            EXPECT_TRUE(haveFmt) << name << ": data before fmt";
            w.samples.resize(size / 2);
            for (std::size_t i = 0; i < w.samples.size(); ++i) {
                w.samples[i] = static_cast<std::int16_t>(U16(b, at + 8 + static_cast<int>(2 * i)));
            }
        }
        at += 8 + static_cast<int>(size) + static_cast<int>(size & 1);
    }
    return w;
}

int Peak(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (const std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(count));
}

struct SoundCase {
    const char* file;
    bool looped;
    double maxSeconds;  // 0: no limit
};

// Slot order 1..16; 10, 11 and 16 are the looped music.
const SoundCase kSounds[] = {
    {"stop1", false, 0.3}, {"stop2", false, 2},     {"bet", false, 0.15},   {"window", false, 0.1},
    {"auto", false, 0.3},  {"payout", false, 0.08}, {"replay", false, 0.8}, {"start", false, 0.6},
    {"vellora", false, 4}, {"chance", true, 0},     {"bonus", true, 0},     {"start2", false, 0.05},
    {"drop", false, 1.5},  {"start5", false, 1.2},  {"start3", false, 1.5}, {"chance3", true, 0},
};

TEST(Sounds, EveryFileIsPcm16At44100WithASaneLevel) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.file);
        const Wav w = ReadWav(c.file);
        EXPECT_EQ(w.format, 1);
        EXPECT_TRUE(w.channels == 1 || w.channels == 2);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        ASSERT_FALSE(w.samples.empty());
        const int peak = Peak(w.samples);
        EXPECT_LE(peak, kMaxPeak) << "louder than -3 dBFS";
        EXPECT_LT(peak, kFullScale) << "clipped";
        EXPECT_GT(peak, kFullScale / 10) << "nearly silent";
        const double seconds = static_cast<double>(w.samples.size()) / w.channels / w.rate;
        if (c.maxSeconds > 0) {
            EXPECT_LE(seconds, c.maxSeconds);
        }
    }
}

// A one-shot that starts or stops away from zero clicks; the coin and tick sounds also have to fit
// between their repeats (a coin every 80 ms, a chase tick every 50 ms), which the duration limits above
// hold.
TEST(Sounds, OneShotsStartAndEndInSilence) {
    for (const SoundCase& c : kSounds) {
        if (c.looped) continue;
        SCOPED_TRACE(c.file);
        const Wav w = ReadWav(c.file);
        ASSERT_GT(w.samples.size(), 4u);
        EXPECT_LE(std::abs(w.samples.front()), 64);
        EXPECT_LE(std::abs(w.samples.back()), 64);
    }
}

TEST(Sounds, LoopsJoinWithoutAJumpAndAtMatchingLevels) {
    for (const SoundCase& c : kSounds) {
        if (!c.looped) continue;
        SCOPED_TRACE(c.file);
        const Wav w = ReadWav(c.file);
        const std::size_t frames = w.samples.size() / static_cast<std::size_t>(w.channels);
        EXPECT_GE(static_cast<double>(frames) / w.rate, 8.0) << "a loop this short grows tiresome";
        // The step across the seam is no bigger than the steps the music takes anyway.
        std::vector<int> steps;
        for (std::size_t i = 1; i < w.samples.size(); ++i)
            steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        const int typicalLargeStep = steps[steps.size() * 999 / 1000];
        const int seam = std::abs(w.samples.front() - w.samples.back());
        EXPECT_LE(seam, typicalLargeStep) << "the seam jumps";
        // The level changes across the seam no more than it does anywhere inside the music: a note cut off
        // at the end, or a start that fades in, would stand out against every other 10 ms boundary.
        const std::size_t window = 441;  // 10 ms of mono
        auto ratio = [&](std::size_t at, bool up) {
            const double before = Rms(w.samples, at - window, window) + 50;
            const double after = Rms(w.samples, at, window) + 50;
            return up ? after / before : before / after;
        };
        double maxUp = 0, maxDown = 0;
        for (std::size_t at = window; at + window <= w.samples.size(); at += window) {
            maxUp = std::max(maxUp, ratio(at, true));
            maxDown = std::max(maxDown, ratio(at, false));
        }
        std::vector<std::int16_t> twice(w.samples.end() - static_cast<long>(window), w.samples.end());
        twice.insert(twice.end(), w.samples.begin(), w.samples.begin() + static_cast<long>(window));
        const double seamBefore = Rms(twice, 0, window) + 50;
        const double seamAfter = Rms(twice, window, window) + 50;
        // The 10 ms grid cuts internal attacks at random phases, the seam falls on a downbeat: allow half
        // again the largest internal change.
        EXPECT_LE(seamAfter / seamBefore, 1.5 * maxUp);
        EXPECT_LE(seamBefore / seamAfter, 1.5 * maxDown);
        EXPECT_GT(Rms(w.samples, 0, w.samples.size()), 1000) << "music should be heard";
    }
}

}  // namespace
