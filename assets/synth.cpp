// SPDX-License-Identifier: GPL-3.0-or-later

#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "wav_writer.h"

namespace vellora::assets {

namespace {

// Renders sounds by summing voices and filtered noise into a buffer of doubles at kSampleRate. Add
// reads a waveform table at a running phase and shapes it with EnvelopeAt; AddDrum and AddMetal
// build their sounds from Add and AddNoise. Levels may go past 1 while sounds pile up, because
// ToPcm rescales the whole buffer at the end. Echo and FadeEdges change such a buffer in place, so
// they belong before ToPcm.
constexpr int kTable = 4096;
constexpr double kPi = 3.14159265358979323846;

// Band-limited single-cycle tables, built once.
const std::vector<double>& Table(Wave w) {
    // The array is indexed by the numeric value of Wave, so a new waveform needs a larger array, a
    // higher loop bound and its own case.
    static const std::array<std::vector<double>, 5> tables = [] {
        std::array<std::vector<double>, 5> t;
        for (int k = 0; k < 5; ++k) {
            std::vector<double> v(kTable, 0.0);
            for (int i = 0; i < kTable; ++i) {
                const double ph = 2 * kPi * i / kTable;
                double s = 0;
                switch (static_cast<Wave>(k)) {
                    case Wave::Sine:
                        s = std::sin(ph);
                        break;
                    case Wave::Triangle:
                        // Odd harmonics with alternating signs (+1, -3, +5) and levels of 1 / h²
                        // build the triangle; 8 / π² brings its peak close to 1.
                        for (int h = 1; h <= 15; h += 2)
                            s += ((h / 2) % 2 ? -1 : 1) * std::sin(h * ph) / (h * h);
                        s *= 8 / (kPi * kPi);
                        break;
                    case Wave::Square:
                        for (int h = 1; h <= 13; h += 2) s += std::sin(h * ph) / h;
                        s *= 4 / kPi * 0.8;
                        break;
                    case Wave::Saw:
                        for (int h = 1; h <= 12; ++h) s += std::sin(h * ph) / h;
                        s *= 2 / kPi * 0.8;
                        break;
                    case Wave::Organ:
                        s = std::sin(ph) + 0.5 * std::sin(2 * ph) + 0.25 * std::sin(3 * ph) +
                            0.12 * std::sin(4 * ph);
                        s *= 0.6;
                        break;
                }
                v[static_cast<std::size_t>(i)] = s;
            }
            t[static_cast<std::size_t>(k)] = std::move(v);
        }
        return t;
    }();
    return tables[static_cast<std::size_t>(w)];
}

// Repeatable noise in -1..1.
struct Noise {
    std::uint32_t state;
    double Next() {
        // The unsigned product wraps at 32 bits by definition, so a seed gives the same sequence
        // everywhere. The top 24 bits are used, since the low bits of such a generator repeat
        // quickly.
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

// The release falls linearly from the level reached at `length`, even if the attack or decay was
// not over, so there is no jump. With the default envelope and a length of 0.055, the level is 1 -
// 0.3 * 0.5 = 0.85 and fades from there. Stages of zero length are skipped before their division.
double EnvelopeAt(const Envelope& e, double t, double length) {
    auto held = [&](double u) {
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) return 1.0 - (1.0 - e.sustain) * (u / e.decay);
        return e.sustain;
    };
    if (t < length) return held(t);
    const double r = t - length;
    if (r >= e.release) return 0.0;
    return held(length) * (1.0 - r / e.release);
}

}  // namespace

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880. Fractions give pitches between the
// semitones.
double MidiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

Mix::Mix(double seconds) : samples_(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0) {}

void Mix::Add(const Note& n) {
    const std::vector<double>& table = Table(n.wave);
    const long first = std::lround(n.start * kSampleRate);
    // The release sounds after `length`, so it is added to the sample count. Whatever runs past
    // the end of the buffer is cut off.
    const long count = std::lround((n.length + n.env.release) * kSampleRate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        if (at < 0) continue;
        if (at >= static_cast<long>(samples_.size())) break;
        const double t = static_cast<double>(i) / kSampleRate;
        double f = n.freq;
        if (n.freqEnd > 0) {
            const double u = std::min(1.0, t / n.length);
            // The glide moves by equal ratios in equal times: from 150 to 42 Hz it passes about 79
            // Hz halfway. Capping u at 1 holds the end pitch during the release.
            f = n.freq * std::pow(n.freqEnd / n.freq, u);
        }
        if (n.vibrato > 0 && t > 0.12) f *= std::pow(2.0, n.vibrato * std::sin(2 * kPi * 5.5 * t) / 12.0);
        const double pos = phase * kTable;
        const int i0 = static_cast<int>(pos);
        const double frac = pos - i0;
        // Interpolates between neighbouring table entries; the modulo joins the last entry to the
        // first.
        const double s = table[static_cast<std::size_t>(i0 % kTable)] * (1 - frac) +
                         table[static_cast<std::size_t>((i0 + 1) % kTable)] * frac;
        samples_[static_cast<std::size_t>(at)] += s * n.amp * EnvelopeAt(n.env, t, n.length);
        // Phase is accumulated step by step, so the wave stays continuous while the frequency
        // changes. Dropping the whole cycles keeps the table index in range.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
    }
}

void Mix::AddDrum(Drum d, double start, double amp, std::uint32_t seed) {
    switch (d) {
        case Drum::Kick: {
            Note n;
            n.start = start;
            n.length = 0.16;
            n.freq = 150;
            n.freqEnd = 42;
            n.amp = amp;
            n.env = {0.002, 0.16, 0.0, 0.02};
            Add(n);
            AddNoise(start, 0.01, amp * 0.3, 3000, 1000, 0.004, seed);
            break;
        }
        case Drum::Snare: {
            Note n;
            n.start = start;
            n.length = 0.06;
            n.freq = 200;
            n.freqEnd = 160;
            n.amp = amp * 0.5;
            n.env = {0.001, 0.06, 0.0, 0.02};
            Add(n);
            AddNoise(start, 0.16, amp, 6000, 3000, 0.05, seed);
            break;
        }
        case Drum::Hat:
            AddNoise(start, 0.05, amp, 9000, 9000, 0.012, seed);
            break;
        case Drum::Click:
            // The cutoff passes 4000 Hz about a quarter of the way through, where AddNoise
            // switches from the bright part to the dark part.
            AddNoise(start, 0.012, amp, 5000, 2000, 0.003, seed);
            break;
    }
}

void Mix::AddNoise(double start, double length, double amp, double cutoffStart, double cutoffEnd,
                   double decay, std::uint32_t seed) {
    Noise noise{seed * 2654435761u + 12345u};
    const long first = std::lround(start * kSampleRate);
    const long count = std::lround(length * kSampleRate);
    double low = 0, low2 = 0;
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        if (at >= static_cast<long>(samples_.size())) break;
        const double t = static_cast<double>(i) / kSampleRate;
        const double cutoff = cutoffStart * std::pow(cutoffEnd / cutoffStart, t / length);
        // Turns the cutoff into the step of a one-pole low-pass filter. It stays between 0 and 1,
        // and two such filters in series give a steeper slope.
        const double a = 1 - std::exp(-2 * kPi * cutoff / kSampleRate);
        const double x = noise.Next();
        low += a * (x - low);
        low2 += a * (low - low2);
        // High cutoffs keep the bright part (noise minus its low band), low cutoffs the dark part.
        const double v = cutoff > 4000 ? x - low2 : low2;
        // Besides the exponential decay, the last 2 ms (about 88 samples) ramp down so that the
        // burst does not end in a click.
        const double env = std::exp(-t / decay) * std::min(1.0, (count - i) / (0.002 * kSampleRate));
        // Samples before the buffer's start are dropped here, after the noise and filters have
        // advanced, so the audible rest is unchanged.
        if (at >= 0) samples_[static_cast<std::size_t>(at)] += v * amp * env;
    }
}

void Mix::AddMetal(double start, double baseHz, const std::vector<std::pair<double, double>>& partials,
                   double amp, double decay) {
    for (std::size_t k = 0; k < partials.size(); ++k) {
        Note n;
        n.start = start;
        n.freq = baseHz * partials[k].first;
        n.amp = amp * partials[k].second;
        // Later partials die away sooner: with a decay of 0.5 s, the third lasts 0.5 / 1.7 = 0.29
        // s.
        const double d = decay / (1.0 + 0.35 * static_cast<double>(k));
        n.length = d;
        n.env = {0.0008, d, 0.0, d * 0.6};
        Add(n);
    }
}

void Echo(std::vector<double>& s, double delay, double feedback, double mix, bool circular) {
    const std::size_t n = s.size();
    const std::size_t d = static_cast<std::size_t>(std::lround(delay * kSampleRate));
    // A delay that rounds to zero or reaches the buffer's length leaves the sound as it is. The
    // check also keeps the wrapped index n - d + i valid.
    if (d == 0 || d >= n) return;
    std::vector<double> wet(n, 0.0);
    // Two passes round the loop let the echo's tail settle into the start for circular buffers.
    const int passes = circular ? 3 : 1;
    // `wet` is kept between passes, so the tail at the end feeds the start of the next one. `s`
    // stays dry until the final loop.
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            double prev = 0;
            if (i >= d)
                prev = s[i - d] + wet[i - d] * feedback;
            else if (circular)
                prev = s[n - d + i] + wet[n - d + i] * feedback;
            wet[i] = prev;
        }
    }
    for (std::size_t i = 0; i < n; ++i) s[i] += wet[i] * mix;
}

void FadeEdges(std::vector<double>& s, double seconds) {
    // Capping the fade at half the buffer keeps the two ramps from overlapping. The outermost
    // samples become exactly zero.
    const std::size_t f = std::min(s.size() / 2, static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < f; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(f);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

std::vector<std::int16_t> ToPcm(const std::vector<double>& s, double peak) {
    // The small starting value avoids a division by zero for silence. Quiet sounds are raised as
    // well as loud ones lowered: a maximum of 2.0 with a peak of 0.8 ends at 26214.
    double max = 1e-9;
    for (const double v : s) max = std::max(max, std::abs(v));
    const double scale = peak * 32767.0 / max;
    std::vector<std::int16_t> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(s[i] * scale), -32767L, 32767L));
    }
    return out;
}

}  // namespace vellora::assets
