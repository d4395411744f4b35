// SPDX-License-Identifier: GPL-3.0-or-later

// The outlook: the exact distribution of the coin difference (coins paid minus coins bet) over the next N
// normal games under random timing (reels stopped left, middle, right, each pressed uniformly), bonus
// games included. Every bonus is folded into the normal game that started it as one excursion with its
// exact distribution of coins and of the normal state it ends in (the bonus states form no cycle), so that
// a small chain over the normal states remains. Its N-game distribution comes from characteristic
// functions: a small complex matrix power per frequency, then an inverse FFT. A frequency whose bound on
// every remaining term is below 1e-17 is taken as zero; the window of coins is wide enough that what wraps
// around it is below that too, so every probability is exact to far better than 1e-9.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "analysis/bonus_chain.h"

namespace vellora::analysis {

// Where the next games start: a fresh visit (no bonus flag held, no replay won), or with a BIG or REG flag
// held from an earlier game.
enum class OutlookStart : std::uint8_t { Fresh, BigHeld, RegHeld };

// The exact distribution of a whole number of coins: P(lowest + i) = p[i].
struct CoinDistribution {
    std::int64_t lowest = 0;
    std::vector<double> p;

    double Mean() const;
    double StandardDeviation() const;
    double AtLeast(std::int64_t coins) const;  // P(difference >= coins)
    double AtMost(std::int64_t coins) const;   // P(difference <= coins)
    // The smallest x with P(difference <= x) >= q.
    std::int64_t Quantile(double q) const;
};

// The settings' distributions mixed by their probabilities (weights summing to 1).
CoinDistribution Mix(std::span<const CoinDistribution> parts, std::span<const double> weights);

inline constexpr std::array<double, 7> kOutlookQuantiles = {0.05, 0.10, 0.25, 0.50, 0.75, 0.90, 0.95};

// What the tool and the counter show of an outlook.
struct OutlookFigures {
    double mean = 0;
    double standardDeviation = 0;
    double ahead = 0;                                                // P(difference > 0)
    double upBy500 = 0;                                              // P(difference >= +500)
    double downBy500 = 0;                                            // P(difference <= -500)
    std::array<std::int64_t, kOutlookQuantiles.size()> quantiles{};  // by kOutlookQuantiles
};
OutlookFigures Summarise(const CoinDistribution& distribution);

class Outlook {
  public:
    // The outlook of the setting (one the machine plays), built on first use (its bonus excursions and the
    // normal-game chain) and shared for the rest of the process. Thread-safe.
    static const Outlook& For(Setting setting);

    explicit Outlook(Setting setting);
    ~Outlook();
    Outlook(const Outlook&) = delete;  // large tables, built once
    Outlook& operator=(const Outlook&) = delete;

    Setting setting() const { return setting_; }

    // The normal states in the bonus chain's order (BonusChain::NormalStates), and which one holds `held`
    // with or without a replay won in the game before (-1 when the chain has none).
    int NormalStateCount() const;
    int NormalStateOf(HeldBonusFlag held, bool replay) const;
    // The start as a distribution over the normal states.
    std::vector<double> StartOf(OutlookStart start) const;

    // The coin difference over the next `games` normal games (at least 0), from a distribution over the
    // normal states. The bonus a last game starts is played to its end.
    CoinDistribution Next(std::int64_t games, std::span<const double> start) const;
    CoinDistribution Next(std::int64_t games, OutlookStart start) const {
        return Next(games, StartOf(start));
    }

    // The expected coin difference of one normal game (its bonus included) from each normal state.
    std::vector<double> MeanStep() const;

  private:
    struct Kernel;
    Setting setting_;
    std::unique_ptr<Kernel> kernel_;
};

}  // namespace vellora::analysis
