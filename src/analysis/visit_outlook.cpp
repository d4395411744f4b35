// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/visit_outlook.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "analysis/outlook.h"

namespace vellora::analysis {

namespace {

constexpr int kGridValues = 400;
constexpr int kBandPoints = 40;
constexpr std::int64_t kShortestBand = 1000;

// The smallest grid coin x with mixed P(difference <= x) >= q, between grid points by straight lines.
double MixedQuantile(const std::array<std::vector<double>, kSettingCount>& atMost, std::int64_t lowest,
                     std::int64_t step, std::span<const double> weights, double q) {
    const std::size_t n = atMost[0].size();
    double previous = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double cdf = 0;
        for (std::size_t s = 0; s < kSettingCount; ++s) cdf += weights[s] * atMost[s][i];
        if (cdf >= q) {
            const double x = static_cast<double>(lowest) + static_cast<double>(step) * static_cast<double>(i);
            if (i == 0 || cdf == previous) return x;
            return x - static_cast<double>(step) * (cdf - q) / (cdf - previous);
        }
        previous = cdf;
    }
    return static_cast<double>(lowest) + static_cast<double>(step) * static_cast<double>(n - 1);
}

}  // namespace

BandModel::BandModel(std::int64_t longest, int points, const std::function<bool()>& cancelled)
    : longest_(longest) {
    if (longest < 1 || points < 1) throw std::invalid_argument("a band needs games and points");
    for (int k = 1; k <= points; ++k) {
        if (cancelled && cancelled()) throw Cancelled{};
        Grid grid;
        grid.games = std::max<std::int64_t>(1, longest * k / points);
        std::array<CoinDistribution, kSettingCount> d;
        std::int64_t low = INT64_MAX, high = INT64_MIN;
        for (Setting s : kSettings) {
            CoinDistribution& one = d[static_cast<std::size_t>(s.Index())];
            one = Outlook::For(s).Next(grid.games, OutlookStart::Fresh);
            // The band needs only the middle: 0.1% at each end is cut before the grid is laid.
            low = std::min(low, one.Quantile(0.001));
            high = std::max(high, one.Quantile(0.999));
        }
        grid.step = std::max<std::int64_t>(1, (high - low) / kGridValues + 1);
        grid.lowest = low;
        const auto values = static_cast<std::size_t>((high - low) / grid.step + 2);
        for (std::size_t s = 0; s < kSettingCount; ++s) {
            std::vector<double>& atMost = grid.atMost[s];
            atMost.assign(values, 0.0);
            double cdf = 0;
            std::size_t i = 0;
            for (std::size_t at = 0; at < values; ++at) {
                const std::int64_t x = grid.lowest + static_cast<std::int64_t>(at) * grid.step;
                for (; i < d[s].p.size() && d[s].lowest + static_cast<std::int64_t>(i) <= x; ++i)
                    cdf += d[s].p[i];
                atMost[at] = cdf;
            }
        }
        grids_.push_back(std::move(grid));
    }
}

std::vector<BandPoint> BandModel::Band(std::span<const double> weights) const {
    if (weights.size() != kSettingCount) throw std::invalid_argument("one weight per setting");
    std::vector<BandPoint> band = {{0, 0, 0}};
    for (const Grid& g : grids_) {
        band.push_back({g.games, MixedQuantile(g.atMost, g.lowest, g.step, weights, 0.1),
                        MixedQuantile(g.atMost, g.lowest, g.step, weights, 0.9)});
    }
    return band;
}

NextGames NextGamesOutlook(std::span<const double> weights,
                           const std::array<std::array<double, 3>, kSettingCount>& held, bool replay,
                           std::int64_t games) {
    if (weights.size() != kSettingCount) throw std::invalid_argument("one weight per setting");
    std::vector<CoinDistribution> parts;
    std::vector<double> used;
    for (Setting s : kSettings) {
        const double w = weights[static_cast<std::size_t>(s.Index())];
        if (w <= 0) continue;
        const Outlook& outlook = Outlook::For(s);
        std::vector<double> start(static_cast<std::size_t>(outlook.NormalStateCount()), 0.0);
        const HeldBonusFlag flags[3] = {HeldBonusFlag::None, HeldBonusFlag::Big, HeldBonusFlag::Reg};
        for (std::size_t h = 0; h < 3; ++h) {
            int a = outlook.NormalStateOf(flags[h], replay);
            if (a < 0) a = outlook.NormalStateOf(flags[h], false);
            if (a >= 0) start[static_cast<std::size_t>(a)] += held[static_cast<std::size_t>(s.Index())][h];
        }
        parts.push_back(outlook.Next(games, start));
        used.push_back(w);
    }
    double total = 0;
    for (double w : used) total += w;
    for (double& w : used) w /= total;
    const CoinDistribution mixed = Mix(parts, used);
    return {games, mixed.Mean(), mixed.AtLeast(1), mixed.Quantile(0.5)};
}

OutlookWorker::OutlookWorker() : thread_([this] { Run(); }) {}

OutlookWorker::~OutlookWorker() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void OutlookWorker::Submit(const Request& request) {
    {
        const std::lock_guard lock(mutex_);
        waiting_ = request;
    }
    wake_.notify_all();
}

std::optional<OutlookWorker::Result> OutlookWorker::Take() {
    const std::lock_guard lock(mutex_);
    std::optional<Result> result = std::move(done_);
    done_.reset();
    return result;
}

void OutlookWorker::Drain() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return !waiting_ && !busy_; });
}

void OutlookWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || waiting_.has_value(); });
        if (stop_) return;
        const Request request = *waiting_;
        waiting_.reset();
        busy_ = true;
        lock.unlock();
        Result result;
        result.request = request;
        try {
            if (!bands_ || bands_->longest() < request.visitGames) {
                std::int64_t longest = kShortestBand;
                while (longest < request.visitGames) longest *= 2;
                bands_ = std::make_unique<BandModel>(longest, kBandPoints, [this] { return stop_.load(); });
            }
            result.band = bands_->Band(request.weights);
            result.next = NextGamesOutlook(request.weights, request.held, request.replay, request.nextGames);
        } catch (const BandModel::Cancelled&) {
            return;
        } catch (const std::exception&) {
            result.band.clear();  // nothing to show; the counter keeps its last figures
        }
        lock.lock();
        busy_ = false;
        if (!result.band.empty()) done_ = std::move(result);
        wake_.notify_all();
    }
}

}  // namespace vellora::analysis
