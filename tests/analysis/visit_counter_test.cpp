// SPDX-License-Identifier: GPL-3.0-or-later

// The visit counter fed by the real cabinet during auto play: its counts agree with the machine's own
// displays and with the coins that moved, and a new visit starts from zero while an ended one is kept.
#include "cabinet/visit_counter.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <sstream>

#include "machine/tables.h"
#include "platform/input.h"
#include "sim/headless_visit.h"
#include "sim/trace.h"
#include "sim/trace_sightings.h"

namespace vellora {
namespace {

// Lets auto play (switched on by the caller) run until the counter has seen `normalGames` normal games or
// the visit has ended.
void PlayUntil(sim::HeadlessVisit& visit, const VisitCounter& counter, std::int64_t normalGames) {
    std::int64_t seen = counter.normalGames();
    long turnsSinceGame = 0;
    while (counter.normalGames() < normalGames && !visit.Ended()) {
        ASSERT_TRUE(visit.Turn());
        turnsSinceGame = counter.normalGames() == seen ? turnsSinceGame + 1 : 0;
        seen = counter.normalGames();
        ASSERT_LT(turnsSinceGame, 1000000L) << "the visit stopped making progress";
    }
}

TEST(VisitCounter, AgreesWithTheMachineAndTheCoins) {
    sim::VisitOptions options;
    options.seed = 7;
    options.setting = Setting::FromNumber(6);
    options.coin = 50000;
    sim::HeadlessVisit visit(options);
    VisitCounter counter;
    visit.cabinet().SetPlayObserver(&counter);
    counter.VisitStarted();  // the visit was started before the counter was attached
    visit.Queue(&Cabinet::ToggleAutoPlay);

    // Few enough bonuses for the history to hold them all: the games before each add up to the normal
    // games (none are played while a bonus runs).
    PlayUntil(visit, counter, 1200);
    const auto& bonuses = counter.bonuses();
    ASSERT_EQ(static_cast<std::int64_t>(bonuses.size()), counter.big() + counter.reg());
    ASSERT_GE(bonuses.size(), 2u);
    const std::int64_t before =
        std::accumulate(bonuses.begin(), bonuses.end(), std::int64_t{0},
                        [](std::int64_t n, const BonusEntry& b) { return n + b.gamesBefore; });
    EXPECT_EQ(before + (bonuses.front().running ? 0 : counter.gamesSinceBonus()), counter.normalGames());

    PlayUntil(visit, counter, 5000);
    const PlayerRecord& p = visit.player();
    ASSERT_FALSE(visit.Ended());
    EXPECT_TRUE(counter.visitRunning());
    EXPECT_EQ(counter.normalGames(), 5000);
    EXPECT_EQ(counter.autoNormalGames(), 5000);
    EXPECT_TRUE(counter.MostlyAutoPlay());
    // The cabinet's own BIG, REG and games-since-bonus displays (a fresh player starts at zero).
    EXPECT_EQ(counter.big(), p.bigCount);
    EXPECT_EQ(counter.reg(), p.regCount);
    ASSERT_GT(counter.big() + counter.reg(), 10) << "too few bonuses to fill the history";
    EXPECT_EQ(counter.gamesSinceBonus(), p.gamesSinceBonus);
    // A BIG or REG starts with its line; every normal game's lines are kept in order.
    EXPECT_EQ(counter.LineGames(BigSymbol), counter.big());
    EXPECT_EQ(counter.LineGames(RegSymbol), counter.reg());
    ASSERT_EQ(static_cast<std::int64_t>(counter.normalGameLines().size()), counter.normalGames());
    std::int64_t plums = 0, cherries = 0;
    for (const SeenLines& game : counter.normalGameLines()) {
        plums += (game.lineSymbols >> LowSymbol) & 1;
        cherries += game.singlePaid ? 1 : 0;
    }
    EXPECT_EQ(plums, counter.LineGames(LowSymbol));
    EXPECT_EQ(cherries, counter.singlePaidGames());
    EXPECT_GT(plums, 0);
    EXPECT_GT(cherries, 0);
    // Every coin bet or paid, as the credit moved.
    EXPECT_EQ(counter.coinsOut() - counter.coinsIn(), p.coins - options.coin);

    // Newest first and at most the history's length; only the newest may still be running.
    ASSERT_EQ(bonuses.size(), VisitCounter::kHistoryLength);
    for (std::size_t i = 1; i < bonuses.size(); ++i) EXPECT_FALSE(bonuses[i].running);
    for (const BonusEntry& b : bonuses) EXPECT_GE(b.gamesBefore, 1);
    // The latest ended bonus paid what the cabinet's history panel counts for it (the seed ends the run
    // between bonuses).
    ASSERT_FALSE(bonuses.front().running);
    EXPECT_EQ(bonuses.front().coins, visit.state().bonusCoins);
    // The counter shows them as the cabinet's bonus history does: the last five, oldest first, newest last.
    const std::vector<BonusEntry> shown = counter.LastBonusesOldestFirst(5);
    ASSERT_EQ(shown.size(), 5u);
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].gamesBefore, bonuses[4 - i].gamesBefore);
    EXPECT_EQ(counter.LastBonusesOldestFirst(50).size(), VisitCounter::kHistoryLength);
}

// What the counter saw line up in each normal game is what the machine's line judgement finds in the trace
// of the same games (its windows and flags): the cabinet reports the lines the player sees.
TEST(VisitCounter, LinesAgreeWithTheTrace) {
    sim::VisitOptions options;
    options.seed = 12;
    options.setting = Setting::FromNumber(5);
    options.coin = 50000;
    sim::HeadlessVisit visit(options);
    VisitCounter counter;
    visit.cabinet().SetPlayObserver(&counter);
    counter.VisitStarted();
    sim::TraceDriver driver(visit);
    std::mt19937 presses(12);
    std::uniform_int_distribution<int> position(0, kStripLength - 1);
    std::stringstream trace;
    for (int game = 0; game < 1500; ++game) {
        sim::ScriptGame script;
        script.order = {0, 1, 2};
        for (int& p : script.press) p = position(presses);
        const auto record = driver.Play(script);
        ASSERT_TRUE(record.has_value());
        trace << sim::ToJson(*record) << '\n';
    }
    trace << "{\"end\":\"script\"}\n";
    std::string error;
    bool unreadable = false;
    const auto sightings = sim::ReadTraceSightings(trace, error, unreadable);
    ASSERT_TRUE(sightings.has_value()) << error;
    const auto& seen = counter.normalGameLines();
    ASSERT_EQ(sightings->size(), seen.size());
    int wins = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ((*sightings)[i].lineSymbols, seen[i].lineSymbols) << "normal game " << i;
        EXPECT_EQ((*sightings)[i].cherryPaid, seen[i].singlePaid) << "normal game " << i;
        wins += seen[i].lineSymbols != 0 || seen[i].singlePaid;
    }
    EXPECT_GT(wins, 100);
}

TEST(VisitCounter, KeepsAnEndedVisitUntilTheNextStarts) {
    sim::VisitOptions options;
    options.seed = 3;
    options.setting = Setting::FromNumber(1);
    options.coin = 60;  // soon out of coins
    sim::HeadlessVisit visit(options);
    VisitCounter counter;
    visit.cabinet().SetPlayObserver(&counter);
    counter.VisitStarted();
    visit.Queue(&Cabinet::ToggleAutoPlay);
    PlayUntil(visit, counter, 1000000);
    ASSERT_TRUE(visit.Ended());
    EXPECT_FALSE(counter.visitRunning());
    EXPECT_GT(counter.normalGames(), 10);
    // The game that ended the visit is counted too: the coins bet and paid account for the whole credit
    // (the game over clears the last one or two coins).
    EXPECT_GE(counter.coinsIn() - counter.coinsOut(), options.coin - 2);
    EXPECT_LE(counter.coinsIn() - counter.coinsOut(), options.coin);
    const std::int64_t games = counter.normalGames();

    visit.player().coins = 1000;
    visit.cabinet().StartGame();
    EXPECT_TRUE(counter.visitRunning());
    EXPECT_EQ(counter.normalGames(), 0);
    EXPECT_TRUE(counter.bonuses().empty());
    EXPECT_NE(games, 0);
}

}  // namespace
}  // namespace vellora
