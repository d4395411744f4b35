// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/calibration.h"

#include <gtest/gtest.h>

namespace vellora::history {
namespace {

// Checks how visit records become calibration figures. Each record pairs the setting that was in
// force with the probabilities stated for settings 1 to 6, and Calibrate counts the hits and sorts
// the probabilities into ten bins. One test compares the result with figures worked by hand, the
// other covers a probability of exactly 1 and an empty history.
VisitRecord Visit(int setting, std::array<double, kSettings> estimate) {
    VisitRecord r;
    r.setting = setting;
    r.estimate = estimate;
    return r;
}

// Four visits worked by hand: the likeliest setting was in force in three (2, 5 and 6; the third visit
// named 5 while 1 was in force). The 24 stated probabilities fall in the bins as listed below.
TEST(Calibration, MatchesHandComputedFiguresOnAFixedHistory) {
    const std::vector<VisitRecord> visits = {
        Visit(2, {0.05, 0.55, 0.15, 0.15, 0.05, 0.05}),
        Visit(5, {0.05, 0.05, 0.05, 0.25, 0.35, 0.25}),
        Visit(1, {0.15, 0.15, 0.15, 0.15, 0.25, 0.15}),
        Visit(6, {0.05, 0.05, 0.05, 0.05, 0.05, 0.75}),
    };
    const Calibration c = Calibrate(visits);
    EXPECT_EQ(c.visits, 4);
    EXPECT_EQ(c.hits, 3);
    EXPECT_DOUBLE_EQ(c.HitRate(), 0.75);
    struct Expected {
        std::int64_t pairs, inForce;
        double mean;
    };
    // bin: 0-10% 10-20% 20-30% 30-40% 40-50% 50-60% 60-70% 70-80% 80-90% 90-100%
    const Expected expected[kReliabilityBins] = {{11, 0, 0.05}, {7, 1, 0.15}, {3, 0, 0.25}, {1, 1, 0.35},
                                                 {0, 0, 0},     {1, 1, 0.55}, {0, 0, 0},    {1, 1, 0.75},
                                                 {0, 0, 0},     {0, 0, 0}};
    // Each visit states six probabilities, so the bins must share out 4 * 6 = 24 pairs with none
    // dropped or counted twice.
    std::int64_t pairs = 0;
    for (std::size_t b = 0; b < c.bins.size(); ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(c.bins[b].pairs, expected[b].pairs);
        EXPECT_EQ(c.bins[b].inForce, expected[b].inForce);
        // Summing 0.05 eleven times rounds, hence the tolerance. An empty bin must give a mean of
        // 0, not the NaN of 0/0.
        EXPECT_NEAR(c.bins[b].meanStated, expected[b].mean, 1e-12);
        EXPECT_DOUBLE_EQ(c.bins[b].low, 0.1 * static_cast<double>(b));
        pairs += c.bins[b].pairs;
    }
    EXPECT_DOUBLE_EQ(c.bins[1].Frequency(), 1.0 / 7.0);
    EXPECT_EQ(pairs, 24);
}

// A probability of 1 times ten bins would give index 10, one past the end, so it belongs in bin 9.
TEST(Calibration, CertaintyFallsInTheLastBinAndNoVisitsGiveNothing) {
    const Calibration c = Calibrate({Visit(3, {0, 0, 1, 0, 0, 0})});
    EXPECT_EQ(c.bins[9].pairs, 1);
    EXPECT_EQ(c.bins[9].inForce, 1);
    EXPECT_EQ(c.bins[0].pairs, 5);
    const Calibration none = Calibrate({});
    EXPECT_EQ(none.visits, 0);
    EXPECT_EQ(none.HitRate(), 0);
}

}  // namespace
}  // namespace vellora::history
