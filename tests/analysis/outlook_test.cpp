// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/outlook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "analysis/shared_chain.h"
#include "analysis/sheet.h"

namespace vellora::analysis {
namespace {

// The coin difference of the next `games` normal games played one game at a time over the whole bonus
// chain, bonus games included, without folding anything: the reference the outlook must match.
std::map<std::int64_t, double> PlayedOut(int setting, int games, HeldBonusFlag held) {
    const BonusChain& chain = SharedBonusChain();
    const std::vector<double> lottery = EdgeLotteryOdds(chain, Setting::FromNumber(setting));
    // Normal states are handled after the bonus states of the same game count, bonus states in the chain's
    // forward order: then every game leads to a later key and each key is expanded once.
    std::vector<int> rank(static_cast<std::size_t>(chain.StateCount()));
    int next = 0;
    for (int x : chain.BonusOrder()) rank[static_cast<std::size_t>(x)] = next++;
    for (int x : chain.NormalStates()) rank[static_cast<std::size_t>(x)] = next++;
    int start = -1;
    for (int x : chain.NormalStates())
        if (chain.State(x).held == held && !chain.State(x).replay) start = x;

    using Key = std::tuple<int, int, int>;    // games started, rank, state
    constexpr std::int64_t kLowest = -10000;  // coins as offsets from here
    std::map<Key, std::vector<double>> live;
    std::vector<double> none(static_cast<std::size_t>(-kLowest) + 1, 0.0);
    none.back() = 1;  // no coins yet
    live[{0, rank[static_cast<std::size_t>(start)], start}] = none;
    std::map<std::int64_t, double> done;
    while (!live.empty()) {
        const auto [key, coins] = *live.begin();
        live.erase(live.begin());
        const auto [played, unused, x] = key;
        const bool normal = chain.NormalIndex(x) >= 0;
        if (normal && played == games) {
            for (std::size_t i = 0; i < coins.size(); ++i)
                if (coins[i] != 0) done[kLowest + static_cast<std::int64_t>(i)] += coins[i];
            continue;
        }
        for (const BonusChain::Slot& slot : chain.Slots(x)) {
            const auto& timing = chain.tables().Game(slot.kind).RandomTiming({0, 1, 2});
            for (std::size_t c = 0; c < timing.size(); ++c) {
                const std::size_t e = slot.firstEdge + c;
                const double p = lottery[e] * timing[c];
                if (p == 0) continue;
                const BonusChain::Edge& edge = chain.EdgeAt(e);
                const int y = static_cast<int>(edge.to);
                auto& into = live[{played + (normal ? 1 : 0), rank[static_cast<std::size_t>(y)], y}];
                const std::int64_t shift = edge.out - chain.CoinsIn(x);
                into.resize(std::max(into.size(), coins.size() + static_cast<std::size_t>(
                                                                     std::max<std::int64_t>(shift, 0))),
                            0.0);
                for (std::size_t i = 0; i < coins.size(); ++i)
                    if (coins[i] != 0)
                        into[static_cast<std::size_t>(static_cast<std::int64_t>(i) + shift)] += p * coins[i];
            }
        }
    }
    return done;
}

double At(const CoinDistribution& d, std::int64_t coins) {
    const std::int64_t i = coins - d.lowest;
    return i < 0 || i >= static_cast<std::int64_t>(d.p.size()) ? 0.0 : d.p[static_cast<std::size_t>(i)];
}

// One, two and three games from each start, against playing them out game by game.
TEST(Outlook, MatchesTheGamesPlayedOut) {
    const std::pair<OutlookStart, HeldBonusFlag> starts[] = {{OutlookStart::Fresh, HeldBonusFlag::None},
                                                             {OutlookStart::BigHeld, HeldBonusFlag::Big},
                                                             {OutlookStart::RegHeld, HeldBonusFlag::Reg}};
    for (const auto& [start, held] : starts) {
        for (int games = 1; games <= 3; ++games) {
            SCOPED_TRACE(testing::Message() << "start " << int(start) << " games " << games);
            const int setting = games == 2 ? 6 : 1;
            const CoinDistribution d = Outlook::For(Setting::FromNumber(setting)).Next(games, start);
            const std::map<std::int64_t, double> reference = PlayedOut(setting, games, held);
            double worst = 0;
            for (const auto& [coins, p] : reference) worst = std::max(worst, std::abs(At(d, coins) - p));
            for (std::size_t i = 0; i < d.p.size(); ++i) {
                const std::int64_t coins = d.lowest + static_cast<std::int64_t>(i);
                if (!reference.contains(coins)) worst = std::max(worst, d.p[i]);
            }
            EXPECT_LT(worst, 1e-12);
        }
    }
}

// The mean differs from N times the sheet's long-run difference per normal game by a bounded amount (what
// the start changes), and the probabilities sum to one.
TEST(Outlook, MeanGrowsAsTheSheetSays) {
    for (int setting : {1, 6}) {
        const PlayFigures& sheet = RandomTimingSheet(Setting::FromNumber(setting)).randomTiming;
        const double perGame = (sheet.outPerGame - sheet.inPerGame) / sheet.modes[0].share;
        double previousGap = 0;
        for (std::int64_t games : {1000, 10000, 100000}) {
            SCOPED_TRACE(testing::Message() << "setting " << setting << " games " << games);
            const CoinDistribution d =
                Outlook::For(Setting::FromNumber(setting)).Next(games, OutlookStart::Fresh);
            double total = 0;
            for (double p : d.p) total += p;
            EXPECT_NEAR(total, 1, 1e-9);
            const double gap = d.Mean() - static_cast<double>(games) * perGame;
            EXPECT_LT(std::abs(gap), 50);
            if (games > 1000) {
                EXPECT_NEAR(gap, previousGap, 1e-3);  // the start's effect has died out
            }
            previousGap = gap;
        }
    }
}

// A held BIG is worth about one BIG; the figures agree with the distribution they summarise.
TEST(Outlook, HeldBigAndFigures) {
    const Outlook& outlook = Outlook::For(Setting::FromNumber(3));
    const OutlookFigures fresh = Summarise(outlook.Next(1000, OutlookStart::Fresh));
    const OutlookFigures big = Summarise(outlook.Next(1000, OutlookStart::BigHeld));
    const PlayFigures& sheet = RandomTimingSheet(Setting::FromNumber(3)).randomTiming;
    EXPECT_NEAR(big.mean - fresh.mean, sheet.bigCoinsOut - sheet.bigCoinsIn, 40);
    EXPECT_GT(big.ahead, fresh.ahead);
    for (std::size_t i = 1; i < fresh.quantiles.size(); ++i)
        EXPECT_LE(fresh.quantiles[i - 1], fresh.quantiles[i]);
    const CoinDistribution d = outlook.Next(1000, OutlookStart::Fresh);
    EXPECT_GE(d.AtMost(fresh.quantiles[3]), 0.5);
    EXPECT_LT(d.AtMost(fresh.quantiles[3] - 1), 0.5);
    EXPECT_NEAR(d.AtLeast(1) + d.AtMost(0), 1, 1e-12);
}

}  // namespace
}  // namespace vellora::analysis
