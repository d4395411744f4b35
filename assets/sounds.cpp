// SPDX-License-Identifier: GPL-3.0-or-later

#include "sounds.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/sound_slots.h"
#include "synth.h"
#include "wav_writer.h"

namespace vellora::assets {

namespace {

// Peak levels: effects at about -4 dBFS, music at about -7 dBFS, so that many slots can sound together.
constexpr double kEffectPeak = 0.63;
// Lower than the effect peak so that effects stay audible over a running loop. Neither peak is
// used while a sound is being built: SynthesisOf pairs it with the function, and WriteSounds hands
// it to ToPcm.
constexpr double kMusicPeak = 0.45;

// Builds a note of one written pitch from a MIDI number, where 12 steps are an octave. It leaves
// freqEnd alone; sounds that glide, such as LeverStart, fill in a Note themselves.
Note Tone(double start, double length, double midi, double amp, Wave wave, Envelope env, double vibrato = 0) {
    Note n;
    n.start = start;
    n.length = length;
    n.freq = MidiHz(midi);
    n.amp = amp;
    n.wave = wave;
    n.env = env;
    n.vibrato = vibrato;
    return n;
}

// Last step of most effects. It moves the samples out of the mix, so `m` must not be used
// afterwards. The faded edges keep the sound from starting or stopping with a click; very short
// sounds pass a smaller fade to keep their attack.
std::vector<double> Finish(Mix& m, double fade = 0.003) {
    std::vector<double> s = std::move(m.samples());
    FadeEdges(s, fade);
    return s;
}

// ---- Effects ----

std::vector<double> ReelStop() {  // stop1: a short wooden thunk
    Mix m(0.14);
    // The body falls from 190 to 70 Hz within 90 ms, which makes it a thud instead of a tone. The
    // noise and the metallic partials add the knock at its start.
    Note body;
    body.length = 0.09;
    body.freq = 190;
    body.freqEnd = 70;
    body.amp = 0.9;
    body.env = {0.001, 0.09, 0.0, 0.03};
    m.Add(body);
    m.AddNoise(0, 0.03, 0.5, 2500, 600, 0.008, 11);
    m.AddMetal(0, 520, {{1, 0.3}, {2.7, 0.15}}, 0.5, 0.03);
    return Finish(m);
}

std::vector<double> BonusHit() {  // stop2: the bonus line lines up
    Mix m(0.9);
    const Envelope bell{0.002, 0.5, 0.0, 0.2};
    const double notes[] = {72, 76, 79, 84};
    // The four notes are a C major chord going up (C, E, G, C), one every 60 ms. The triangle note
    // and the metal ring below start at 0.24 s, exactly where a fifth note would fall.
    for (int i = 0; i < 4; ++i) m.Add(Tone(i * 0.06, 0.5, notes[i], 0.25, Wave::Square, bell));
    m.Add(Tone(0.24, 0.45, 88, 0.2, Wave::Triangle, {0.002, 0.45, 0.0, 0.2}));
    m.AddMetal(0.24, MidiHz(96), {{1, 0.4}, {2.76, 0.25}, {5.4, 0.12}}, 0.3, 0.4);
    return Finish(m);
}

std::vector<double> BetClick() {  // bet: a coin dropped into the slot
    Mix m(0.07);
    m.AddNoise(0, 0.012, 0.6, 7000, 3000, 0.003, 21);
    // The ring starts 4 ms after the noise, so the hit is heard just before the coin sounds.
    m.AddMetal(0.004, 2400, {{1, 0.5}, {1.52, 0.35}, {2.31, 0.2}}, 0.6, 0.03);
    return Finish(m, 0.002);
}

std::vector<double> UiClick() {  // window: a dry switch click
    Mix m(0.035);
    m.AddNoise(0, 0.01, 0.6, 6000, 2500, 0.0025, 31);
    m.Add(Tone(0, 0.012, 84, 0.35, Wave::Square, {0.0005, 0.012, 0.0, 0.006}));
    return Finish(m, 0.001);
}

std::vector<double> SelectBlip() {  // auto: a two-note blip
    Mix m(0.12);
    const Envelope e{0.002, 0.04, 0.3, 0.02};
    m.Add(Tone(0, 0.04, 81, 0.35, Wave::Square, e));
    m.Add(Tone(0.045, 0.05, 88, 0.35, Wave::Square, e));
    return Finish(m);
}

std::vector<double> CoinClink() {  // payout: short enough to restart at every paid coin (80 ms)
    // 75 ms leaves 5 ms before the next coin, so each clink can end before the slot is restarted.
    // A longer mix would be cut off during a payout.
    Mix m(0.075);
    m.AddMetal(0, 2637, {{1, 0.5}, {1.34, 0.4}, {2.02, 0.3}, {2.93, 0.15}}, 0.6, 0.035);
    m.AddNoise(0, 0.006, 0.3, 8000, 5000, 0.002, 41);
    return Finish(m, 0.002);
}

std::vector<double> ReplayChime() {  // replay: three rising bells
    Mix m(0.55);
    const double notes[] = {79, 84, 88};
    for (int i = 0; i < 3; ++i) {
        // The bells are G, C and E at 0, 0.09 and 0.18 s. Each rings on past the next start, so
        // they pile up into a chord.
        m.AddMetal(i * 0.09, MidiHz(notes[i]), {{1, 0.6}, {2.0, 0.2}, {3.0, 0.1}}, 0.45, 0.28);
    }
    return Finish(m);
}

std::vector<double> LeverStart() {  // start: lever pull and reel spin-up
    Mix m(0.32);
    Note thump;
    thump.length = 0.08;
    thump.freq = 110;
    thump.freqEnd = 55;
    thump.amp = 0.7;
    thump.env = {0.002, 0.08, 0.0, 0.03};
    m.Add(thump);
    m.AddNoise(0, 0.02, 0.5, 3000, 1000, 0.006, 51);
    // Noise and whirr both start at 0.03 s, after the first hit of the lever. The whirr climbs
    // from 90 to 220 Hz and lasts until 0.28 s, which leaves 40 ms of the mix for it to die away.
    m.AddNoise(0.03, 0.28, 0.25, 600, 4000, 0.12, 52);
    Note whirr;
    whirr.start = 0.03;
    whirr.length = 0.25;
    whirr.freq = 90;
    whirr.freqEnd = 220;
    whirr.amp = 0.18;
    whirr.wave = Wave::Saw;
    whirr.env = {0.03, 0.2, 0.5, 0.04};
    m.Add(whirr);
    return Finish(m);
}

std::vector<double> TitleJingle() {  // vellora: the machine's short fanfare
    Mix m(1.7);
    const Envelope lead{0.004, 0.1, 0.7, 0.08};
    const double run[] = {67, 72, 76, 79};
    // The run takes 0.09 s per note and ends at 0.36 s; two notes of 0.18 s then lead to 0.72 s.
    // There the top note, the C major chord, the bass and the kick start together, so a change of
    // tempo must move all these times.
    for (int i = 0; i < 4; ++i) m.Add(Tone(i * 0.09, 0.08, run[i], 0.22, Wave::Square, lead));
    m.Add(Tone(0.36, 0.18, 77, 0.22, Wave::Square, lead));
    m.Add(Tone(0.54, 0.18, 76, 0.22, Wave::Square, lead));
    m.Add(Tone(0.72, 0.7, 84, 0.24, Wave::Square, {0.004, 0.2, 0.6, 0.25}, 0.15));
    for (const double n : {60.0, 64.0, 67.0}) {
        m.Add(Tone(0.72, 0.7, n, 0.12, Wave::Organ, {0.01, 0.3, 0.6, 0.25}));
    }
    m.Add(Tone(0.72, 0.7, 48, 0.3, Wave::Triangle, {0.005, 0.3, 0.6, 0.25}));
    m.AddDrum(Drum::Kick, 0.72, 0.6, 61);
    // Does the work of Finish by hand, because the echo has to come before the fade: an echo added
    // later could leave a hard edge at the end. The held chord stops at 1.42 s, and the rest of
    // the 1.7 s is room for the echo.
    std::vector<double> s = std::move(m.samples());
    Echo(s, 0.18, 0.3, 0.25, false);
    FadeEdges(s, 0.003);
    return s;
}

std::vector<double> NoticeTick() {  // start2: one step of the notice lamp chase (ticks every 50 ms)
    // Must stay below the 50 ms step, so that one tick is over when the next begins.
    Mix m(0.045);
    m.Add(Tone(0, 0.02, 96, 0.3, Wave::Square, {0.0005, 0.02, 0.0, 0.01}));
    m.AddNoise(0, 0.008, 0.25, 9000, 6000, 0.002, 71);
    return Finish(m, 0.001);
}

std::vector<double> DropEffect() {  // drop: emblems fall with a whistle and sparkles
    Mix m(1.0);
    Note whistle;
    whistle.length = 0.75;
    whistle.freq = 1800;
    whistle.freqEnd = 300;
    whistle.amp = 0.25;
    whistle.wave = Wave::Triangle;
    whistle.env = {0.01, 0.5, 0.7, 0.15};
    m.Add(whistle);
    for (int i = 0; i < 10; ++i) {
        // Steps of 5 modulo 12 scatter the sparkles over one octave without a repeat: the ten
        // notes are 96, 91, 86, 93, 88, 95, 90, 85, 92 and 87. The last one starts at 0.77 s, just
        // before the closing kick.
        const double base = MidiHz(96 - (i * 5) % 12);
        m.AddMetal(0.05 + i * 0.08, base, {{1, 0.5}, {2.3, 0.2}}, 0.2, 0.08);
    }
    m.AddDrum(Drum::Kick, 0.8, 0.5, 81);
    return Finish(m);
}

std::vector<double> NoticeStart() {  // start5: lever start with a notice: a rising "something's up" tone
    Mix m(0.6);
    std::vector<double> base = LeverStart();
    // Lays the ordinary lever sound, at 80 percent, under the notice tones, so a change to
    // LeverStart is heard here too. The sound is 0.32 s long and the mix 0.6 s; the double bound
    // keeps the loop inside both if either length changes.
    for (std::size_t i = 0; i < base.size() && i < m.samples().size(); ++i) m.samples()[i] += base[i] * 0.8;
    const double notes[] = {76, 80, 83, 88};
    for (int i = 0; i < 4; ++i) {
        // The tones follow every 70 ms from 0.08 s, so the fifth and highest one below lands on
        // the next step, 0.36 s.
        m.Add(Tone(0.08 + i * 0.07, 0.08, notes[i], 0.2, Wave::Square, {0.002, 0.05, 0.5, 0.05}));
    }
    m.Add(Tone(0.36, 0.14, 92, 0.18, Wave::Square, {0.002, 0.1, 0.5, 0.08}, 0.3));
    return Finish(m);
}

std::vector<double> SpecialSpin() {  // start3: the special spin's rising sweep
    Mix m(0.9);
    Note sweep;
    sweep.length = 0.75;
    sweep.freq = 180;
    sweep.freqEnd = 1400;
    sweep.amp = 0.25;
    sweep.wave = Wave::Square;
    sweep.env = {0.02, 0.3, 0.8, 0.12};
    sweep.vibrato = 0.6;
    m.Add(sweep);
    // The copy takes over length, envelope and vibrato, so both voices move together. Its start
    // and end frequencies are half of those above, which keeps it an octave lower throughout the
    // sweep. Values set on `sweep` after this line would not reach it.
    Note under = sweep;
    under.freq = 90;
    under.freqEnd = 700;
    under.wave = Wave::Saw;
    under.amp = 0.15;
    m.Add(under);
    m.AddNoise(0, 0.8, 0.12, 800, 8000, 0.5, 91);
    return Finish(m);
}

// ---- Music loops ----

// A loop of `beats` beats at `bpm`: `compose` adds the events of one cycle with a time offset. Three
// cycles are rendered one after the other and the middle one is kept, so everything that rings over the
// end of a cycle (releases, echo) sounds at the start of the next: the loop joins without a seam.
std::vector<double> RenderLoop(double bpm, int beats, double echoBeats,
                               const std::function<void(Mix&, double, std::uint32_t)>& compose) {
    // Times are in seconds. BIG music has 32 beats at 140 bpm, so one cycle is about 13.7 s; JAC
    // at 150 bpm takes 12.8 s and the menu at 100 bpm 19.2 s.
    const double beat = 60.0 / bpm;
    const double cycle = beats * beat;
    Mix m(3 * cycle);
    // The cycles must be identical for the join to work. Each gets the same third argument, and
    // the callers ignore it and take their drum seeds from the bar number alone.
    for (int c = 0; c < 3; ++c) compose(m, c * cycle, 0);
    std::vector<double> all = std::move(m.samples());
    Echo(all, echoBeats * beat, 0.3, 0.22, false);
    const std::size_t n = static_cast<std::size_t>(std::lround(cycle * kSampleRate));
    // Keeps samples n to 2n, the middle cycle. No edge fade is applied here: it would make a short
    // dip at each repeat of the loop.
    return std::vector<double>(all.begin() + static_cast<long>(n), all.begin() + static_cast<long>(2 * n));
}

// One melody step. Steps are played one after the other, and a rest still uses up its length. The
// lengths must add up to the bars they fill, or the melody drifts against the bass and drums,
// which are placed by bar.
struct Step {
    int pitch;  // MIDI note, or -1 for a rest
    int len;    // in eighths (BIG, menu) or sixteenths (JAC)
};

// BIG music: bright and festive, C major, 140 bpm, eight bars.
std::vector<double> BigMusic() {
    const double bpm = 140;
    const double e = 60.0 / bpm / 2;  // an eighth
    // The lengths add up to 64 eighths, eight bars of eight. The closing rest is part of that sum.
    static const std::vector<Step> melody = {
        {76, 2}, {79, 2}, {84, 3}, {83, 1}, {81, 2}, {79, 2}, {76, 3}, {74, 1}, {77, 2}, {81, 2}, {84, 2},
        {81, 2}, {79, 3}, {77, 1}, {76, 2}, {74, 2}, {76, 2}, {79, 2}, {84, 3}, {86, 1}, {88, 2}, {86, 2},
        {84, 2}, {81, 2}, {77, 2}, {81, 2}, {86, 2}, {84, 2}, {83, 2}, {86, 2}, {79, 2}, {-1, 2}};
    static const int roots[8] = {36, 33, 29, 31, 36, 33, 29, 31};  // C Am F G
    // The chords are written in positions close to each other: F is A, C, F and G is B, D, G. The
    // voices thus move only a few steps from bar to bar.
    static const int chords[8][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67},
                                     {60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67}};
    return RenderLoop(bpm, 32, 0.75, [&](Mix& m, double t0, std::uint32_t) {
        double t = t0;
        for (const Step& s : melody) {
            if (s.pitch >= 0) {
                // A note sounds for 85 percent of its step, which separates repeated and
                // neighbouring notes. The time below moves on by the full step, for rests too.
                m.Add(Tone(t, s.len * e * 0.85, s.pitch, 0.2, Wave::Square, {0.004, 0.08, 0.6, 0.05}, 0.12));
            }
            t += s.len * e;
        }
        for (int bar = 0; bar < 8; ++bar) {
            const double b0 = t0 + bar * 8 * e;
            for (int k = 0; k < 8; ++k) {
                // The bass alternates between the root and its octave: bar 0 plays 36, 48, 36, 48
                // and so on, one note per eighth.
                const int pitch = roots[bar] + ((k % 2) ? 12 : 0);
                m.Add(Tone(b0 + k * e, e * 0.7, pitch, 0.32, Wave::Triangle, {0.003, 0.05, 0.7, 0.03}));
            }
            for (const int k : {1, 3, 5, 7}) {  // off-beat chord stabs
                for (const int c : chords[bar]) {
                    m.Add(Tone(b0 + k * e, e * 0.5, c, 0.06, Wave::Organ, {0.003, 0.05, 0.5, 0.03}));
                }
            }
            // Each bar has 16 seeds to itself and uses offsets 1 to 12, so no two hits in the loop
            // share one. The other loops start at 1000 and 2000 to stay clear of this range.
            const std::uint32_t seed = static_cast<std::uint32_t>(bar * 16);
            m.AddDrum(Drum::Kick, b0, 0.55, seed + 1);
            m.AddDrum(Drum::Kick, b0 + 4 * e, 0.55, seed + 2);
            m.AddDrum(Drum::Snare, b0 + 2 * e, 0.28, seed + 3);
            m.AddDrum(Drum::Snare, b0 + 6 * e, 0.28, seed + 4);
            // The hats are louder on the odd eighths, together with the chord stabs, while kick
            // and snare hold the four beats.
            for (int k = 0; k < 8; ++k) m.AddDrum(Drum::Hat, b0 + k * e, k % 2 ? 0.12 : 0.07, seed + 5 + k);
        }
    });
}

// JAC music: driving arpeggios, A minor, 150 bpm, eight bars.
std::vector<double> JacMusic() {
    const double bpm = 150;
    const double s16 = 60.0 / bpm / 4;
    static const int chords[4][4] = {{57, 60, 64, 69}, {53, 57, 60, 65}, {55, 59, 62, 67}, {52, 56, 59, 64}};
    static const int roots[4] = {33, 29, 31, 28};  // Am F G E
    // The lengths add up to 64 sixteenths, which is four bars, because the lead plays only in the
    // second half of the loop.
    static const std::vector<Step> lead = {{76, 6}, {74, 2}, {72, 4}, {71, 4}, {72, 6}, {74, 2}, {77, 8},
                                           {79, 6}, {77, 2}, {76, 4}, {74, 4}, {71, 8}, {68, 4}, {71, 4}};
    return RenderLoop(bpm, 32, 0.75, [&](Mix& m, double t0, std::uint32_t) {
        // Indexes into the four notes of the bar's chord. In A minor the bar starts 69, 72, 76, 81
        // and turns back down; the last four entries break the wave before the next chord.
        static const int pattern[16] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 2, 1, 3};
        for (int bar = 0; bar < 8; ++bar) {
            const int c = bar % 4;
            const double b0 = t0 + bar * 16 * s16;
            for (int k = 0; k < 16; ++k) {
                const int pitch = chords[c][pattern[k]] + 12;
                // From bar 4 on the arpeggio drops from 0.14 to 0.09 to make room for the lead,
                // which enters at the same bar.
                m.Add(Tone(b0 + k * s16, s16 * 0.7, pitch, bar < 4 ? 0.14 : 0.09, Wave::Square,
                           {0.002, 0.04, 0.4, 0.02}));
            }
            for (int k = 0; k < 8; ++k) {
                const int pitch = roots[c] + ((k % 2) ? 12 : 0);
                m.Add(Tone(b0 + k * 2 * s16, s16 * 1.5, pitch, 0.34, Wave::Saw, {0.003, 0.06, 0.6, 0.03}));
            }
            // A bar uses offsets 0 to 27 for its 22 hits, so the spacing is 32 here instead of 16.
            const std::uint32_t seed = static_cast<std::uint32_t>(1000 + bar * 32);
            for (int k = 0; k < 4; ++k)
                m.AddDrum(Drum::Kick, b0 + k * 4 * s16, 0.55, seed + static_cast<std::uint32_t>(k));
            m.AddDrum(Drum::Snare, b0 + 4 * s16, 0.25, seed + 10);
            m.AddDrum(Drum::Snare, b0 + 12 * s16, 0.25, seed + 11);
            for (int k = 0; k < 16; ++k) {
                m.AddDrum(Drum::Hat, b0 + k * s16, k % 4 == 2 ? 0.14 : 0.06,
                          seed + 12 + static_cast<std::uint32_t>(k));
            }
        }
        double t = t0 + 4 * 16 * s16;  // the lead enters in the second half
        for (const Step& s : lead) {
            // Unlike the other two melodies, this one has no test for rests, so the list must not
            // contain -1: it would be played as note 11. Pitches are written an octave below where
            // they sound.
            m.Add(Tone(t, s.len * s16 * 0.9, s.pitch + 12, 0.2, Wave::Saw, {0.005, 0.1, 0.7, 0.06}, 0.15));
            t += s.len * s16;
        }
    });
}

// Menu music: relaxed, F major seventh chords, 100 bpm, eight bars.
std::vector<double> MenuMusic() {
    const double bpm = 100;
    const double e = 60.0 / bpm / 2;
    static const int chords[4][4] = {{53, 57, 60, 64}, {50, 53, 57, 60}, {55, 58, 62, 65}, {48, 52, 55, 58}};
    static const int roots[4] = {41, 38, 43, 36};  // Fmaj7 Dm7 Gm7 C7
    // Adds up to 64 eighths, rests included, like the BIG melody. It sounds an octave higher than
    // written, which lifts it clear of the chords.
    static const std::vector<Step> melody = {{72, 3}, {69, 1}, {67, 2}, {69, 2}, {65, 4}, {62, 2}, {65, 2},
                                             {67, 3}, {70, 1}, {69, 2}, {67, 2}, {64, 6}, {-1, 2}, {72, 3},
                                             {74, 1}, {72, 2}, {69, 2}, {65, 4}, {69, 2}, {72, 2}, {74, 3},
                                             {72, 1}, {70, 2}, {67, 2}, {65, 6}, {-1, 2}};
    return RenderLoop(bpm, 32, 0.75, [&](Mix& m, double t0, std::uint32_t) {
        double t = t0;
        for (const Step& s : melody) {
            if (s.pitch >= 0) {
                m.Add(Tone(t, s.len * e * 0.9, s.pitch + 12, 0.22, Wave::Triangle, {0.01, 0.2, 0.6, 0.12},
                           0.1));
            }
            t += s.len * e;
        }
        for (int bar = 0; bar < 8; ++bar) {
            const int c = bar % 4;
            const double b0 = t0 + bar * 8 * e;
            for (const int n : chords[c]) {
                // The chord is held for 7.5 of the bar's 8 eighths, with a slow attack, so the
                // harmony changes softly.
                m.Add(Tone(b0, 7.5 * e, n, 0.05, Wave::Organ, {0.08, 0.6, 0.6, 0.15}));
            }
            for (int k = 0; k < 4; ++k) {
                // One bass note per beat, with the fifth on the third beat: an F bar plays 41, 41,
                // 48, 41.
                const int pitch = roots[c] + (k == 2 ? 7 : 0);
                m.Add(Tone(b0 + k * 2 * e, e * 1.6, pitch, 0.3, Wave::Sine, {0.004, 0.2, 0.6, 0.05}));
            }
            const std::uint32_t seed = static_cast<std::uint32_t>(2000 + bar * 16);
            m.AddDrum(Drum::Kick, b0, 0.35, seed);
            // The second, softer kick falls on the sixth eighth, between two beats, which gives
            // the loop its lilt.
            m.AddDrum(Drum::Kick, b0 + 5 * e, 0.25, seed + 1);
            for (int k = 0; k < 8; ++k)
                m.AddDrum(Drum::Hat, b0 + k * e, k % 2 ? 0.06 : 0.03,
                          seed + 2 + static_cast<std::uint32_t>(k));
        }
    });
}

// The synthesis of the sound loaded into each slot, and its peak level.
struct Synthesis {
    // A plain function pointer is enough, since the makers take no arguments. Null marks a slot
    // without a sound.
    std::vector<double> (*make)();
    double peak;
};

Synthesis SynthesisOf(platform::SoundSlot slot) {
    using enum platform::SoundSlot;
    // The using-enum above brings in slot names that hide functions of the same name. BigMusic,
    // JacMusic, NoticeStart, SpecialSpin and MenuMusic therefore need the `assets::` prefix; the
    // other makers have names of their own.
    switch (slot) {
        case Stop1:
            return {ReelStop, kEffectPeak};
        case Stop2:
            return {BonusHit, kEffectPeak};
        case Bet:
            return {BetClick, kEffectPeak};
        case WindowClick:
            return {UiClick, kEffectPeak};
        case Selection:
            return {SelectBlip, kEffectPeak};
        case Payout:
            return {CoinClink, kEffectPeak};
        case Replay:
            return {ReplayChime, kEffectPeak};
        case Start:
            return {LeverStart, kEffectPeak};
        case Title:
            return {TitleJingle, kEffectPeak};
        case BigMusic:
            return {assets::BigMusic, kMusicPeak};
        case JacMusic:
            return {assets::JacMusic, kMusicPeak};
        case SpecialStart:
            return {NoticeTick, kEffectPeak};
        case Drop:
            return {DropEffect, kEffectPeak};
        case NoticeStart:
            return {assets::NoticeStart, kEffectPeak};
        case SpecialSpin:
            return {assets::SpecialSpin, kEffectPeak};
        case MenuMusic:
            return {assets::MenuMusic, kMusicPeak};
    }
    // Reached for a slot value without a case. WriteSounds reads the null maker as a failure.
    return {nullptr, 0};
}

}  // namespace

// One file for each entry of the program's sound table, named as the program loads it.
bool WriteSounds(const QString& dir) {
    bool ok = true;
    for (const platform::SoundFile& f : platform::kSoundFiles) {
        const Synthesis s = SynthesisOf(f.slot);
        // The order of the terms matters. A null maker stops the line before it is called, and
        // `ok` comes last so that an earlier failure does not keep later files from being written.
        // Once false, the result stays false.
        ok = s.make && WriteWav(dir + "/" + f.file, ToPcm(s.make(), s.peak), 1) && ok;
    }
    return ok;
}

}  // namespace vellora::assets
