// SPDX-License-Identifier: GPL-3.0-or-later

// The machine's two pseudo-random generators. Which one a caller uses, and how many values it draws, is
// part of the machine's behaviour: the internal lottery and the setting come from Rng, the stop controls'
// choices, the lever delay and the drop effect from LcgRng.
#pragma once

#include <array>
#include <cstdint>

namespace vellora {

// Mersenne Twister MT19937 in its 1998 reference form, with that version's seeding by the multiplier 69069.
class Rng {
  public:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr std::uint32_t kDefaultSeed = 4357;
    static constexpr std::int32_t kNeverSeeded = 625;

    // mt[0] = seed; mt[i] = 69069 * mt[i-1] mod 2^32.
    void Seed(std::uint32_t seed);

    // The next tempered word; a generator never seeded starts as if seeded with 4357.
    std::uint32_t NextWord();

    // NextWord() * K with K = (2^32 + 1) / 2^64 in 80-bit extended precision: in [0, 1), the largest
    // word gives 1 - 2^-64.
    long double NextReal() { return RealFromWord(NextWord()); }

    // NextReal() * n rounded to the 64-bit mantissa, truncated toward zero: 0..n-1 for n >= 1.
    std::int32_t RandomBelow(std::int32_t n) { return BelowFromWord(NextWord(), n); }

    static long double RealFromWord(std::uint32_t word);
    static std::int32_t BelowFromWord(std::uint32_t word, std::int32_t n);

    const std::array<std::uint32_t, N>& state() const { return mt_; }
    std::int32_t index() const { return mti_; }

  private:
    void Regenerate();

    std::array<std::uint32_t, N> mt_{};
    std::int32_t mti_ = kNeverSeeded;
};

// Linear congruential generator: s = s * 22695477 + 1, output (s >> 16) & 0x7FFF. Starts at 1 and is never
// reseeded, so its sequence is the same in every run.
class LcgRng {
  public:
    std::int32_t LcgNext() {
        s = s * 22695477u + 1u;
        return static_cast<std::int32_t>((s >> 16) & 0x7FFFu);
    }

    std::uint32_t s = 1;
};

}  // namespace vellora
