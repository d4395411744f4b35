// SPDX-License-Identifier: GPL-3.0-or-later

// The outlook as a data counter shows it, without any toolkit: the band this visit's coin difference was
// expected to stay in (10% to 90%, from the visit's start, the settings mixed by the estimate's
// probabilities), and the next games from now (ahead with what chance, and the median), started from the
// estimate's belief about the hidden held flag. Computing takes from milliseconds to seconds, so a counter
// hands requests to an OutlookWorker, which computes them on its own thread and never delays a game.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "analysis/setting_estimate.h"

namespace vellora::analysis {

// The band's points: the 10% and 90% quantiles of the difference after `games` normal games from a fresh
// visit.
struct BandPoint {
    std::int64_t games = 0;
    double low = 0;   // 10% quantile
    double high = 0;  // 90% quantile
};

// Every setting's distribution after 1/points, 2/points ... of `longest` normal games, kept as its
// distribution function on a grid of at most a few hundred coin values, so that any mix of the settings
// gives its band at once. Building it computes 6 x points outlooks.
class BandModel {
  public:
    // `cancelled`, when given, is asked between two outlooks; once it says yes the build stops by throwing
    // BandModel::Cancelled.
    struct Cancelled {};
    BandModel(std::int64_t longest, int points, const std::function<bool()>& cancelled = {});

    std::int64_t longest() const { return longest_; }
    // The band under the settings mixed by `weights` (setting 1 first, summing to 1).
    std::vector<BandPoint> Band(std::span<const double> weights) const;

  private:
    struct Grid {
        std::int64_t games = 0;
        std::int64_t lowest = 0;
        std::int64_t step = 1;
        std::array<std::vector<double>, kSettingCount> atMost;  // P(difference <= lowest + i * step)
    };
    std::int64_t longest_;
    std::vector<Grid> grids_;
};

// The next games from now: mean, chance to be ahead and median, the settings mixed by `weights`, each
// started from its chance of a held flag (none, BIG, REG) and whether the last game won a replay.
struct NextGames {
    std::int64_t games = 0;
    double mean = 0;
    double ahead = 0;
    std::int64_t median = 0;
};
NextGames NextGamesOutlook(std::span<const double> weights,
                           const std::array<std::array<double, 3>, kSettingCount>& held, bool replay,
                           std::int64_t games);

// Computes counter outlooks on its own thread, newest request first: a request handed over while another
// is being computed replaces any that waits. Submit and Take never block on a computation.
class OutlookWorker {
  public:
    struct Request {
        std::array<double, kSettingCount> weights{};  // the estimate's probabilities
        std::array<std::array<double, 3>, kSettingCount> held{};
        bool replay = false;
        std::int64_t visitGames = 0;  // the band reaches at least this far
        std::int64_t nextGames = 1000;
        std::int64_t tag = 0;  // the caller's, handed back with the result (a visit's number, say)
    };
    struct Result {
        Request request;
        NextGames next;
        std::vector<BandPoint> band;  // from 0 to at least visitGames normal games
    };

    OutlookWorker();
    ~OutlookWorker();                              // waits for the computation in progress
    OutlookWorker(const OutlookWorker&) = delete;  // owns a thread
    OutlookWorker& operator=(const OutlookWorker&) = delete;

    void Submit(const Request& request);
    // The newest finished result not taken yet.
    std::optional<Result> Take();
    // Waits until every submitted request is done (for tests and shutdown).
    void Drain();

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> waiting_;
    std::optional<Result> done_;
    bool busy_ = false;
    std::atomic<bool> stop_ = false;    // also read by a band build in progress
    std::unique_ptr<BandModel> bands_;  // only the worker thread touches it
    std::thread thread_;
};

}  // namespace vellora::analysis
