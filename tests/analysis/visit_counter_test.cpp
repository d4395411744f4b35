// The visit counter fed by the real cabinet during auto play: its counts agree with the machine's own
// displays and with the coins that moved, and a new visit starts from zero while an ended one is kept.
#include "cabinet/visit_counter.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/input.h"
#include "sim/headless_visit.h"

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
    options.setting = 6;
    options.coin = 50000;
    sim::HeadlessVisit visit(options);
    VisitCounter counter;
    visit.cabinet().SetPlayObserver(&counter);
    counter.VisitStarted();  // the visit was started before the counter was attached
    visit.PressKey(platform::key::Letter('A'));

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
    // Every coin bet or paid, as the credit moved.
    EXPECT_EQ(counter.coinsOut() - counter.coinsIn(), p.coins - options.coin);

    // Newest first and at most the history's length; only the newest may still be running.
    ASSERT_EQ(bonuses.size(), VisitCounter::kHistoryLength);
    for (std::size_t i = 1; i < bonuses.size(); ++i) EXPECT_FALSE(bonuses[i].running);
    for (const BonusEntry& b : bonuses) EXPECT_GE(b.gamesBefore, 1);
    // The latest ended bonus paid what the cabinet's history panel counts for it.
    if (!bonuses.front().running) {
        EXPECT_EQ(bonuses.front().coins, visit.state().bonusCoins);
    }
    // The counter shows them as the cabinet's bonus history does: the last five, oldest first, newest last.
    const std::vector<BonusEntry> shown = counter.LastBonusesOldestFirst(5);
    ASSERT_EQ(shown.size(), 5u);
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].gamesBefore, bonuses[4 - i].gamesBefore);
    EXPECT_EQ(counter.LastBonusesOldestFirst(50).size(), VisitCounter::kHistoryLength);
}

TEST(VisitCounter, KeepsAnEndedVisitUntilTheNextStarts) {
    sim::VisitOptions options;
    options.seed = 3;
    options.setting = 1;
    options.coin = 60;  // soon out of coins
    sim::HeadlessVisit visit(options);
    VisitCounter counter;
    visit.cabinet().SetPlayObserver(&counter);
    counter.VisitStarted();
    visit.PressKey(platform::key::Letter('A'));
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
