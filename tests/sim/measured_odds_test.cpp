// SPDX-License-Identifier: GPL-3.0-or-later

// Figures that come from playing rather than from the rules' arithmetic: the measured auto-play odds the
// setting estimate weighs, against a fresh auto-play run of today's code, and the setting each visit draws.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "analysis/setting_odds.h"
#include "sim/headless_visit.h"
#include "sim/parallel.h"
#include "sim/sheet_check.h"

namespace vellora::sim {
namespace {

// The table was measured on about 3.4 to 3.6 million normal games per setting (seeds 1..100); its error is
// the run's own error scaled to that many games.
constexpr double kTableNormalGames = 3.4e6;

// A short auto-play run of each setting (seeds the table did not use) agrees with the measured table within
// 4 standard errors of the difference, figure by figure and summed over the settings, so a rule change that
// moves auto play shows the table as stale.
TEST(AutoPlayOdds, TheMeasuredTableMatchesAFreshRun) {
    constexpr int kVisits = 2;
    constexpr std::int64_t kGames = 40000;  // per visit, as the table's visits
    std::vector<CycleStats> parts(6 * kVisits);
    RunJobs(static_cast<int>(parts.size()), [&](int job) {
        const auto seed = static_cast<std::uint32_t>(1001 + job % kVisits);
        PlayAuto(
            kGames, job / kVisits + 1, [seed](int visit) { return seed + 1000 * visit; },
            parts[static_cast<std::size_t>(job)]);
    });

    using C = CycleStats;
    struct Figure {
        const char* name;
        C::Counter num, den;
        double analysis::SettingOdds::*odds;
    };
    const Figure figures[] = {{"BIG per normal game", C::kBig, C::kNormalGames, &analysis::SettingOdds::big},
                              {"REG per normal game", C::kReg, C::kNormalGames, &analysis::SettingOdds::reg},
                              {"payout rate", C::kOut, C::kIn, &analysis::SettingOdds::rate}};
    const analysis::SettingOddsTable& table = analysis::OddsFor(analysis::TimingModel::AutoPlay);
    std::array<double, 3> zSum{};
    for (int setting = 1; setting <= 6; ++setting) {
        SCOPED_TRACE(setting);
        C run;
        for (int v = 0; v < kVisits; ++v)
            run.Merge(parts[static_cast<std::size_t>((setting - 1) * kVisits + v)]);
        ASSERT_EQ(run.Total(C::kGames), kVisits * kGames);
        const double tableScale = run.Total(C::kNormalGames) / kTableNormalGames;
        for (std::size_t f = 0; f < std::size(figures); ++f) {
            const Figure& figure = figures[f];
            const double error = run.RatioError(figure.num, figure.den) * std::sqrt(1 + tableScale);
            ASSERT_GT(error, 0) << figure.name;
            const double z = (run.Ratio(figure.num, figure.den) -
                              table[static_cast<std::size_t>(setting - 1)].*figure.odds) /
                             error;
            EXPECT_LT(std::abs(z), 4)
                << figure.name << ": measured " << run.Ratio(figure.num, figure.den) << ", table "
                << table[static_cast<std::size_t>(setting - 1)].*figure.odds;
            zSum[f] += z;
        }
    }
    for (std::size_t f = 0; f < std::size(figures); ++f)
        EXPECT_LT(std::abs(zSum[f] / std::sqrt(6.0)), 4) << figures[f].name << " over all settings";
}

// The setting a visit draws from its seed is uniform over 1..6: a chi-square test (5 degrees of freedom;
// 20.5 is exceeded by chance once in a thousand) over a fixed set of seeds spread over the 32-bit range, as
// the millisecond ticks of visits started minutes or days apart are. (Seeds close together, such as 1..6000,
// draw unevenly: the generator's seeding routine fills its state linearly from the seed.)
TEST(SettingDraw, UniformOverSeeds) {
    constexpr int kSeeds = 6000;
    std::mt19937 seeds(20261214);  // its output is fixed by the C++ standard
    std::array<int, 6> counts{};
    for (int i = 0; i < kSeeds; ++i) {
        VisitOptions options;
        options.seed = static_cast<std::uint32_t>(seeds());
        HeadlessVisit visit(options);
        const std::int32_t setting = visit.player().setting->Index();
        ASSERT_GE(setting, 0);
        ASSERT_LE(setting, 5);
        ++counts[static_cast<std::size_t>(setting)];
    }
    const double expected = kSeeds / 6.0;
    double chiSquare = 0;
    for (const int n : counts) chiSquare += (n - expected) * (n - expected) / expected;
    EXPECT_LT(chiSquare, 20.5) << "counts " << counts[0] << " " << counts[1] << " " << counts[2] << " "
                               << counts[3] << " " << counts[4] << " " << counts[5];
}

}  // namespace
}  // namespace vellora::sim
