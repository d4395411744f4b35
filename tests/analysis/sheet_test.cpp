// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "analysis/bonus_chain.h"
#include "analysis/outcome_tables.h"
#include "machine/tables.h"

namespace vellora::analysis {
namespace {

// Built once for the whole program: the outcome tables and the chain take a fraction of a second.
const OutcomeTables& Tables() {
    static const OutcomeTables tables;
    return tables;
}

const BonusChain& Chain() {
    static const BonusChain chain(Tables());
    return chain;
}

const SheetModel& Model() {
    static const SheetModel model;
    return model;
}

constexpr std::array<ReelOrder, 6> kOrders = {
    {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};

// The line symbols each flag allows: every outcome class of every kind of game may hold only lines (and a
// SingleSymbol) that its flags grant; every random-timing distribution sums to 1.
TEST(GameOutcomes, OnlyGrantedLinesAndWholeDistributions) {
    using enum InternalFlag;
    const std::array<InternalFlag, 7> flagOfSymbol = {Big, Reg, Single, Replay, High, Mid, Low};
    for (int k = 0; k < Tables().KindCount(); ++k) {
        const GameOutcomes& game = Tables().Game(k);
        SCOPED_TRACE(testing::Message()
                     << "mode " << int(game.kind().mode) << " flags " << int(game.kind().flags.bits()));
        for (const OutcomeClass& c : game.classes()) {
            for (int s = 0; s < 7; ++s)
                EXPECT_TRUE(!((c.lineSymbols >> s) & 1) || game.kind().flags.Has(flagOfSymbol[s])) << s;
            EXPECT_TRUE(!c.singlePaid || game.kind().flags.Has(Single));
            EXPECT_TRUE(!c.jacWin || game.kind().flags.Has(Replay));
        }
        for (const ReelOrder& order : kOrders) {
            const std::vector<double>& p = game.RandomTiming(order);
            EXPECT_NEAR(std::accumulate(p.begin(), p.end(), 0.0), 1, 1e-12);
        }
    }
}

// A player who sees everything lines up a held BIG (alone) in every game; random timing rarely does.
TEST(GameOutcomes, BestPlayLinesUpAHeldBig) {
    const int kind = Tables().KindOf({GameMode::Normal, FlagSet{InternalFlag::Big}});
    ASSERT_GE(kind, 0);
    const GameOutcomes& game = Tables().Game(kind);
    std::vector<double> big(game.classes().size());
    for (std::size_t c = 0; c < big.size(); ++c) big[c] = game.classes()[c].lineSymbols & 1 ? 1 : 0;
    std::vector<double> distribution;
    EXPECT_DOUBLE_EQ(game.BestPlay(big, &distribution), 1);
    EXPECT_NEAR(std::inner_product(big.begin(), big.end(), distribution.begin(), 0.0), 1, 1e-12);
    const std::vector<double>& timing = game.RandomTiming({0, 1, 2});
    EXPECT_LT(std::inner_product(big.begin(), big.end(), timing.begin(), 0.0), 0.2);
}

// For every setting: the stationary distribution is a distribution and is stationary; coins in and out per
// game add up over the states, over the modes' payout distributions and over the bonuses; out = in x rate.
TEST(BonusChain, StationarySanityPerSetting) {
    const BonusChain& chain = Chain();
    for (int setting = 1; setting <= 6; ++setting) {
        SCOPED_TRACE(setting);
        const std::vector<double> lottery = EdgeLotteryOdds(chain, Setting::FromNumber(setting));
        std::vector<double> prob(chain.EdgeCount());
        for (int i = 0; i < chain.StateCount(); ++i)
            for (const BonusChain::Slot& slot : chain.Slots(i)) {
                const auto& timing = Tables().Game(slot.kind).RandomTiming({0, 1, 2});
                for (std::size_t c = 0; c < timing.size(); ++c)
                    prob[slot.firstEdge + c] = lottery[slot.firstEdge + c] * timing[c];
            }
        const ChainSolution sol = SolveChain(chain, prob);

        const double total = std::accumulate(sol.stationary.begin(), sol.stationary.end(), 0.0);
        EXPECT_NEAR(total, 1, 1e-12);
        std::vector<double> next(sol.stationary.size(), 0.0);
        double in = 0, out = 0;
        for (int i = 0; i < chain.StateCount(); ++i) {
            const double pi = sol.stationary[static_cast<std::size_t>(i)];
            EXPECT_GE(pi, 0);
            double leaving = 0;
            for (const BonusChain::Slot& slot : chain.Slots(i))
                for (int c = 0; c < chain.EdgeCountOf(slot); ++c) {
                    const std::size_t e = slot.firstEdge + static_cast<std::size_t>(c);
                    next[chain.EdgeAt(e).to] += pi * prob[e];
                    leaving += prob[e];
                    in += pi * prob[e] * chain.CoinsIn(i);
                    out += pi * prob[e] * chain.EdgeAt(e).out;
                }
            EXPECT_NEAR(leaving, 1, 1e-12);
        }
        double residual = 0;
        for (std::size_t i = 0; i < next.size(); ++i)
            residual = std::max(residual, std::abs(next[i] - sol.stationary[i]));
        EXPECT_LT(residual, 1e-14);

        const SettingSheet sheet = Model().Compute(Setting::FromNumber(setting), {{0, 1, 2}, false});
        const PlayFigures& f = sheet.randomTiming;
        EXPECT_NEAR(f.inPerGame, in, 1e-12 * in);
        EXPECT_NEAR(f.outPerGame, out, 1e-12 * out);
        EXPECT_NEAR(f.outPerGame, f.inPerGame * f.payoutRate, 1e-12 * out);
        double shares = 0, paid = 0;
        for (const ModeFigures& mode : f.modes) {
            shares += mode.share;
            EXPECT_NEAR(std::accumulate(mode.payout.begin(), mode.payout.end(), 0.0), 1, 1e-12);
            for (int coins = 0; coins <= kMaxPayout; ++coins)
                paid += mode.share * mode.payout[static_cast<std::size_t>(coins)] * coins;
        }
        EXPECT_NEAR(shares, 1, 1e-12);
        EXPECT_NEAR(paid, out, 1e-12 * out);
        // Every coin is paid in a normal game or inside a bonus.
        const double normalGames = f.modes[0].share;
        const double bonusOut =
            normalGames * (f.bigPerNormalGame * f.bigCoinsOut + f.regPerNormalGame * f.regCoinsOut);
        const double normalOut =
            f.modes[0].share *
            std::inner_product(
                f.modes[0].payout.begin(), f.modes[0].payout.end(),
                std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}.begin(), 0.0);
        EXPECT_NEAR(normalOut + bonusOut, out, 1e-12 * out);
        // A BIG flag is drawn as often as BIGs start and flags are lined up: each drawn flag ends in a BIG.
        EXPECT_NEAR(f.bigPerNormalGame * normalGames, f.flagPerGame[InternalFlag::Big] * f.bigLinedUp, 1e-15);
        EXPECT_NEAR(f.bigPerNormalGame,
                    sheet.lottery[0].flag[InternalFlag::Big] *
                        (normalGames - f.flagPerGame[InternalFlag::Big] - f.flagPerGame[InternalFlag::Reg] +
                         f.bigPerNormalGame * normalGames + f.regPerNormalGame * normalGames) /
                        normalGames,
                    1e-12 * f.bigPerNormalGame);
    }
}

// Perfect information bounds every order of random timing, in every setting.
TEST(Sheet, PerfectInformationBoundsRandomTiming) {
    for (int setting = 1; setting <= 6; ++setting) {
        SCOPED_TRACE(setting);
        const SettingSheet best = Model().Compute(Setting::FromNumber(setting), {{0, 1, 2}, true});
        ASSERT_TRUE(best.hasPerfect);
        for (const ReelOrder& order : kOrders) {
            const SettingSheet timing = Model().Compute(Setting::FromNumber(setting), {order, false});
            EXPECT_GT(best.perfect.payoutRate, timing.randomTiming.payoutRate);
            EXPECT_GE(best.perfect.bigPerNormalGame, timing.randomTiming.bigPerNormalGame);
        }
    }
}

// The shared sheets are keyed by the setting and hold random timing in the order left, middle, right: each
// is the model's sheet for its own setting and that order, and differs from every other setting's and from
// another order's, so a wrong key would show.
TEST(Sheet, SharedRandomTimingSheetsAreKeyedBySetting) {
    for (int setting = 1; setting <= 6; ++setting) {
        SCOPED_TRACE(setting);
        const SettingSheet& shared = RandomTimingSheet(Setting::FromNumber(setting));
        EXPECT_EQ(&shared, &RandomTimingSheet(Setting::FromNumber(setting)));
        const SettingSheet fresh = Model().Compute(Setting::FromNumber(setting), {{0, 1, 2}, false});
        EXPECT_EQ(shared.randomTiming.payoutRate, fresh.randomTiming.payoutRate);
        EXPECT_EQ(shared.randomTiming.bigPerNormalGame, fresh.randomTiming.bigPerNormalGame);
        EXPECT_EQ(shared.randomTiming.regPerNormalGame, fresh.randomTiming.regPerNormalGame);
        EXPECT_NE(shared.randomTiming.payoutRate,
                  Model().Compute(Setting::FromNumber(setting), {{2, 1, 0}, false}).randomTiming.payoutRate);
        for (int other = 1; other <= 6; ++other)
            if (other != setting) {
                EXPECT_NE(shared.randomTiming.payoutRate,
                          RandomTimingSheet(Setting::FromNumber(other)).randomTiming.payoutRate)
                    << other;
                EXPECT_NE(shared.randomTiming.bigPerNormalGame,
                          RandomTimingSheet(Setting::FromNumber(other)).randomTiming.bigPerNormalGame)
                    << other;
            }
    }
    EXPECT_THROW(RandomTimingSheet(Setting::FromNumber(0)), std::invalid_argument);
    EXPECT_THROW(RandomTimingSheet(Setting::FromNumber(7)), std::invalid_argument);
}

}  // namespace
}  // namespace vellora::analysis
