// SPDX-License-Identifier: GPL-3.0-or-later

#include "machine/lever_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_host.h"
#include "rng_script.h"

namespace vellora::test {
namespace {

// Letters come out in a fixed order, B G S P M L H, and expected strings have to follow it: "GSM",
// not "GMS". Replay is P here because G and R would be easy to confuse with the letters that Grant
// takes.
std::string Flags(const MachineState& s) {
    std::string f;
    if (s.flags.Has(InternalFlag::Big)) f += 'B';
    if (s.flags.Has(InternalFlag::Reg)) f += 'G';
    if (s.flags.Has(InternalFlag::Single)) f += 'S';
    if (s.flags.Has(InternalFlag::Replay)) f += 'P';
    if (s.flags.Has(InternalFlag::Mid)) f += 'M';
    if (s.flags.Has(InternalFlag::Low)) f += 'L';
    if (s.flags.Has(InternalFlag::High)) f += 'H';
    return f;
}

// Setting 1 odds: Big 380, Reg 480, Single 32, Replay 8, Mid 18, Low 8, High 80.
const std::vector<Draw> kNoSmallFlag = {Not(80, 64), Not(32, 24), Not(18, 10), Not(8, 6), Not(8, 4)};

// Appends the lists in the order given, which is the order in which the draws will be made, so
// shared runs such as kNoSmallFlag can be placed in the middle of a script.
std::vector<Draw> Join(std::initializer_list<std::vector<Draw>> parts) {
    std::vector<Draw> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Compares the complete call log of one ordinary game, so a step that is added, dropped or moved
// fails here.
TEST(LeverStart, PlainGameRunsEveryStepInOrder) {
    Machine m;
    PrepareMachine(m);
    // Eight draws, all misses: BIG, REG, the five small flags, and the false notice. With no flag
    // and no notice the lever start takes its plain path, with the normal start sound and a 400 ms
    // delay.
    m.rng = RngFor(Join({{Not(380, 77), Not(480, 33)}, kNoSmallFlag, {Not(240, 7)}}));
    RecordingHost host(m);
    const ClockMs start = host.clock;

    LeverStart(m, host);

    std::vector<std::string> expected = {"Draw NoticeLampsOff 4,82", "WinFlash off", "Digit Paid=99"};
    // Each coin plays its five bet frames first, and only then sounds and leaves the credit. The
    // frame number starts again at 0 for each coin, and the credit reads 999, 998, 997.
    for (int coin = 1; coin <= 3; ++coin) {
        for (int j = 0; j < 5; ++j) {
            expected.push_back("BetFrame " + std::to_string(j));
            expected.push_back("Wait 26");
        }
        const std::string credit = std::to_string(1000 - coin);
        expected.insert(expected.end(), {"Play Bet", "Digit Coin=" + credit, "Draw SlotBack 265,275",
                                         "Title ヴェローラ (" + credit + "枚) "});
    }
    expected.insert(expected.end(),
                    {"Draw LeverManualPulled 13,297", "Cursor 32,315", "Play Start", "Wait 400",
                     "Draw LeverManualSpin 13,297", "Cursor 32,306", "Digit Play=1", "Digit Total=1"});
    EXPECT_EQ(host.calls, expected);
    // Three coins of five frames at 26 ms are 390 ms, and the lever delay adds 400, so 790 ms
    // pass.
    EXPECT_EQ(host.clock - start, 15u * 26u + 400u);

    const MachineState& s = m.state;
    EXPECT_EQ(m.player().coins, 997);
    EXPECT_EQ(Flags(s), "");
    // All three reels are marked as not stopped, so they can spin, and the game is running but not
    // ready for another lever.
    EXPECT_EQ(s.reelStopped, (std::array<bool, 3>{}));
    EXPECT_EQ(s.stopSlip, (std::array<std::int32_t, 3>{4, 4, 4}));
    EXPECT_FALSE(s.gameReady);
    EXPECT_TRUE(s.gameRunning);
    // The busy mark is released at the end; left set, it would make the next LeverStart refuse, as
    // the test below shows.
    EXPECT_FALSE(s.leverBusy);
    EXPECT_EQ(s.winLit, (std::array<bool, 9>{}));
}

// Any one of the three conditions is enough to refuse, and each case sets just one. The lamps are
// darkened before the check, so that single drawing call still appears.
TEST(LeverStart, RefusedCallOnlyDarkensTheNoticeLamps) {
    struct Case {
        const char* name;
        bool halted, busy, ready;
    };
    for (const Case& c : {Case{"halted", 1, 0, 1}, Case{"busy", 0, 1, 1}, Case{"not ready", 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        Machine m;
        PrepareMachine(m);
        m.state.gameHalted = c.halted;
        m.state.leverBusy = c.busy;
        m.state.gameReady = c.ready;
        // A copy of the generator, compared afterwards with a count of 0: a refused call must not
        // use up a draw, or the following lottery would shift.
        const Rng before = m.rng;
        RecordingHost host(m);
        LeverStart(m, host);
        EXPECT_EQ(host.calls, std::vector<std::string>{"Draw NoticeLampsOff 4,82"});
        EXPECT_TRUE(Consumed(before, m.rng, 0));
        EXPECT_EQ(m.player().coins, 1000);
    }
}

TEST(LeverStart, FastestSettingPumpsOnceInsteadOfWaitingPerBetFrame) {
    Machine m;
    PrepareMachine(m);
    // With this speed and dot the bet frames do not wait. One pump per frame, 15 for three coins,
    // still serves events, and the clock moves only by the 400 ms of the lever delay.
    m.player().speed = 0;
    m.player().dot = 10;
    m.rng = RngFor(Join({{Not(380, 77), Not(480, 33)}, kNoSmallFlag, {Not(240, 7)}}));
    RecordingHost host(m);
    const ClockMs start = host.clock;
    LeverStart(m, host);
    EXPECT_EQ(host.Count("Pump"), 15);
    EXPECT_EQ(host.With("Wait"), std::vector<std::string>{"Wait 400"});
    EXPECT_EQ(host.clock - start, 400u);
}

// The bet by mode; haltAtServe halts play inside that event-serving call (frame waits are serves 1..15).
TEST(LeverStart, BetByModeAndHalt) {
    // The defaults describe a normal game with 100 coins, no halt and one game counted, so a case
    // names only what differs. The named initialisers have to keep the order of the fields.
    struct Case {
        const char* name;
        std::int32_t coin = 100;
        bool replayWon = false, inJac = false, inBigGame = false;
        std::int32_t bonusCoins = 0;
        int haltAtServe = -1;
        std::int32_t expectCoin = 0;
        int expectFrames = 0;
        std::int32_t expectBonusCoins = 0;
        std::vector<std::string> expectHistory = {};
        std::int32_t expectPlay = 1;
    };
    // An ordinary or BIG general game bets three coins and a JAC game one. replayWon waives the
    // bet outside a JAC game only. A halt at serve 11 falls into the first frame of the third
    // coin, after 5 + 5 frames, so two coins are gone and the third is kept; in a JAC game the
    // halted coin is taken all the same. Bonus games leave both game counters alone.
    const std::vector<Case> cases = {
        {.name = "credit exactly 3", .coin = 3, .expectCoin = 0, .expectFrames = 15},
        {.name = "game after a replay takes nothing",
         .replayWon = true,
         .expectCoin = 100,
         .expectFrames = 0},
        {.name = "JAC game after a JAC win takes one",
         .replayWon = true,
         .inJac = true,
         .bonusCoins = 5,
         .expectCoin = 99,
         .expectFrames = 5,
         .expectBonusCoins = 4,
         .expectHistory = {"History 0 Reg 4"},
         .expectPlay = 0},
        {.name = "BIG general game, coins column blank while negative",
         .inBigGame = true,
         .bonusCoins = 1,
         .expectCoin = 97,
         .expectFrames = 15,
         .expectBonusCoins = -2,
         .expectHistory = {"History 0 Big 0", "History 0 Big -", "History 0 Big -"},
         .expectPlay = 0},
        {.name = "halt during the third coin", .haltAtServe = 11, .expectCoin = 98, .expectFrames = 11},
        {.name = "halt during the first coin", .haltAtServe = 3, .expectCoin = 100, .expectFrames = 3},
        {.name = "halt during a JAC coin still takes it",
         .inJac = true,
         .haltAtServe = 2,
         .expectCoin = 99,
         .expectFrames = 2,
         .expectBonusCoins = -1,
         .expectHistory = {"History 0 Reg -"},
         .expectPlay = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        PrepareMachine(m);
        m.player().coins = c.coin;
        m.state.replayWon = c.replayWon;
        m.state.inJac = c.inJac;
        m.state.inBigGame = c.inBigGame;
        m.state.inBig = c.inBigGame;
        // The kind supplies the label in the history lines, "Reg" for the JAC cases and "Big" for
        // the BIG general game.
        m.state.bonusKind = c.inJac ? BonusKind::Reg : BonusKind::Big;
        m.state.bonusCoins = c.bonusCoins;
        RecordingHost host(m);
        host.haltAtServe = c.haltAtServe;

        LeverStart(m, host);

        EXPECT_EQ(m.player().coins, c.expectCoin);
        EXPECT_EQ(static_cast<int>(host.With("BetFrame").size()), c.expectFrames);
        EXPECT_EQ(m.state.bonusCoins, c.expectBonusCoins);
        EXPECT_EQ(host.With("History"), c.expectHistory);
        // Counted even when the bet was halted: the case stopped in its first coin loses no coin
        // and still adds one game.
        EXPECT_EQ(m.player().gamesSinceBonus, c.expectPlay);
        EXPECT_EQ(m.player().totalGames, c.expectPlay);
        // One bet sound belongs to each coin that was really taken, so the count equals the drop
        // in credit, zero after a replay.
        EXPECT_EQ(host.Count("Play Bet"), c.coin - c.expectCoin);
        // Halting suppresses the start sounds, never the reset that lets the reels spin.
        const bool halted = m.state.gameHalted;
        // The generator is not scripted here, so any of the three start sounds may be the one
        // chosen; the check accepts each of them.
        EXPECT_EQ(host.Has("Play Start") || host.Has("Play NoticeStart") || host.Has("Play SpecialSpin"),
                  !halted);
        EXPECT_EQ(m.state.reelStopped, (std::array<bool, 3>{}));
        EXPECT_FALSE(m.state.leverBusy);
    }
}

// A JAC game inside a BIG is still titled BIG: inBig decides before inJac, and only inJac alone
// gives REG.
TEST(LeverStart, TitleNamesTheBonus) {
    struct Case {
        bool inBig, inJac, inBigGame;
        const char* title;
    };
    for (const Case& c : {Case{1, 0, 1, "ヴェローラ (99枚) BIG"}, Case{1, 1, 0, "ヴェローラ (99枚) BIG"},
                          Case{0, 1, 0, "ヴェローラ (99枚) REG"}}) {
        Machine m;
        PrepareMachine(m);
        m.player().coins = 100;
        m.state.inBig = c.inBig;
        m.state.inJac = c.inJac;
        m.state.inBigGame = c.inBigGame;
        RecordingHost host(m);
        LeverStart(m, host);
        ASSERT_FALSE(host.With("Title").empty());
        // Only the first title is compared, since a BIG general game writes one per coin and the
        // later ones show a lower credit than 99.
        EXPECT_EQ(host.With("Title").front(), std::string("Title ") + c.title);
    }
}

// The lottery, the special spin and the notice, driven down each path by the words they will draw. Every
// case checks that exactly the scripted draws were made.
TEST(LeverStart, LotteryAndNoticeDrawOrder) {
    enum Mode { Normal, BigGeneral, Jac };
    struct Case {
        const char* name;
        Mode mode;
        const char* heldFlags;  // B: BigFlag, G: RegFlag held from an earlier game
        // The draws in the order they are expected. A draw too many or too few fails the Consumed
        // check even if the flags come out right.
        std::vector<Draw> script;
        const char* expectFlags;
        bool expectAlt;
        int expectNotice;  // the notice lamp, or -1 for no notice
        int haltAtServe = -1;
    };
    // One path in detail, the held BIG. No bonus is drawn again; Is(80, 64) gives HighFlag and
    // ends the small flags, and Below(32, 4) adds SingleFlag. The special spin, the bonus notice
    // and the false notice miss. HighFlag is then announced by Not(8, 3), lamp 4, and SingleFlag
    // by Is(8, 3), lamp 1. The later one replaces the earlier, so lamp 1 is expected.
    const std::vector<Case> cases = {
        {"nothing", Normal, "", Join({{Not(380, 77), Not(480, 33)}, kNoSmallFlag, {Not(240, 7)}}), "", 0, -1},
        {"false notice", Normal, "", Join({{Not(380, 77), Not(480, 33)}, kNoSmallFlag, {Is(240, 7)}}), "", 0,
         5},
        {"halted: no notice draw", Normal, "", Join({{Not(380, 77), Not(480, 33)}, kNoSmallFlag}), "", 0, -1,
         1},
        {"new BIG skips the small flags",
         Normal,
         "",
         {Is(380, 77), Is(32, 4), Not(12, 7), Not(8, 5), Not(240, 7)},
         "B",
         0,
         -1},
        {"new BIG adds SingleFlag",
         Normal,
         "",
         {Is(380, 77), Is(32, 3), Not(12, 7), Not(8, 5), Not(240, 7), Not(8, 3)},
         "BS",
         0,
         -1},
        {"new REG with a special spin: no notice",
         Normal,
         "",
         {Not(380, 77), Is(480, 33), AtLeast(32, 4), Is(12, 7)},
         "G",
         1,
         -1},
        {"held BIG: small flags still drawn, later notice overrides",
         Normal,
         "B",
         {Is(80, 64), Below(32, 4), Not(12, 7), Not(8, 5), Not(240, 7), Not(8, 3), Is(8, 3)},
         "BSH",
         0,
         1},
        {"held REG with MidFlag adds SingleFlag",
         Normal,
         "G",
         {Not(80, 64), Not(32, 24), Is(18, 10), AtLeast(32, 4), Is(3, 0), Not(12, 7), Not(8, 5), Not(240, 7),
          Not(8, 3), Not(8, 3)},
         "GSM",
         0,
         -1},
        {"held REG with LowFlag adds SingleFlag",
         Normal,
         "G",
         {Not(80, 64), Not(32, 24), Not(18, 10), Is(8, 6), AtLeast(32, 4), Is(3, 1), Not(12, 7), Not(8, 5),
          Not(240, 7), Not(8, 3), Not(8, 3)},
         "GSL",
         0,
         -1},
        {"bonus notice naming a small flag", Normal, "B",
         Join({kNoSmallFlag, {AtLeast(32, 4), Not(12, 7), Is(8, 5), Is(5, 0), Is(5, 2), Not(240, 7)}}), "B",
         0, 2},
        {"bonus notice on the bonus lamp", Normal, "B",
         Join({kNoSmallFlag, {AtLeast(32, 4), Not(12, 7), Is(8, 5), Not(5, 0), Not(240, 7)}}), "B", 0, 5},
        {"MidFlag notice",
         Normal,
         "",
         {Not(380, 77), Not(480, 33), Not(80, 64), Not(32, 24), Is(18, 10), Not(12, 7), Not(240, 7),
          Is(8, 3)},
         "M",
         0,
         2},
        {"SingleFlag alone gives no special spin draw",
         Normal,
         "",
         {Not(380, 77), Not(480, 33), Not(80, 64), Is(32, 24), Not(240, 7), Is(8, 3)},
         "S",
         0,
         1},
        {"HighFlag notice 7 in 8",
         Normal,
         "",
         {Not(380, 77), Not(480, 33), Is(80, 64), Not(12, 7), Not(240, 7), Not(8, 3)},
         "H",
         0,
         4},
        {"BIG general: MidFlag announced without a draw",
         BigGeneral,
         "",
         {Not(5, 3), Is(12, 4), Not(99, 55), Is(99, 37)},
         "M",
         0,
         2},
        {"BIG general: replay", BigGeneral, "", {Is(5, 3)}, "P", 0, 0},
        {"BIG general: nothing",
         BigGeneral,
         "",
         {Not(5, 3), Is(12, 4), Not(99, 55), Not(99, 37), Not(99, 68)},
         "",
         0,
         -1},
        {"BIG general: high", BigGeneral, "", {Not(5, 3), Not(12, 4)}, "H", 0, 4},
        {"JAC game: replay, never a notice", Jac, "", {Not(16, 7)}, "P", 0, -1},
        {"JAC game: nothing", Jac, "", {Is(16, 7)}, "", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        PrepareMachine(m);
        m.state.inBigGame = c.mode == BigGeneral;
        m.state.inBig = c.mode == BigGeneral;
        m.state.inJac = c.mode == Jac;
        m.state.flags.Assign(InternalFlag::Big, std::string(c.heldFlags).find('B') != std::string::npos);
        m.state.flags.Assign(InternalFlag::Reg, std::string(c.heldFlags).find('G') != std::string::npos);
        // A held flag starts at 3 games, past the game in which the lever delay is drawn, so these
        // cases take the ordinary delay.
        m.state.flagHeldGames =
            m.state.flags.Has(InternalFlag::Big) || m.state.flags.Has(InternalFlag::Reg) ? 3 : 0;
        // Set on purpose as a leftover: a case such as "nothing" can end with no flags only if the
        // lever start clears it first.
        m.state.flags.Set(InternalFlag::High);  // small flags of the last game are cleared
        m.rng = RngFor(c.script);
        const Rng before = m.rng;
        RecordingHost host(m);
        host.haltAtServe = c.haltAtServe;

        LeverStart(m, host);

        EXPECT_TRUE(Consumed(before, m.rng, c.script.size()));
        EXPECT_EQ(Flags(m.state), c.expectFlags);
        EXPECT_EQ(m.state.altStartSound, c.expectAlt);
        const bool notice = c.expectNotice >= 0;
        // The timer is what tells a notice from none, since lamp 0 is a real lamp in the BIG
        // general replay case and also the value left when there is no notice.
        EXPECT_EQ(host.TimerEnabled(EffectTimer::NoticeChase), notice);
        EXPECT_EQ(static_cast<int>(m.state.noticeLamp), notice ? c.expectNotice : 0);
        EXPECT_EQ(m.state.chaseStep, 0);
        const bool halted = c.haltAtServe > 0;
        // At most one start sound is played: a notice brings its own, a special spin its own, and
        // the normal one is left for games with neither. A halted start plays none of them.
        EXPECT_EQ(host.Has("Play NoticeStart"), notice);
        EXPECT_EQ(host.Has("Play SpecialSpin"), !halted && c.expectAlt == 1);
        EXPECT_EQ(host.Has("Play Start"), !halted && !notice && c.expectAlt == 0);
    }
}

// Turning sound off silences the notice but does not suppress it: the same draws still choose the
// Chance lamp and start the chase.
TEST(LeverStart, NoticeChaseRunsWithSoundOff) {
    Machine m;
    PrepareMachine(m);
    m.player().sound = false;
    m.rng = RngFor(Join({{Not(380, 77), Not(480, 33)}, kNoSmallFlag, {Is(240, 7)}}));
    RecordingHost host(m);
    LeverStart(m, host);
    EXPECT_TRUE(host.TimerEnabled(EffectTimer::NoticeChase));
    EXPECT_EQ(m.state.noticeLamp, NoticeLamp::Chance);
    EXPECT_TRUE(host.With("Play").empty());
}

// The lever delay and its LcgNext draw, which happens only in the game whose flagHeldGames is 1.
TEST(LeverStart, LeverDelay) {
    struct Case {
        const char* name;
        std::int32_t flagHeldBefore;
        bool lcgHitsSeven;
        std::uint32_t expectDelay;
        int expectLcgDraws;
    };
    // The count is raised before it is tested. From 0 it becomes 1 and one LcgNext draw picks 600
    // ms or no delay; from 1 it becomes 2 and the delay is a fixed 400 ms. The last case puts a 7
    // at the front of the generator to show that it is neither drawn nor used.
    const std::vector<Case> cases = {
        {"flag drawn last game, 1 in 12", 0, true, 600, 1},
        {"flag drawn last game, 11 in 12", 0, false, 0, 1},
        {"flag held longer", 1, true, 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        PrepareMachine(m);
        m.state.replayWon = true;  // no bet, so the clock measures only the delay
        m.state.flags.Set(InternalFlag::Big);
        m.state.flagHeldGames = c.flagHeldBefore;
        // Moves forward one draw at a time and keeps the state from before the matching draw, so
        // that LeverStart makes that very draw itself.
        for (LcgRng probe = m.lcg;;) {
            const LcgRng at = probe;
            if ((probe.LcgNext() % 12 == 7) == c.lcgHitsSeven) {
                m.lcg = at;
                break;
            }
        }
        LcgRng expectedLcg = m.lcg;
        for (int k = 0; k < c.expectLcgDraws; ++k) expectedLcg.LcgNext();
        RecordingHost host(m);
        const ClockMs start = host.clock;

        LeverStart(m, host);

        EXPECT_EQ(host.clock - start, c.expectDelay);
        // Comparing the generator state proves the number of draws, which the delay alone could
        // not: no delay would look the same with extra draws.
        EXPECT_EQ(m.lcg.s, expectedLcg.s);
        EXPECT_EQ(m.state.flagHeldGames, c.flagHeldBefore + 1);
    }
}

// A flag won in this very game counts as its first held game, so the delay draw happens at once
// and not a game later.
TEST(LeverStart, NewBonusFlagDrawsTheLeverDelay) {
    for (const bool seven : {true, false}) {
        SCOPED_TRACE(seven ? "LcgNext hits 7 mod 12" : "LcgNext misses 7 mod 12");
        Machine m;
        PrepareMachine(m);
        // BIG is hit, SingleFlag is not added, and the special spin and both notices miss, so the
        // new bonus flag is the only thing that affects the delay.
        m.rng = RngFor({Is(380, 77), AtLeast(32, 4), Not(12, 7), Not(8, 5), Not(240, 7)});
        // Takes the waits out of the bet frames, so that the Wait list holds nothing but the lever
        // delay.
        m.player().speed = 0;
        m.player().dot = 10;
        for (LcgRng probe = m.lcg;;) {
            const LcgRng at = probe;
            if ((probe.LcgNext() % 12 == 7) == seven) {
                m.lcg = at;
                break;
            }
        }
        LcgRng expectedLcg = m.lcg;
        expectedLcg.LcgNext();
        RecordingHost host(m);
        LeverStart(m, host);
        EXPECT_EQ(m.state.flagHeldGames, 1);
        EXPECT_EQ(m.lcg.s, expectedLcg.s);
        // On a miss there is no Wait call at all; the usual 400 ms are left out as well.
        EXPECT_EQ(host.With("Wait"),
                  seven ? std::vector<std::string>{"Wait 600"} : std::vector<std::string>{});
    }
}

TEST(LeverStart, AutoPlayLeverMovesNoCursor) {
    Machine m;
    PrepareMachine(m);
    // Auto play uses its own lever pictures and leaves the player's cursor where it is, while the
    // manual lever in the first test moves it twice.
    m.state.autoPlay = true;
    // A free game skips the bet, so the log is mostly the lever itself.
    m.state.replayWon = true;
    RecordingHost host(m);
    LeverStart(m, host);
    EXPECT_TRUE(host.With("Cursor").empty());
    EXPECT_TRUE(host.Has("Draw LeverAutoPulled 13,297"));
    // The pulled lever must be drawn before the spinning one, or the lever would seem to move
    // backwards.
    EXPECT_LT(host.IndexOf("Draw LeverAutoPulled 13,297"), host.IndexOf("Draw LeverAutoSpin 13,297"));
}

}  // namespace
}  // namespace vellora::test
