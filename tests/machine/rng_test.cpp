// SPDX-License-Identifier: GPL-3.0-or-later

#include "machine/rng.h"

#include <gtest/gtest.h>

#include <vector>

namespace vellora {
namespace {

// Pins the word generator to known output and checks how its words become bounded draws, then does
// the same for the first values of the separate LcgRng. Seeding, regeneration and lazy start are
// tested on the raw words. The static conversions are tested on chosen words, without any
// generator state.
TEST(Rng, ReproducesThe1998ReferenceOutputForSeed4357) {
    Rng rng;
    rng.Seed(4357);
    const std::vector<std::uint32_t> expected = {3510405877u, 4290933890u, 2191955339u, 564929546u,
                                                 152112058u,  4262624192u, 2687398418u, 268830360u,
                                                 1763988213u, 578848526u};
    for (std::uint32_t word : expected) EXPECT_EQ(rng.NextWord(), word);
    // Ten words are already drawn, so these 614 use up the block of 624 and the next call must
    // regenerate.
    for (int i = 10; i < 624; ++i) rng.NextWord();
    EXPECT_EQ(rng.NextWord(), 2222118351u) << "625th word, after the first regeneration";
}

TEST(Rng, NeverSeededStartsAsSeed4357) {
    Rng fresh;
    EXPECT_EQ(fresh.index(), Rng::kNeverSeeded);
    Rng seeded;
    seeded.Seed(4357);
    // 1300 words cross two regenerations, after words 624 and 1248.
    for (int i = 0; i < 1300; ++i) ASSERT_EQ(fresh.NextWord(), seeded.NextWord()) << "word " << i;
}

TEST(Rng, SeedFillsTheStateWithMultiplier69069) {
    Rng rng;
    rng.Seed(1);
    EXPECT_EQ(rng.state()[0], 1u);
    EXPECT_EQ(rng.state()[1], 69069u);
    // The unsigned product wraps modulo 2^32, to 475559465.
    EXPECT_EQ(rng.state()[2], 69069u * 69069u);
    EXPECT_EQ(rng.index(), 624);
}

TEST(Rng, LargestWordGivesOneBelowN) {
    // This value needs 64 significant bits; a 53-bit double would round it to 1, and the draw
    // could then reach n.
    EXPECT_EQ(Rng::RealFromWord(0xFFFFFFFFu), 1.0L - 0x1p-64L);
    EXPECT_EQ(Rng::RealFromWord(0u), 0.0L);
    for (std::int32_t n = 1; n <= 480; ++n) ASSERT_EQ(Rng::BelowFromWord(0xFFFFFFFFu, n), n - 1) << "n " << n;
}

// Words where ordinary double precision lands one too high: the draw must be made in extended precision.
TEST(Rng, RandomBelowUsesExtendedPrecision) {
    struct Case {
        std::uint32_t word;
        std::int32_t n;
        std::int32_t expected;
    };
    // Each word times n lands on the edge of an integer: 1431655765 * 3 is 2^32 - 1, so rounding
    // decides between 0 and 1.
    const Case cases[] = {
        {1431655765u, 3, 0},   {2863311530u, 3, 1},   {858993459u, 5, 0},    {1431655765u, 12, 3},
        {2863311530u, 99, 65}, {286331153u, 240, 15}, {858993459u, 380, 75}, {572662306u, 480, 63},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rng::BelowFromWord(c.word, c.n), c.expected) << "word " << c.word << " n " << c.n;
    }
}

TEST(Rng, RandomBelowDrawsOneWordAndStaysInRange) {
    Rng a, b;
    a.Seed(12345);
    b.Seed(12345);
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t n = 3 + i % 478;
        const std::int32_t v = a.RandomBelow(n);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, n);
        // b advances one word per pass, so a draw that took more or fewer would break the match.
        ASSERT_EQ(v, Rng::BelowFromWord(b.NextWord(), n));
    }
}

TEST(LcgRng, FirstValuesAfterProgramStart) {
    LcgRng lcg;
    for (std::int32_t v : {346, 130, 10982, 1090, 11656}) EXPECT_EQ(lcg.LcgNext(), v);
}

}  // namespace
}  // namespace vellora
