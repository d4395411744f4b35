// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/lottery_odds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "machine/tables.h"

namespace vellora::analysis {
namespace {

constexpr FlagSet kBig = InternalFlag::Big, kReg = InternalFlag::Reg, kSingle = InternalFlag::Single,
                  kReplay = InternalFlag::Replay, kMid = InternalFlag::Mid, kLow = InternalFlag::Low,
                  kHigh = InternalFlag::High;

// The enumerated lottery of setting 4 against closed forms written from the lottery table: a draw for
// flag f hits with chance 1 / LotteryTable[3][f]; the first hit of a chain wins; with a bonus flag held,
// Single is added with chance 4/32, or after Mid or Low with a further chance of 1/3.
TEST(LotteryOdds, ClosedFormsForSetting4) {
    const auto& t = LotteryTable[3];
    using enum InternalFlag;
    const double b = 1.0 / t[Big], r = 1.0 / t[Reg], h = 1.0 / t[High], s = 1.0 / t[Single], m = 1.0 / t[Mid],
                 l = 1.0 / t[Low], p = 1.0 / t[Replay];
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
        const std::vector<FlagSetOdds> odds = LotteryOdds(c.mode, 4);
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

// Only the bonus odds depend on the setting.
TEST(LotteryOdds, SettingsDifferOnlyInTheBonusOdds) {
    for (int setting = 1; setting <= 6; ++setting) {
        const auto normal = LotteryOdds(LotteryMode::Normal, setting);
        double big = 0;
        for (const FlagSetOdds& o : normal)
            if (o.flags.Has(InternalFlag::Big)) big += o.probability;
        EXPECT_NEAR(big, 1.0 / LotteryTable[static_cast<std::size_t>(setting - 1)][InternalFlag::Big], 1e-15);
        const auto held = LotteryOdds(LotteryMode::NormalRegHeld, setting);
        const auto held1 = LotteryOdds(LotteryMode::NormalRegHeld, 1);
        ASSERT_EQ(held.size(), held1.size());
        for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i].probability, held1[i].probability);
    }
}

}  // namespace
}  // namespace vellora::analysis
