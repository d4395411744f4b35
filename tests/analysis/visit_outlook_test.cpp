// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/visit_outlook.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/outlook.h"

namespace vellora::analysis {
namespace {

// With all weight on one setting, the band is that setting's 10% and 90% quantiles, to the grid's step; a
// mix lies between the pure settings.
TEST(VisitOutlook, BandIsTheMixedQuantiles) {
    const BandModel model(2000, 4);
    std::array<double, kSettingCount> one{};
    one[1] = 1;
    const std::vector<BandPoint> band = model.Band(one);
    ASSERT_EQ(band.size(), 5u);
    EXPECT_EQ(band[0].games, 0);
    for (std::size_t k = 1; k < band.size(); ++k) {
        EXPECT_EQ(band[k].games, 500 * static_cast<std::int64_t>(k));
        const CoinDistribution d =
            Outlook::For(Setting::FromNumber(2)).Next(band[k].games, OutlookStart::Fresh);
        const double step = std::max(1.0, (d.Quantile(0.999) - d.Quantile(0.001)) / 400.0) + 1;
        EXPECT_NEAR(band[k].low, static_cast<double>(d.Quantile(0.1)), 2 * step);
        EXPECT_NEAR(band[k].high, static_cast<double>(d.Quantile(0.9)), 2 * step);
    }
    std::array<double, kSettingCount> low{}, high{}, mixed{};
    low[0] = 1;
    high[5] = 1;
    mixed[0] = mixed[5] = 0.5;
    const auto a = model.Band(low), b = model.Band(high), m = model.Band(mixed);
    EXPECT_GT(m[4].high, a[4].high);
    EXPECT_LT(m[4].high, b[4].high);
}

// The next games from a held BIG beat those from none; the worker hands back the newest request's result.
TEST(VisitOutlook, NextGamesAndWorker) {
    std::array<double, kSettingCount> weights{};
    weights.fill(1.0 / 6);
    std::array<std::array<double, 3>, kSettingCount> none{}, big{};
    for (auto& h : none) h = {1, 0, 0};
    for (auto& h : big) h = {0, 1, 0};
    const NextGames plain = NextGamesOutlook(weights, none, false, 1000);
    const NextGames held = NextGamesOutlook(weights, big, false, 1000);
    EXPECT_GT(held.ahead, plain.ahead);
    EXPECT_GT(held.mean, plain.mean + 200);
    std::vector<CoinDistribution> parts;
    for (int s = 1; s <= 6; ++s)
        parts.push_back(Outlook::For(Setting::FromNumber(s)).Next(1000, OutlookStart::Fresh));
    const std::vector<double> w(weights.begin(), weights.end());
    EXPECT_NEAR(plain.ahead, Mix(parts, w).AtLeast(1), 1e-12);

    OutlookWorker worker;
    OutlookWorker::Request request;
    request.weights = weights;
    request.held = none;
    request.visitGames = 1500;
    worker.Submit(request);
    request.held = big;
    worker.Submit(request);
    worker.Drain();
    const auto result = worker.Take();
    ASSERT_TRUE(result.has_value());
    EXPECT_NEAR(result->next.ahead, held.ahead, 1e-12);
    EXPECT_GE(result->band.back().games, 1500);
    EXPECT_FALSE(worker.Take().has_value());
}

}  // namespace
}  // namespace vellora::analysis
