// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/lottery_odds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace vellora::analysis {
namespace {

constexpr FlagSet kBig = InternalFlag::Big, kReg = InternalFlag::Reg, kSingle = InternalFlag::Single,
                  kReplay = InternalFlag::Replay, kMid = InternalFlag::Mid, kLow = InternalFlag::Low,
                  kHigh = InternalFlag::High;

// The odds 1/n of the machine's lottery, one row per setting 1..6, columns BIG, REG, SINGLE, REPLAY, MID,
// LOW, HIGH: written out by hand from the machine's design, not read from LotteryTable, so that a changed
// entry in the machine's table shows.
constexpr int kOddsRows[6][7] = {
    {380, 480, 32, 8, 18, 8, 80}, {350, 460, 32, 8, 18, 8, 80}, {330, 440, 32, 8, 18, 8, 80},
    {290, 420, 32, 8, 18, 8, 80}, {270, 400, 32, 8, 18, 8, 80}, {240, 380, 32, 8, 18, 8, 80},
};

// The enumerated lottery of every setting against closed forms written from its row: a draw for flag f hits
// with chance 1 / n; the first hit of a chain wins; with a bonus flag held, Single is added with chance
// 4/32, or after Mid or Low with a further chance of 1/3.
TEST(LotteryOdds, ClosedFormsForEverySetting) {
    for (int setting = 1; setting <= 6; ++setting) {
        SCOPED_TRACE(setting);
        const int* n = kOddsRows[setting - 1];
        const double b = 1.0 / n[0], r = 1.0 / n[1], s = 1.0 / n[2], p = 1.0 / n[3], m = 1.0 / n[4],
                     l = 1.0 / n[5], h = 1.0 / n[6];
        const double add = 4.0 / 32, keep = 1 - add, addAfter = 1 - keep * (2.0 / 3);
        const double smallMiss = (1 - h) * (1 - s) * (1 - m) * (1 - l) * (1 - p);
        const double q = (1 - b) * (1 - r);
        const double g = 4.0 / 5 / 12;  // a BIG general game's draws reach the 1/99 chain

        struct Case {
            LotteryMode mode;
            std::map<FlagSet, double> expect;
        };
        const std::vector<Case> cases = {
            {LotteryMode::Normal,
             {{kBig, b * keep},
              {kBig | kSingle, b * add},
              {kReg, (1 - b) * r * keep},
              {kReg | kSingle, (1 - b) * r * add},
              {kHigh, q * h},
              {kSingle, q * (1 - h) * s},
              {kMid, q * (1 - h) * (1 - s) * m},
              {kLow, q * (1 - h) * (1 - s) * (1 - m) * l},
              {kReplay, q * (1 - h) * (1 - s) * (1 - m) * (1 - l) * p},
              {FlagSet{}, q * smallMiss}}},
            {LotteryMode::NormalBigHeld,
             {{kBig | kHigh, h * keep},
              {kBig | kHigh | kSingle, h * add},
              {kBig | kSingle, (1 - h) * s + smallMiss * add},
              {kBig | kMid, (1 - h) * (1 - s) * m * (1 - addAfter)},
              {kBig | kMid | kSingle, (1 - h) * (1 - s) * m * addAfter},
              {kBig | kLow, (1 - h) * (1 - s) * (1 - m) * l * (1 - addAfter)},
              {kBig | kLow | kSingle, (1 - h) * (1 - s) * (1 - m) * l * addAfter},
              {kBig | kReplay, (1 - h) * (1 - s) * (1 - m) * (1 - l) * p * keep},
              {kBig | kReplay | kSingle, (1 - h) * (1 - s) * (1 - m) * (1 - l) * p * add},
              {kBig, smallMiss * keep}}},
            {LotteryMode::BigGeneral,
             {{kReplay, 1.0 / 5},
              {kHigh, 4.0 / 5 * 11 / 12},
              {kSingle, g / 99},
              {kMid, g * 98 / 99 / 99},
              {kLow, g * 98 / 99 * 98 / 99 / 99},
              {FlagSet{}, g * std::pow(98.0 / 99, 3)}}},
            {LotteryMode::Jac, {{kReplay, 15.0 / 16}, {FlagSet{}, 1.0 / 16}}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.mode));
            const std::vector<FlagSetOdds> odds = LotteryOdds(c.mode, Setting::FromNumber(setting));
            ASSERT_EQ(odds.size(), c.expect.size());
            double sum = 0;
            for (const FlagSetOdds& o : odds) {
                ASSERT_TRUE(c.expect.count(o.flags)) << int(o.flags.bits());
                EXPECT_NEAR(o.probability, c.expect.at(o.flags), 1e-12 * c.expect.at(o.flags))
                    << int(o.flags.bits());
                sum += o.probability;
            }
            EXPECT_NEAR(sum, 1, 1e-15);
        }
    }
}

// Only the bonus odds depend on the setting.
TEST(LotteryOdds, SettingsDifferOnlyInTheBonusOdds) {
    for (int setting = 1; setting <= 6; ++setting) {
        const auto normal = LotteryOdds(LotteryMode::Normal, Setting::FromNumber(setting));
        double big = 0;
        for (const FlagSetOdds& o : normal)
            if (o.flags.Has(InternalFlag::Big)) big += o.probability;
        EXPECT_NEAR(big, 1.0 / kOddsRows[setting - 1][0], 1e-15);
        const auto held = LotteryOdds(LotteryMode::NormalRegHeld, Setting::FromNumber(setting));
        const auto held1 = LotteryOdds(LotteryMode::NormalRegHeld, Setting::FromNumber(1));
        ASSERT_EQ(held.size(), held1.size());
        for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i].probability, held1[i].probability);
    }
}

}  // namespace
}  // namespace vellora::analysis
