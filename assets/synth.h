// SPDX-License-Identifier: GPL-3.0-or-later

// A small deterministic synthesiser for the game's sounds: wavetable voices with envelopes, drums from
// seeded noise, an echo, and loop rendering that joins a loop's end to its start without a seam.
#pragma once

#include <cstdint>
#include <vector>

namespace vellora::assets {

enum class Wave { Sine, Triangle, Square, Saw, Organ };

struct Envelope {
    double attack = 0.005;  // seconds
    double decay = 0.1;
    double sustain = 0.7;  // level after the decay, 0..1
    double release = 0.05;
};

struct Note {
    double start = 0;    // seconds
    double length = 0;   // seconds until the release begins
    double freq = 440;   // Hz at the start
    double freqEnd = 0;  // Hz at the end of length (0: no glide)
    double amp = 0.3;
    Wave wave = Wave::Sine;
    Envelope env;
    double vibrato = 0;  // depth in semitones, 5.5 Hz, after a short delay
};

enum class Drum { Kick, Snare, Hat, Click };

// Frequency of a MIDI note number.
double MidiHz(double note);

class Mix {
  public:
    explicit Mix(double seconds);

    void Add(const Note& n);
    // A drum hit; `seed` makes its noise repeatable.
    void AddDrum(Drum d, double start, double amp, std::uint32_t seed);
    // Filtered noise burst with a decay (sweeps, shakers); cutoff in Hz, exponential decay time in s.
    void AddNoise(double start, double length, double amp, double cutoffStart, double cutoffEnd, double decay,
                  std::uint32_t seed);
    // Inharmonic metallic partials (coins, bells): each partial is a frequency and a relative level.
    void AddMetal(double start, double baseHz, const std::vector<std::pair<double, double>>& partials,
                  double amp, double decay);

    std::vector<double>& samples() { return samples_; }
    const std::vector<double>& samples() const { return samples_; }

  private:
    std::vector<double> samples_;
};

// Adds an echo (delay in seconds, feedback 0..1) in place; wraps round the end when `circular`.
void Echo(std::vector<double>& s, double delay, double feedback, double mix, bool circular);

// Fades the first and last `seconds` to silence (one-shot sounds).
void FadeEdges(std::vector<double>& s, double seconds);

// Scales to a peak of `peak` (0..1 of full scale) and converts to 16-bit.
std::vector<std::int16_t> ToPcm(const std::vector<double>& s, double peak);

}  // namespace vellora::assets
