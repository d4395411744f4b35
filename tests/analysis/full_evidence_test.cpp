// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/full_evidence.h"

#include <gtest/gtest.h>

#include <memory>

#include "analysis/sheet.h"

namespace vellora::analysis {
namespace {

constexpr std::size_t kNone = 0, kBig = 1;
constexpr std::uint8_t kNothing = 0x00, kBigLine = 0x01, kCherry = 0x80;

// A made-up machine whose settings differ only in how often a cherry comes with a BIG flag drawn:
//   no flag held: nothing, stay 0.45; BIG lines up at once 0.05; cherry, stay 0.1; cherry, BIG held q;
//                 nothing, BIG held 0.4 - q
//   BIG held:     BIG lines up 0.3; cherry, still held 0.2; nothing, still held 0.5
// Two games, a cherry and then a BIG: the likelihood of setting i is 0.1 * 0.05 + q_i * 0.3, and after the
// cherry a BIG flag is held with chance q_i / (q_i + 0.1).
TEST(EvidenceFilter, HandComputedTwoGames) {
    const std::array<double, 6> q = {0.02, 0.05, 0.08, 0.1, 0.15, 0.2};
    auto steps = std::make_unique<SightingSteps>();
    SettingOddsTable odds{};
    for (std::size_t s = 0; s < 6; ++s) {
        auto& step = steps->step[s];
        step[kNone][kNothing][kNone] = 0.45;
        step[kNone][kBigLine][kNone] = 0.05;
        step[kNone][kCherry][kNone] = 0.1;
        step[kNone][kCherry][kBig] = q[s];
        step[kNone][kNothing][kBig] = 0.4 - q[s];
        step[kBig][kBigLine][kNone] = 0.3;
        step[kBig][kCherry][kBig] = 0.2;
        step[kBig][kNothing][kBig] = 0.5;
        odds[s].rate = 0.9 + 0.02 * static_cast<double>(s);
    }
    EvidenceFilter filter(*steps, odds, TimingModel::RandomTiming);
    filter.Observe(Sighting::FromKey(kCherry));
    for (std::size_t s = 0; s < 6; ++s) EXPECT_NEAR(filter.HeldFlag()[s][kBig], q[s] / (q[s] + 0.1), 1e-15);
    filter.Observe(Sighting::FromKey(kBigLine));
    EXPECT_EQ(filter.games(), 2);

    std::array<double, 6> likelihood{};
    double total = 0, rate = 0;
    for (std::size_t s = 0; s < 6; ++s) total += likelihood[s] = 0.1 * 0.05 + q[s] * 0.3;
    const SettingEstimate estimate = filter.Estimate();
    for (std::size_t s = 0; s < 6; ++s) {
        EXPECT_NEAR(estimate.probability[s], likelihood[s] / total, 1e-15);
        EXPECT_DOUBLE_EQ(filter.HeldFlag()[s][kNone], 1);
        rate += likelihood[s] / total * odds[s].rate;
    }
    EXPECT_NEAR(estimate.expectedRate, rate, 1e-15);
}

// The random-timing steps are the machine's: their long-run small wins are the sheet's, setting by setting.
TEST(EvidenceFilter, RandomTimingSmallWinsAreTheSheets) {
    const SmallWinOddsTable& wins = SmallWinOdds(TimingModel::RandomTiming);
    for (int setting = 1; setting <= 6; ++setting) {
        const ModeFigures& normal = RandomTimingSheet(Setting::FromNumber(setting)).randomTiming.modes[0];
        const auto& w = wins[static_cast<std::size_t>(setting - 1)];
        EXPECT_NEAR(w[static_cast<std::size_t>(SmallWin::Bell)], normal.lines[4], 1e-12);
        EXPECT_NEAR(w[static_cast<std::size_t>(SmallWin::Melon)], normal.lines[5], 1e-12);
        EXPECT_NEAR(w[static_cast<std::size_t>(SmallWin::Plum)], normal.lines[6], 1e-12);
        EXPECT_NEAR(w[static_cast<std::size_t>(SmallWin::Replay)], normal.lines[3], 1e-12);
        EXPECT_NEAR(w[static_cast<std::size_t>(SmallWin::Cherry)], normal.single, 1e-12);
    }
}

// Auto play presses at once in a held flag's first three games and aims from its fourth: a flag held on
// after its first game rarely lines up in the next two and mostly does in the fourth. Rarely, not never:
// a pressed reel can still be pulled in. Over the long run the steps bring the BIGs and REGs per normal
// game that auto play was measured to bring (a table of its own, other seeds, about 1% standard error).
TEST(EvidenceFilter, AutoPlayHeldFlagLinesUpWhenAimed) {
    const SightingSteps& steps = SightingStepsFor(TimingModel::AutoPlay);
    for (std::size_t s = 0; s < 6; ++s) {
        for (const HeldBonusFlag flag : {HeldBonusFlag::Big, HeldBonusFlag::Reg}) {
            // After game k of the flag, the chance that it lines up in game k + 1.
            std::array<double, 3> linesUp{};
            for (int k = 1; k <= 3; ++k) {
                const auto& from = steps.step[s][HiddenIndex(flag, k)];
                double held = 0, total = 0;
                for (const auto& byKey : from) {
                    for (std::size_t after = 0; after < kHiddenStates; ++after) {
                        total += byKey[after];
                        if (HeldOf(after) == flag) held += byKey[after];
                    }
                }
                EXPECT_NEAR(total, 1, 1e-12);
                linesUp[static_cast<std::size_t>(k - 1)] = 1 - held / total;
            }
            EXPECT_LT(linesUp[0], 0.15) << "setting " << s + 1;
            EXPECT_LT(linesUp[1], 0.15) << "setting " << s + 1;
            EXPECT_GT(linesUp[2], 0.6) << "setting " << s + 1;
        }
    }
}

// A cherry with a melon lines up only with a bonus flag held, which the high settings hold more often (and
// never in a visit's first game, which holds none); no games leave the prior; impossible counts are
// refused.
TEST(EvidenceFilter, SightingsMoveTheEstimate) {
    const SettingEstimate none = EstimateFromSightings(TimingModel::RandomTiming, {});
    for (double p : none.probability) EXPECT_NEAR(p, 1.0 / 6, 1e-15);
    std::vector<Sighting> games(4, Sighting{0x20, true});
    games[0] = Sighting{};
    const SettingEstimate seen = EstimateFromSightings(TimingModel::RandomTiming, games);
    EXPECT_GT(seen.probability[5], seen.probability[0]);

    SightingCounts counts;
    counts.bonuses = {100, 0, 0};
    counts.smallWins[static_cast<std::size_t>(SmallWin::Plum)] = 101;
    EXPECT_NE(SightingCountsError(counts), nullptr);
    EXPECT_THROW(EstimateFromCounts(TimingModel::RandomTiming, counts), std::invalid_argument);
    counts.smallWins = {1, 2, 12, 3, 10};
    const SettingEstimate fromCounts = EstimateFromCounts(TimingModel::RandomTiming, counts);
    double sum = 0;
    for (double p : fromCounts.probability) sum += p;
    EXPECT_NEAR(sum, 1, 1e-12);
}

}  // namespace
}  // namespace vellora::analysis
