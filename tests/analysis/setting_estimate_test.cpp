// SPDX-License-Identifier: GPL-3.0-or-later

// The setting estimate against values computed by hand (exact rational arithmetic for the likelihoods,
// 40-digit arithmetic for the very long visit), and its refusal of counts that cannot have been seen.
#include "analysis/setting_estimate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "analysis/setting_odds.h"

namespace vellora::analysis {
namespace {

// Round odds, so that the hand computation is easy to repeat.
constexpr SettingOddsTable kOdds = {{
    {1.0 / 400, 1.0 / 500, 0.90},
    {1.0 / 380, 1.0 / 480, 0.95},
    {1.0 / 360, 1.0 / 460, 1.00},
    {1.0 / 340, 1.0 / 440, 1.05},
    {1.0 / 320, 1.0 / 420, 1.10},
    {1.0 / 300, 1.0 / 400, 1.15},
}};

struct Case {
    BonusCounts counts;
    std::array<double, kSettingCount> probability;
    double expectedRate;
};

TEST(SettingEstimate, MatchesHandComputedPosteriors) {
    const Case cases[] = {
        {{0, 0, 0}, {1 / 6.0, 1 / 6.0, 1 / 6.0, 1 / 6.0, 1 / 6.0, 1 / 6.0}, 1.025},
        {{1, 1, 0},
         {0.144434645434558, 0.152036468878483, 0.160482939371732, 0.169923112275951, 0.180543306793198,
          0.192579527246078},
         1.03339212739265},
        {{1000, 3, 2},
         {0.164721089370648, 0.168165736488963, 0.169954717363574, 0.169639577624888, 0.166739985963622,
          0.160778893188305},
         1.02439241569434},
        {{2000, 10, 4},
         {0.0870865408343117, 0.111534263493784, 0.141558982170269, 0.177450620181829, 0.218740150758102,
          0.263629442561705},
         1.05600559521104},
        {{8000, 30, 20},
         {0.0313446399076286, 0.0593718875602193, 0.106218470741108, 0.176627544905115, 0.267436955838061,
          0.359000501047868},
         1.08332208961747},
        {{8000, 10, 30},
         {0.215868186164629, 0.220002854946152, 0.203810396700021, 0.168081535020481, 0.120188494137701,
          0.0720485330310153},
         0.998643244755676},
        // Far beyond where the likelihoods themselves underflow a double: only setting 4 is left.
        {{100000000, 300000, 230000}, {0, 0, 0, 1, 1.53092636572626e-139, 0}, 1.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.counts.games << " games, " << c.counts.big << " BIG, " << c.counts.reg << " REG");
        const SettingEstimate e = EstimateSetting(kOdds, c.counts);
        for (int i = 0; i < kSettingCount; ++i) {
            const double want = c.probability[static_cast<std::size_t>(i)];
            EXPECT_NEAR(e.probability[static_cast<std::size_t>(i)], want, 1e-12 + 1e-9 * want)
                << "setting " << i + 1;
        }
        EXPECT_NEAR(e.expectedRate, c.expectedRate, 1e-12);
    }
}

TEST(SettingEstimate, RefusesCountsThatCannotBeSeen) {
    const BonusCounts bad[] = {{-1, 0, 0},  {10, -1, 0}, {10, 0, -1}, {10, 11, 0},
                               {10, 0, 11}, {10, 6, 5},  {0, 1, 0}};
    for (const BonusCounts& c : bad) {
        EXPECT_NE(BonusCountsError(c), nullptr) << c.games << " " << c.big << " " << c.reg;
        EXPECT_THROW(EstimateSetting(kOdds, c), std::invalid_argument);
    }
    EXPECT_EQ(BonusCountsError({10, 5, 5}), nullptr);  // every game a bonus: possible
}

// Both tables the counter weighs hold usable odds in setting order: a higher setting brings bonuses more
// often and pays more, and a BIG is commoner than a REG.
TEST(SettingOdds, BothModelsHoldOddsInSettingOrder) {
    for (TimingModel model : {TimingModel::RandomTiming, TimingModel::AutoPlay}) {
        SCOPED_TRACE(std::string(TimingModelName(model)));
        const SettingOddsTable& odds = OddsFor(model);
        for (int i = 0; i < kSettingCount; ++i) {
            const SettingOdds& o = odds[static_cast<std::size_t>(i)];
            EXPECT_GT(o.reg, 0);
            EXPECT_GT(o.big, o.reg);
            EXPECT_LT(o.big + o.reg, 0.01);
            EXPECT_GT(o.rate, 0.8);
            EXPECT_LT(o.rate, 1.3);
            if (i == 0) continue;
            const SettingOdds& lower = odds[static_cast<std::size_t>(i - 1)];
            EXPECT_GT(o.big + o.reg, lower.big + lower.reg) << "setting " << i + 1;
            EXPECT_GT(o.rate, lower.rate) << "setting " << i + 1;
        }
    }
}

}  // namespace
}  // namespace vellora::analysis
