// SPDX-License-Identifier: GPL-3.0-or-later

#include "machine/evaluation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_script.h"

namespace vellora::test {
namespace {

// The seven flags as 0/1 characters: BIG, REG, SINGLE, REPLAY, MID, LOW, HIGH.
std::string InternalFlags(const MachineState& s) {
    // Characters follow the order of kInternalFlags, so the two bonus flags are characters 0 and
    // 1. OnlyGrantedLinesCount relies on this when it compares substr(2), the five small flags,
    // apart from the bonus flags.
    std::string flags;
    for (InternalFlag flag : kInternalFlags) flags += s.flags.Has(flag) ? '1' : '0';
    return flags;
}

// Lists the lit cells as ascending digits, each at most once, so a cell shared by two lines
// appears a single time. Cells are numbered reel by reel, three to a reel: the centre line is 1,
// 4, 7. Within a reel the first entry is the bottom row and the last is the top, as the "036" and
// "1247" cases of LinesAndCaps show.
std::string LitCells(const MachineState& s) {
    std::string cells;
    for (std::size_t n = 0; n < s.winLit.size(); ++n)
        if (s.winLit[n]) cells += static_cast<char>('0' + n);
    return cells;
}

// Follows one paid game through both halves: the lever takes three of the 1000 starting coins,
// then the evaluation adds 15 to the remaining 997 and leaves the machine ready for the next
// lever.
TEST(EvaluateGame, GameCycleFromLeverToPayout) {
    Machine m;
    PrepareMachine(m);
    RecordingHost host(m);
    LeverStart(m, host);
    ASSERT_EQ(m.player().coins, 997);
    // Granted after LeverStart because the lever start clears the small flags of the previous game
    // and draws its own; a flag set earlier would be lost before the evaluation reads it.
    Grant(m.state, 'H');
    // Drops what the lever start recorded, so that index 0 of the log is the first call of the
    // evaluation and firstCoin can be compared from the beginning.
    host.calls.clear();

    Evaluate(m, host, ScriptWindow('H'));

    EXPECT_EQ(m.player().coins, 1012);
    EXPECT_EQ(m.state.payout, 15);
    EXPECT_EQ(m.state.paidCount, 15);
    EXPECT_EQ(LitCells(m.state), "147");
    EXPECT_TRUE(m.state.gameReady);
    EXPECT_FALSE(m.state.gameRunning);
    // The finish time is stamped after the last payout wait, so it equals the clock as it stands
    // when EvaluateGame returns.
    EXPECT_EQ(m.state.evalDoneTime, host.clock);
    // The first coin in full: sound, five frames with a 16 ms wait each, then the counters.
    const std::vector<std::string> firstCoin = {"WinFlash on",
                                                "Play Start",
                                                "Play Payout",
                                                "Draw PayoutFrame0 144,420",
                                                "Wait 16",
                                                "Draw PayoutFrame1 144,420",
                                                "Wait 16",
                                                "Draw PayoutFrame2 144,420",
                                                "Wait 16",
                                                "Draw PayoutFrame3 144,420",
                                                "Wait 16",
                                                "Draw PayoutFrame4 144,420",
                                                "Wait 16",
                                                "Digit Paid=1",
                                                "Digit Coin=998",
                                                "Draw PayoutFrame4 144,420",
                                                "Title ヴェローラ (998枚) "};
    // The range below is built from begin() + firstCoin.size(), which is valid only if the log is
    // at least that long; the ASSERT ends the test before a shorter log could be read past its
    // end.
    ASSERT_GE(host.calls.size(), firstCoin.size());
    EXPECT_EQ(std::vector<std::string>(host.calls.begin(), host.calls.begin() + firstCoin.size()), firstCoin);
    EXPECT_EQ(host.Count("Play Payout"), 15);
    // 15 coins with five frames each give 75 waits, which shows that every later coin runs the
    // same animation as the first.
    EXPECT_EQ(host.Count("Wait 16"), 75);
    EXPECT_EQ(host.calls.back(), "CoinGraph");
}

// Each case sets its own credit and grants exactly the flags its lines need, so the amount paid
// depends on the window, the cap of 15 coins a game and the credit ceiling of 99999.
TEST(EvaluateGame, LinesAndCaps) {
    struct Case {
        const char* name;
        Window window;
        const char* granted;  // Grant letters
        std::int32_t coin;
        std::int32_t expectPaid;
        const char* expectLit;
    };
    const std::vector<Case> cases = {
        {"HighSymbol line", ScriptWindow('H'), "H", 500, 15, "147"},
        {"two MidSymbol lines sharing the middle cell, capped at 15",
         {{5, 5, 6}, {6, 5, 4}, {4, 5, 5}},
         "M",
         500,
         15,
         "01478"},
        {"lone SingleSymbol in the centre", {{5, 2, 5}, {6, 6, 6}, {4, 4, 4}}, "S", 500, 2, "1"},
        {"SingleSymbol on top adds to a LowSymbol line",
         {{5, 6, 2}, {6, 6, 6}, {4, 6, 4}},
         "LS",
         500,
         10,
         "1247"},
        {"three SingleSymbols on the bottom row", {{2, 5, 5}, {2, 6, 6}, {2, 4, 4}}, "S", 500, 6, "036"},
        {"credit cap: the payout stops at 99999", ScriptWindow('H'), "H", 99990, 9, "147"},
        {"nothing", kBlankWindow, "", 500, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        PrepareMachine(m);
        m.player().coins = c.coin;
        // Walks the letters up to the terminating zero, so "LS" grants two flags and the empty
        // string of the last case grants none.
        for (const char* g = c.granted; *g; ++g) Grant(m.state, *g);
        RecordingHost host(m);
        Evaluate(m, host, c.window);
        // Credit, paidCount and the number of payout sounds must agree, because coins are paid one
        // at a time. From 99990 a 15-coin win stops after nine of them, and all three figures say
        // 9.
        EXPECT_EQ(m.player().coins, c.coin + c.expectPaid);
        EXPECT_EQ(m.state.paidCount, c.expectPaid);
        EXPECT_EQ(host.Count("Play Payout"), c.expectPaid);
        EXPECT_EQ(LitCells(m.state), c.expectLit);
        // Holds for the case without a win too: the flash timer is switched on by the evaluation
        // itself, not by a lit line.
        EXPECT_TRUE(host.TimerEnabled(EffectTimer::WinFlash));
    }
}

// While the bonus's net result is below zero the history's coins column stays blank, in the payout as in
// the bet; from zero on it shows the running total.
TEST(EvaluateGame, BonusHistoryCoinsBlankWhileNetNegative) {
    // Sets up a BIG general game by hand instead of playing into one, so that the net result can
    // start at a chosen negative value.
    Machine m;
    PrepareMachine(m);
    m.state.inBig = m.state.inBigGame = true;
    m.state.bigGamesLeft = 20;
    m.state.jacSetsLeft = m.state.jacInsLeft = 3;
    // Each paid coin raises this by one before its history line is written, so entry i shows -13 +
    // i + 1: entry 11 is still at -1 and blank, entry 12 reaches 0 and is the first to show a
    // number.
    m.state.bonusCoins = -13;
    Grant(m.state, 'H');
    RecordingHost host(m);
    Evaluate(m, host, ScriptWindow('H'));
    const std::vector<std::string> history = host.With("History");
    // One history line per paid coin. The ASSERT protects the fixed indexes up to 14 that follow.
    ASSERT_EQ(history.size(), 15u);
    EXPECT_EQ(history[0], "History 0 Big -");   // -12
    EXPECT_EQ(history[11], "History 0 Big -");  // -1
    EXPECT_EQ(history[12], "History 0 Big 0");
    EXPECT_EQ(history[14], "History 0 Big 2");
}

TEST(EvaluateGame, ReplayLinePaysNothingAndRebets) {
    Machine m;
    PrepareMachine(m);
    Grant(m.state, 'R');
    RecordingHost host(m);
    const ClockMs start = host.clock;
    Evaluate(m, host, ScriptWindow('R'));
    // The three bet sounds checked below accompany a bet that is only shown: the credit stays at
    // the 1000 it started with.
    EXPECT_EQ(m.player().coins, 1000);
    EXPECT_TRUE(m.state.replayWon);
    EXPECT_TRUE(host.TimerEnabled(EffectTimer::SlowTopBlink));
    EXPECT_EQ(host.Count("Play Replay"), 1);
    EXPECT_EQ(host.Count("Play Bet"), 3);
    EXPECT_EQ(host.Count("Pump"), 40 + 90);
    EXPECT_EQ(host.clock - start, 400u + 90u);
    // The replay sound has to come before the first bet sound, as the new bet is the result of the
    // replay.
    EXPECT_LT(host.IndexOf("Play Replay"), host.IndexOf("Play Bet"));

    // The free game takes no coin.
    host.calls.clear();
    // replayWon is still set from the evaluation above, and the lever start reads it to skip the
    // bet. The Evaluate helper would clear it, so nothing may evaluate in between.
    LeverStart(m, host);
    EXPECT_EQ(m.player().coins, 1000);
    EXPECT_TRUE(host.With("BetFrame").empty());
}

TEST(EvaluateGame, SoundsOffPlaysNothingButStopsMusic) {
    Machine m;
    PrepareMachine(m);
    m.player().sound = false;
    RecordingHost host(m);
    // The first letter starts the REG and the next eight are its JAC wins, which end it. The music
    // is then stopped once even though sound is off, while no Play call is made in any of the nine
    // games.
    PlayGames(m, host, "GRRRRRRRR");  // a REG of eight JAC wins
    EXPECT_TRUE(host.With("Play").empty());
    EXPECT_EQ(host.Count("Stop JacMusic"), 1);
    EXPECT_EQ(m.player().regCount, 1);
}

// Checks when play ends after a game and which ending wins when two apply. A credit below the
// three-coin bet ends play unless a replay makes the next game free, reaching 99999 coins is the
// goal, and reaching 99999 games is the limit.
TEST(EvaluateGame, EndOfPlay) {
    struct Case {
        const char* name;
        std::int32_t coin;
        std::int32_t total;
        char window;
        const char* expectCall;  // "" for none
        std::int32_t expectCoin;
        std::int32_t expectTotal;
    };
    // Game over through lack of credit also empties the credit: the two coins left become 0. A
    // game over through the limit keeps the 500 coins but holds the counter at 99999, so 123456
    // comes back as 99999. The payout case goes from 99990 to the goal because the credit stops at
    // 99999.
    const std::vector<Case> cases = {
        {"credit 2 and no win", 2, 10, '-', "GameOver", 0, 10},
        {"credit 2 and a replay plays on", 2, 10, 'R', "", 2, 10},
        {"credit 0 and a replay plays on", 0, 10, 'R', "", 0, 10},
        {"credit 3 plays on", 3, 10, '-', "", 3, 10},
        {"game limit", 500, 99999, '-', "GameOver", 500, 99999},
        {"game limit beyond 99999", 500, 123456, '-', "GameOver", 500, 99999},
        {"goal by payout", 99990, 10, 'H', "GoalReached", 99999, 10},
        {"goal comes before the game limit", 99999, 99999, '-', "GoalReached", 99999, 99999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        PrepareMachine(m);
        m.player().coins = c.coin;
        m.player().totalGames = c.total;
        // The same letter grants the flag and picks the window; '-' matches no case in either
        // helper, giving no flag and a blank window.
        Grant(m.state, c.window);
        RecordingHost host(m);
        Evaluate(m, host, ScriptWindow(c.window));
        EXPECT_EQ(m.player().coins, c.expectCoin);
        EXPECT_EQ(m.player().totalGames, c.expectTotal);
        // Adding both counters also catches a run in which the goal and the game over are both
        // reported.
        EXPECT_EQ(host.goals + host.gameOvers, *c.expectCall ? 1 : 0);
        if (*c.expectCall) {
            EXPECT_EQ(host.calls.back(), c.expectCall);
            // The ending is announced only after the coin graph has been updated, so the graph
            // call is the last but one.
            EXPECT_EQ(host.calls[host.calls.size() - 2], "CoinGraph");
        }
        EXPECT_TRUE(m.state.gameReady);
    }
}

// A halt cuts the payout short and keeps the bonus from starting, but the closing steps still run;
// without them gameRunning would stay set.
TEST(EvaluateGame, HaltDuringPayoutLosesTheRestButFinishesTheGame) {
    Machine m;
    PrepareMachine(m);
    RecordingHost host(m);
    // Five waits belong to each coin: serves 1 to 5 are the first coin, 6 to 10 the second, 11 to
    // 15 the third. A halt at 12 leaves the third coin unpaid, so 1000 becomes 1002.
    host.haltAtServe = 12;  // inside the third coin's frames
    Grant(m.state, 'B');
    const LcgRng lcgBefore = m.lcg;
    Evaluate(m, host, ScriptWindow('B'));
    EXPECT_EQ(m.player().coins, 1002);
    EXPECT_EQ(m.state.paidCount, 2);
    EXPECT_FALSE(m.state.inBigGame);  // the BIG does not start
    EXPECT_EQ(m.player().bigCount, 0);
    EXPECT_EQ(m.lcg.s, lcgBefore.s);  // no drop effect draws
    EXPECT_EQ(host.calls.back(), "CoinGraph");
    EXPECT_TRUE(m.state.gameReady);
    EXPECT_FALSE(m.state.gameRunning);
}

// Positions the LcgRng so that the drop effect's two draws (mod 48) are equal or differ.
void PositionLcg(LcgRng& lcg, bool equal) {
    // Steps probe one draw at a time and tests each overlapping pair. The second draw is taken
    // from a copy, so probe moves by one and not by two. The state stored is the one before the
    // pair, so the next two draws of the evaluation are the pair that was tested. A generator that
    // already fits is left where it is, and the loop has no other exit than a match.
    for (LcgRng probe = lcg;;) {
        const LcgRng at = probe;
        const std::int32_t a = probe.LcgNext() % 48;
        LcgRng second = probe;
        if ((a == second.LcgNext() % 48) == equal) {
            lcg = at;
            return;
        }
    }
}

TEST(EvaluateGame, DropEffectDrawsAndSteps) {
    Machine m;
    PrepareMachine(m);
    // A bonus flag that is held while the reels show no line is one condition of the drop effect;
    // equal draws, arranged on the next line, are the other.
    m.state.flags.Set(InternalFlag::Reg);
    PositionLcg(m.lcg, true);
    LcgRng expected = m.lcg;
    // These two calls skip the pair that decides whether the effect runs. The six draws after it
    // place the emblems.
    expected.LcgNext();
    expected.LcgNext();
    std::array<int, 3> x{}, y{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Each emblem takes its x first and then its y, and swapping them would change both. With
        // draws 45 and 230 for i = 1, x is 5 + 100 + 18 = 123 and y is 30 - 158 = -128, above the
        // top edge.
        x[i] = expected.LcgNext() % 20 + 100 * static_cast<int>(i) + 18;
        y[i] = expected.LcgNext() % 100 - 158;
    }
    RecordingHost host(m);
    // A timer that is already running shows that the effect switches the blinking off for its
    // duration and puts back the state it found: fast on, slow off.
    host.timers[TimerIndex(EffectTimer::FastTopBlink)] = true;
    const ClockMs start = host.clock;

    Evaluate(m, host, kBlankWindow);

    EXPECT_EQ(m.lcg.s, expected.s);
    // An emblem keeps its x and falls 8 pixels per step, so at step 79 it is 632 pixels below its
    // start.
    auto xy = [&](std::size_t i, int j) { return std::to_string(x[i]) + "," + std::to_string(y[i] + 8 * j); };
    // In a moving step each emblem first gets its old background drawn back, then the background
    // at the new place is saved, then the emblem is drawn. Saving before restoring could store
    // parts of the emblem itself.
    const std::vector<std::string> opening = {
        "WinFlash on",
        "SlowTopBlink off",
        "FastTopBlink off",
        "WinFlash off",
        "CreateScratch",
        "Transparent Emblem 1",
        "Transparent DropBanner 1",
        "Transparent DropBannerSave 0",
        "Capture DropBannerSave (0,0)-(319,49)",
        "Draw DropBanner 0,0",
        "Play Drop",
        "CaptureScratch 0 " + xy(0, 0),
        "Draw Emblem " + xy(0, 0),
        "CaptureScratch 1 " + xy(1, 0),
        "Draw Emblem " + xy(1, 0),
        "CaptureScratch 2 " + xy(2, 0),
        "Draw Emblem " + xy(2, 0),
        "Wait 8",
        "DrawScratch 0 " + xy(0, 0),
        "CaptureScratch 0 " + xy(0, 1),
        "Draw Emblem " + xy(0, 1),
    };
    ASSERT_GE(host.calls.size(), opening.size());
    EXPECT_EQ(std::vector<std::string>(host.calls.begin(), host.calls.begin() + opening.size()), opening);
    const std::vector<std::string> closing = {"DrawScratch 2 " + xy(2, 78),
                                              "CaptureScratch 2 " + xy(2, 79),
                                              "Draw Emblem " + xy(2, 79),
                                              "Wait 8",
                                              "ReleaseScratch",
                                              "Draw DropBannerSave 0,0",
                                              "SlowTopBlink off",
                                              "FastTopBlink on",
                                              "WinFlash on",
                                              "CoinGraph"};
    EXPECT_EQ(
        std::vector<std::string>(host.calls.end() - static_cast<long>(closing.size()), host.calls.end()),
        closing);
    // Positions 0 to 79 are each shown for 8 ms, 640 ms in all. Only 79 steps restore a
    // background, since the first position has nothing to wipe.
    EXPECT_EQ(host.Count("Wait 8"), 80);
    EXPECT_EQ(host.With("DrawScratch").size(), 79u * 3u);
    EXPECT_EQ(host.clock - start, 640u);
}

// The two deciding draws are made even when no bonus flag is held, so the generator moves on
// equally in both cases; only a halt skips them.
TEST(EvaluateGame, DropEffectNeedsEqualDrawsAndAHeldBonusFlag) {
    struct Case {
        const char* name;
        bool bigFlag;
        bool equal;
        bool halted;
        int expectDraws;
    };
    const std::vector<Case> cases = {
        {"different draws", 1, false, 0, 2},
        {"no bonus flag held", 0, true, 0, 2},
        {"halted: no draws", 1, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        PrepareMachine(m);
        m.state.flags.Assign(InternalFlag::Big, c.bigFlag);
        m.state.gameHalted = c.halted;
        PositionLcg(m.lcg, c.equal);
        LcgRng expected = m.lcg;
        for (int k = 0; k < c.expectDraws; ++k) expected.LcgNext();
        RecordingHost host(m);
        Evaluate(m, host, kBlankWindow);
        EXPECT_EQ(m.lcg.s, expected.s);
        // Creating the scratch buffers belongs to the opening of the effect, so its absence shows
        // that the effect did not start.
        EXPECT_FALSE(host.Has("CreateScratch"));
    }
}

// Every kind of line with and without the flag that allows it. A line the lottery did not grant stays on
// the reels but pays nothing, lights nothing, sounds nothing and starts nothing; the flags, the mode's
// counters and the drop effect's two draws are the same either way.
TEST(EvaluateGame, OnlyGrantedLinesCount) {
    enum class Mode { Normal, BigGeneral, Jac };
    struct Case {
        const char* name;
        Mode mode;
        Window window;
        char flag;  // the Grant letter of the flag the line needs
        std::int32_t paid;
        const char* lit;
        const char* sound;  // the first sound the granted line plays
    };
    // The SingleSymbol sits in the centre of the left reel, cell 1, and no full line surrounds it,
    // so the two coins come from that symbol alone.
    const Window single{{5, 2, 5}, {6, 6, 6}, {4, 4, 4}};
    const std::vector<Case> cases = {
        {"BIG line", Mode::Normal, ScriptWindow('B'), 'B', 15, "147", "Play Stop2"},
        {"REG line", Mode::Normal, ScriptWindow('G'), 'G', 15, "147", "Play Stop2"},
        {"HighSymbol line", Mode::Normal, ScriptWindow('H'), 'H', 15, "147", "Play Start"},
        {"MidSymbol line", Mode::Normal, CentreLine(MidSymbol), 'M', 10, "147", "Play Payout"},
        {"LowSymbol line", Mode::Normal, CentreLine(LowSymbol), 'L', 6, "147", "Play Payout"},
        {"replay line", Mode::Normal, ScriptWindow('R'), 'R', 0, "147", "Play Replay"},
        {"lone SingleSymbol", Mode::Normal, single, 'S', 2, "1", "Play Payout"},
        {"HighSymbol line in a BIG general game", Mode::BigGeneral, ScriptWindow('H'), 'H', 15, "147",
         "Play Start"},
        {"JAC-in", Mode::BigGeneral, ScriptWindow('R'), 'R', 7, "147", "Play Replay"},
        {"JAC win", Mode::Jac, ScriptWindow('R'), 'R', 15, "147", "Play Payout"},
        {"JAC win with HighSymbol on the left", Mode::Jac, ScriptWindow('K'), 'R', 15, "147", "Play Payout"},
    };
    for (const Case& c : cases) {
        // Runs the same window twice, with the flag and without it, so any difference between the
        // two results comes from the grant.
        for (const bool granted : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (granted ? " granted" : " not granted"));
            Machine m;
            PrepareMachine(m);
            MachineState& s = m.state;
            if (c.mode == Mode::BigGeneral) {
                s.inBig = s.inBigGame = true;
                s.bigGamesLeft = 20;
                s.jacSetsLeft = s.jacInsLeft = 3;
            } else if (c.mode == Mode::Jac) {
                s.inJac = true;
                s.jacSetsLeft = 1;
                s.jacGamesLeft = 12;
            }
            if (granted) Grant(s, c.flag);
            // Unequal draws keep the drop effect from starting when a bonus flag is held, which
            // leaves exactly two draws to expect in every case.
            PositionLcg(m.lcg, false);
            LcgRng expected = m.lcg;
            expected.LcgNext();
            expected.LcgNext();
            // Copied after the grant and before the evaluation, so it holds the flags that the
            // evaluation was given.
            const MachineState before = s;
            RecordingHost host(m);

            Evaluate(m, host, c.window);

            EXPECT_EQ(m.lcg.s, expected.s);
            EXPECT_EQ(s.paidCount, granted ? c.paid : 0);
            EXPECT_EQ(m.player().coins, 1000 + (granted ? c.paid : 0));
            EXPECT_EQ(LitCells(s), granted ? c.lit : "");
            EXPECT_EQ(host.Has(c.sound), granted);
            if (!granted) {
                EXPECT_TRUE(host.With("Play").empty());
            }
            // Covers the replay line, the JAC-in and both JAC wins, as all four are granted with
            // 'R' and set replayWon.
            const bool replay = granted && c.flag == 'R';
            EXPECT_EQ(s.replayWon, replay);
            const bool bonusStart = granted && (c.flag == 'B' || c.flag == 'G');
            // Only a bonus start changes a flag: it clears the flag it started.
            EXPECT_EQ(s.flags.Has(InternalFlag::Big),
                      !(bonusStart && c.flag == 'B') && before.flags.Has(InternalFlag::Big));
            EXPECT_EQ(s.flags.Has(InternalFlag::Reg),
                      !(bonusStart && c.flag == 'G') && before.flags.Has(InternalFlag::Reg));
            EXPECT_EQ(InternalFlags(s).substr(2), InternalFlags(before).substr(2));
            EXPECT_EQ(m.player().bigCount + m.player().regCount, bonusStart ? 1 : 0);
            switch (c.mode) {
                case Mode::Normal:
                    EXPECT_EQ(s.inBigGame, granted && c.flag == 'B');
                    EXPECT_EQ(s.inJac, granted && c.flag == 'G');
                    break;
                case Mode::BigGeneral:
                    // The game is counted whether or not its line was granted: 20 becomes 19 in
                    // both runs. A JAC-in also uses up one of the three entries.
                    EXPECT_EQ(s.bigGamesLeft, 19);
                    EXPECT_EQ(s.inJac, replay);
                    EXPECT_EQ(s.jacInsLeft, replay ? 2 : 3);
                    break;
                case Mode::Jac:
                    // A JAC game is used up by being played, 12 to 11, while a win is added only
                    // for the granted line.
                    EXPECT_EQ(s.jacGamesLeft, 11);
                    EXPECT_EQ(s.jacWins, granted ? 1 : 0);
                    break;
            }
        }
    }
}

}  // namespace
}  // namespace vellora::test
