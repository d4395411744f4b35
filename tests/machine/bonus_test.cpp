// SPDX-License-Identifier: GPL-3.0-or-later

// Whole bonuses played from the line that starts them to the game that ends them.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game_script.h"

namespace vellora::test {
namespace {

// Drives the machine through scripts in which each character is one game, then compares its
// counters, coins and recorded host calls with figures worked out by hand. B starts a BIG and G a
// REG, a dash wins nothing, and R is a JAC-in during general games and a win during JAC games. The
// first test checks the state in which many scripts end, the second the exact order of calls
// through one BIG, and the third the limit of the bonus counters.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(Bonus, ScriptedBonuses) {
    // Fields that a case leaves out expect zero or false, which is the state after a bonus has
    // ended.
    struct Case {
        const char* name;
        std::string script;
        std::int32_t expectCoin = 0;
        // Counts from the game after the one that starts the bonus, so the 15 coins of that game
        // and its bet are not in it.
        std::int32_t expectBonusCoins = 0;
        bool inBig = false, inBigGame = false, inJac = false;
        std::int32_t bigGamesLeft = 0, jacSetsLeft = 0, jacInsLeft = 0;
        std::int32_t expectPlay = 0;
        // The three reels are redrawn dim once when a BIG ends, so 3 means that it ended. A BIG
        // still running gives 0, and so does a REG.
        int expectDimRedraws = 0;  // reel redraws in the dim shade
        int expectJacIns = 0;
    };
    // The sums start from 1000 coins. The starting game bets 3 and pays 15, which gives 1012. A
    // lost general game costs 3 and a lost JAC game 1. A JAC-in bets 3 and pays 7, so it adds 4,
    // and a JAC win adds 14. After a set that ended with a win the next game is free, so a JAC-in
    // there adds the full 7, and a closing dash costs nothing.
    const std::vector<Case> cases = {
        {.name = "BIG ends after 30 general games",
         .script = "B" + Repeat("-", 30),
         .expectCoin = 1000 - 3 + 15 - 90,
         .expectBonusCoins = -90,
         .expectDimRedraws = 3},
        {.name = "JAC-in in the 30th general game: the end of that JAC set ends the BIG",
         .script = "B" + Repeat("-", 29) + "R" + Repeat("R", 8),
         .expectCoin = 1012 - 87 + 4 + 8 * 14,
         .expectBonusCoins = -90 + 7 + 8 * 14,
         .expectDimRedraws = 3,
         .expectJacIns = 1},
        {.name = "JAC-in in the 30th general game, set ends after 12 games",
         .script = "B" + Repeat("-", 29) + "R" + Repeat("-", 12),
         .expectCoin = 1012 - 87 + 4 - 12,
         .expectBonusCoins = -90 + 7 - 12,
         .expectDimRedraws = 3,
         .expectJacIns = 1},
        {.name = "first JAC set over: back to general games",
         .script = "BR" + Repeat("R", 8),
         .expectCoin = 1012 + 4 + 8 * 14,
         .expectBonusCoins = 4 + 8 * 14,
         .inBig = true,
         .inBigGame = true,
         .bigGamesLeft = 29,
         .jacSetsLeft = 2,
         .jacInsLeft = 2,
         .expectPlay = 1,
         .expectJacIns = 1},
        {.name = "BIG ends with its third JAC set; games after a JAC win take no coin",
         .script = "B" + Repeat("R" + Repeat("R", 8), 3) + "-",
         .expectCoin = 1012 + 4 + 2 * 7 + 24 * 14,
         .expectBonusCoins = 4 + 2 * 7 + 24 * 14,
         .expectPlay = 1,
         .expectDimRedraws = 3,
         .expectJacIns = 3},
        {.name = "REG of eight JAC wins, left HighSymbol counts",
         .script = "G" + Repeat("K", 8) + "-",
         .expectCoin = 1012 + 8 * 14,
         .expectBonusCoins = 8 * 14,
         .expectPlay = 1},
        {.name = "REG of twelve JAC games",
         .script = "G" + Repeat("-", 12),
         .expectCoin = 1012 - 12,
         .expectBonusCoins = -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new machine for each case, so that no counter carries over.
        Machine m;
        PrepareMachine(m);
        m.player().speed = 0;
        m.player().dot = 10;
        RecordingHost host(m);

        PlayGames(m, host, c.script);

        const MachineState& s = m.state;
        EXPECT_EQ(m.player().coins, c.expectCoin);
        EXPECT_EQ(s.bonusCoins, c.expectBonusCoins);
        EXPECT_EQ(s.inBig, c.inBig);
        EXPECT_EQ(s.inBigGame, c.inBigGame);
        EXPECT_EQ(s.inJac, c.inJac);
        EXPECT_EQ(s.bigGamesLeft, c.bigGamesLeft);
        EXPECT_EQ(s.jacSetsLeft, c.jacSetsLeft);
        EXPECT_EQ(s.jacInsLeft, c.jacInsLeft);
        EXPECT_EQ(m.player().gamesSinceBonus, c.expectPlay);
        EXPECT_EQ(
            host.Count("Reel 0 1008 dim") + host.Count("Reel 1 1008 dim") + host.Count("Reel 2 1008 dim"),
            c.expectDimRedraws);
        // A REG starts the JAC music itself, without a JAC-in, so its one start is taken off.
        EXPECT_EQ(host.Count("Play JacMusic loop") - (c.script[0] == 'G' ? 1 : 0), c.expectJacIns);
        EXPECT_EQ(host.goals + host.gameOvers, 0);
    }
}

TEST(Bonus, BigStartAndEndCalls) {
    Machine m;
    PrepareMachine(m);
    m.player().gamesSinceBonus = 41;
    // Set by hand in place of a draw; evaluating the BIG line must use it up, as checked below.
    m.state.flags.Set(InternalFlag::Big);
    RecordingHost host(m);
    LeverStart(m, host);  // the 42nd game since the last bonus
    // Drops the lever's calls so that the positions below refer to the evaluation alone.
    host.calls.clear();
    Evaluate(m, host, ScriptWindow('B'));

    const MachineState& s = m.state;
    EXPECT_FALSE(s.flags.Has(InternalFlag::Big));
    EXPECT_EQ(s.flagHeldGames, 0);
    EXPECT_EQ(m.player().bigCount, 1);
    EXPECT_EQ(s.bonusKind, BonusKind::Big);
    EXPECT_TRUE(host.TimerEnabled(EffectTimer::FastTopBlink));
    EXPECT_TRUE(host.TimerEnabled(EffectTimer::CounterBlink));
    // The BIG starts after its own game's 15 coins, with a 500 ms pause that serves no events.
    const int start = host.IndexOf("Play BigMusic loop");
    // Ends the test if the call is missing, because the slice below would otherwise begin before
    // the start of the list.
    ASSERT_GE(start, 0);
    EXPECT_GT(start, host.IndexOf("Digit Paid=15"));
    // Compared as one unbroken run, so an extra, missing or swapped call fails. The history row
    // shows 42 because the starting game counts too: 41 + 1.
    const std::vector<std::string> opening = {"Play BigMusic loop",
                                              "Sleep 500",
                                              "SlowTopBlink off",
                                              "FastTopBlink on",
                                              "Draw JacInLampsOn 260,50",
                                              "Draw JacWinLampsOn 61,50",
                                              "Draw NoticeLampsOff 4,82",
                                              "History 42 Big - newRow",
                                              "Digit Big=1",
                                              "Digit BonusGames=30",
                                              "CounterBlink on"};
    EXPECT_EQ(
        std::vector<std::string>(host.calls.begin() + start, host.calls.begin() + start + opening.size()),
        opening);

    // 29 general games, then a JAC-in in the 30th.
    PlayGames(m, host, std::string(29, '-'));
    // 30 - 29 leaves one general game, so the JAC-in that follows is won in the very last one.
    EXPECT_EQ(s.bigGamesLeft, 1);
    host.calls.clear();
    PlayGames(m, host, "R");
    // One JAC-in lamp goes dark: the part starts 33 pixels into the picture drawn at x 260, hence
    // 293. The counter then shows the 12 games of the JAC set, and the music changes.
    const std::vector<std::string> jacIn = {"Digit BonusGames=99",
                                            "Play Replay",
                                            "Draw JacInLampsOn 260,50",
                                            "CopyPart JacInLampsOff (33,0)-(53,29) 293,50",
                                            "Draw JacWinLampsOn 61,50",
                                            "Digit BonusGames=12",
                                            "Stop BigMusic",
                                            "Play JacMusic loop"};
    const int at = host.IndexOf("Digit BonusGames=99");
    ASSERT_GE(at, 0);
    EXPECT_EQ(std::vector<std::string>(host.calls.begin() + at, host.calls.begin() + at + jacIn.size()),
              jacIn);
    EXPECT_EQ(s.payout, 7);
    EXPECT_TRUE(s.inJac);
    // No general games are left, yet the BIG goes on until the JAC set is over.
    EXPECT_EQ(s.bigGamesLeft, 0);

    // Seven JAC wins, then the eighth ends the set and, with no general games left, the BIG.
    PlayGames(m, host, std::string(7, 'R'));
    // The lamps go dark from the right. After seven wins the dark part starts at 15, drawn at 61 +
    // 15 = 76, so only the leftmost lamp is still lit.
    EXPECT_TRUE(host.Has("CopyPart JacWinLampsOff (15,0)-(130,29) 76,50"));  // seven lamps dark
    host.calls.clear();
    PlayGames(m, host, "R");
    // The eighth win darkens the last lamp. The counter shows the 12 - 8 = 4 JAC games that were
    // left, then the 0 general games. Ending the set brings back the BIG's music and the normal
    // reels for a moment, before the end of the BIG dims them.
    const std::vector<std::string> ending = {
        "CopyPart JacWinLampsOff (0,0)-(130,29) 61,50",
        "Digit BonusGames=4",
        "Digit BonusGames=0",
        "Draw JacWinLampsOn 61,50",
        "Stop JacMusic",
        "Play BigMusic loop",
        "Reel 0 1008 normal",
        "Reel 1 1008 normal",
        "Reel 2 1008 normal",
        "Reel 0 1008 dim",
        "Reel 1 1008 dim",
        "Reel 2 1008 dim",
    };
    const int end = host.IndexOf(ending.front());
    ASSERT_GE(end, 0);
    EXPECT_EQ(std::vector<std::string>(host.calls.begin() + end, host.calls.begin() + end + ending.size()),
              ending);
    // What the end of the BIG does once the coins are paid: lamps and both tunes off, the game
    // counter back to 0, and the reels from dim to normal.
    const std::vector<std::string> bonusEnd = {"SlowTopBlink off",
                                               "FastTopBlink off",
                                               "Draw JacInLampsOff 260,50",
                                               "Draw JacWinLampsOff 61,50",
                                               "Draw TopLampOff 4,4",
                                               "Stop BigMusic",
                                               "Stop JacMusic",
                                               "Digit BonusGames=99",
                                               "Digit Play=0",
                                               "CounterBlink off",
                                               "Reel 0 1008 normal",
                                               "Reel 1 1008 normal",
                                               "Reel 2 1008 normal"};
    // The title changes with each coin, so the one with the final total marks the last coin paid,
    // and the closing calls must follow it directly.
    const int last = host.IndexOf("Title ヴェローラ (" + std::to_string(m.player().coins) + "枚) ");
    ASSERT_GE(last, 0);  // the last coin is paid after the BIG's lamps went dark: no suffix
    EXPECT_EQ(std::vector<std::string>(host.calls.begin() + last + 1,
                                       host.calls.begin() + last + 1 + bonusEnd.size()),
              bonusEnd);
    EXPECT_EQ(s.bigGamesLeft, 0);
    EXPECT_FALSE(s.inBig);
    // The win that ended the BIG still makes the next game free.
    EXPECT_TRUE(s.replayWon);
    EXPECT_EQ(m.player().gamesSinceBonus, 0);
}

TEST(Bonus, CountersStopAt999) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // 999 is already at the limit and must stay, while 998 may take one last step up to it. Adding
    // 1 to the largest int32 would overflow, so the limit has to be applied without doing that sum
    // first.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{999, 998}, {kMax, kMax}};
    for (auto [big, reg] : cases) {
        Machine m;
        PrepareMachine(m);
        m.player().bigCount = big;
        m.player().regCount = reg;
        RecordingHost host(m);
        // The 30 lost games bring the BIG to its end, so that the REG can start in the same run
        // and both counters are raised once.
        PlayGames(m, host, "B" + std::string(30, '-') + "G");
        EXPECT_EQ(m.player().bigCount, 999) << big;
        EXPECT_EQ(m.player().regCount, 999) << reg;
    }
}

}  // namespace
}  // namespace vellora::test
