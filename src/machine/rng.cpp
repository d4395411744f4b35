// SPDX-License-Identifier: GPL-3.0-or-later

#include "machine/rng.h"

#include <cfloat>

namespace vellora {

// Generates Mersenne Twister words in blocks of 624 and scales them to reals and bounded integers.
// NextWord tempers one stored word per call and has Regenerate renew the block when it is used up.
// The scaling depends on a 64-bit mantissa, so other long double formats stop the build.
static_assert(LDBL_MANT_DIG == 64, "RandomBelow needs 80-bit extended precision (64-bit mantissa)");

namespace {

constexpr std::uint32_t kMatrixA = 0x9908B0DFu;
constexpr std::uint32_t kUpperMask = 0x80000000u;
constexpr std::uint32_t kLowerMask = 0x7FFFFFFFu;
constexpr std::uint32_t kMag01[2] = {0u, kMatrixA};

// (2^32 + 1) / 2^64, exact in a 64-bit mantissa.
constexpr long double kWordToReal = (4294967296.0L + 1.0L) / 18446744073709551616.0L;

}  // namespace

void Rng::Seed(std::uint32_t seed) {
    mt_[0] = seed;
    for (int i = 1; i < N; ++i) mt_[i] = 69069u * mt_[i - 1];
    // Marks the block as used up, so the next NextWord regenerates before it reads.
    mti_ = N;
}

void Rng::Regenerate() {
    int k = 0;
    for (; k < N - M; ++k) {
        const std::uint32_t y = (mt_[k] & kUpperMask) | (mt_[k + 1] & kLowerMask);
        mt_[k] = mt_[k + M] ^ (y >> 1) ^ kMag01[y & 1u];
    }
    // M - N is -227, so k = 227 reads word 0, which the first loop has already renewed.
    for (; k < N - 1; ++k) {
        const std::uint32_t y = (mt_[k] & kUpperMask) | (mt_[k + 1] & kLowerMask);
        mt_[k] = mt_[k + (M - N)] ^ (y >> 1) ^ kMag01[y & 1u];
    }
    const std::uint32_t y = (mt_[N - 1] & kUpperMask) | (mt_[0] & kLowerMask);
    mt_[N - 1] = mt_[M - 1] ^ (y >> 1) ^ kMag01[y & 1u];
    mti_ = 0;
}

std::uint32_t Rng::NextWord() {
    if (mti_ >= N) {
        if (mti_ == kNeverSeeded) Seed(kDefaultSeed);
        Regenerate();
    }
    std::uint32_t y = mt_[mti_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

long double Rng::RealFromWord(std::uint32_t word) {
    // x87 arithmetic rounds every product to the 64-bit mantissa, which is exactly what is wanted.
    return static_cast<long double>(word) * kWordToReal;
}

std::int32_t Rng::BelowFromWord(std::uint32_t word, std::int32_t n) {
    // For word 0x80000000 and n = 5 the product is just above 2.5, giving 2.
    const long double scaled = RealFromWord(word) * static_cast<long double>(n);
    return static_cast<std::int32_t>(scaled);
}

}  // namespace vellora
