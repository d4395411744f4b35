// SPDX-License-Identifier: GPL-3.0-or-later

#include "machine/evaluation.h"

#include <algorithm>
#include <array>

#include "machine/cabinet_layout.h"
#include "machine/line_judgement.h"
#include "machine/rule_helpers.h"
#include "machine/tables.h"

namespace vellora {
namespace {

constexpr std::uint32_t kPayoutFrameMs = 16;
constexpr std::int32_t kMaxPayout = 15;
constexpr std::int32_t kJacInPayout = 7;
constexpr std::int32_t kJacWinPayout = 15;
constexpr std::int32_t kCountLimit = 999;

struct LineResult {
    bool bigLine = false;
    bool regLine = false;
    bool highLine = false;
};

void RedrawReels(const MachineState& s, MachineHost& host, ReelShade shade) {
    for (Reel reel : kReels)
        host.RedrawReel(reel, s.reelOffset[static_cast<std::size_t>(IndexOf(reel))], shade);
}

void Light(MachineState& s, std::int32_t cell) {
    s.winLit[static_cast<std::size_t>(cell)] = true;
}

// The paylines and the lone SingleSymbol of normal and BIG general games: only what the flags held grant
// is paid, lit and heard.
LineResult PayLines(Machine& m, MachineHost& host) {
    MachineState& s = m.state;
    const LineJudgement judged = JudgeLines(s);
    LineResult lines;
    lines.bigLine = judged.bigLine;
    lines.regLine = judged.regLine;
    lines.highLine = judged.highLine;
    s.payout += judged.payout;
    // flashPhase was cleared with winLit at the start of the evaluation.
    for (std::size_t cell = 0; cell < judged.lit.size(); ++cell)
        if (judged.lit[cell]) s.winLit[cell] = true;
    if (judged.replayLine) s.replayWon = true;
    for (std::int32_t i = 0; i < judged.bonusLineCount; ++i)
        PlayCabinetSound(m, host, platform::SoundSlot::Stop2);
    host.SetTimerEnabled(EffectTimer::WinFlash, true);

    if (s.replayWon && !s.inBigGame) {
        // The replay sound, then the automatic re-bet heard before the free game.
        host.SetTimerEnabled(EffectTimer::SlowTopBlink, true);
        PlayCabinetSound(m, host, platform::SoundSlot::Replay);
        for (int i = 0; i < 40; ++i) {
            host.PumpEvents();
            host.Sleep(10);
        }
        for (int coin = 0; coin < 3; ++coin) {
            PlayCabinetSound(m, host, platform::SoundSlot::Bet);
            for (int i = 0; i < 30; ++i) {
                host.PumpEvents();
                host.Sleep(1);
            }
        }
    }
    if (lines.highLine) PlayCabinetSound(m, host, platform::SoundSlot::Start);
    return lines;
}

// The bonus games left, blank at none.
void ShowBonusGamesLeft(MachineHost& host, std::int32_t left) {
    host.DrawDigitDisplay(left == 0 ? kBlankDisplayValue : left, DigitDisplay::BonusGames);
}

void BigGeneralProgress(Machine& m, MachineHost& host) {
    MachineState& s = m.state;
    s.bigGamesLeft -= 1;
    ShowBonusGamesLeft(host, s.bigGamesLeft);
    if (!s.replayWon) return;

    // JAC-in.
    PlayCabinetSound(m, host, platform::SoundSlot::Replay);
    s.payout = kJacInPayout;
    s.jacInsLeft -= 1;
    s.inBigGame = false;
    host.DrawPicture(PictureId::JacInLampsOn, kJacInLampsAt.x, kJacInLampsAt.y);
    const int edge = JacInLampEdge[static_cast<std::size_t>(s.jacInsLeft)];
    host.CopyPicturePart(PictureId::JacInLampsOff, platform::Rect{edge, 0, 53, 29}, kJacInLampsAt.x + edge,
                         kJacInLampsAt.y);
    s.jacGamesLeft = 12;
    s.jacWins = 0;
    s.inJac = true;
    host.DrawPicture(PictureId::JacWinLampsOn, kJacWinLampsAt.x, kJacWinLampsAt.y);
    host.DrawDigitDisplay(12, DigitDisplay::BonusGames);
    host.StopSound(platform::SoundSlot::BigMusic);
    PlayCabinetSound(m, host, platform::SoundSlot::JacMusic, true);
}

void JacProgress(Machine& m, MachineHost& host) {
    MachineState& s = m.state;
    if (IsJacWin(s)) {
        s.jacWins += 1;
        s.payout = kJacWinPayout;
        s.replayWon = true;
        Light(s, 1);
        Light(s, 4);
        Light(s, 7);
        const int edge = JacWinLampEdge[static_cast<std::size_t>(8 - s.jacWins)];
        host.CopyPicturePart(PictureId::JacWinLampsOff, platform::Rect{edge, 0, 130, 29},
                             kJacWinLampsAt.x + edge, kJacWinLampsAt.y);
    }
    s.jacGamesLeft -= 1;
    ShowBonusGamesLeft(host, s.jacGamesLeft);

    // The end of a JAC set that is not the bonus's last: back to the BIG general games.
    if ((s.jacWins == 8 || s.jacGamesLeft == 0) && s.jacSetsLeft > 1) {
        s.jacSetsLeft -= 1;
        host.DrawDigitDisplay(s.bigGamesLeft, DigitDisplay::BonusGames);
        s.jacGamesLeft = 0;
        s.jacWins = 0;
        s.inJac = false;
        s.inBigGame = true;
        host.DrawPicture(PictureId::JacWinLampsOn, kJacWinLampsAt.x, kJacWinLampsAt.y);
        host.StopSound(platform::SoundSlot::JacMusic);
        PlayCabinetSound(m, host, platform::SoundSlot::BigMusic, true);
        RedrawReels(s, host, ReelShade::Normal);
    }
}

bool BonusEnds(const MachineState& s) {
    return (s.inJac && s.jacGamesLeft == 0 && s.jacSetsLeft == 1) ||
           (s.inJac && s.jacWins == 8 && s.jacSetsLeft == 1) || (s.inBigGame && s.bigGamesLeft == 0);
}

// Pays coin by coin with the payout animation; a halt during a coin's frames loses it and the rest.
void PayOut(Machine& m, MachineHost& host) {
    MachineState& s = m.state;
    if (s.payout > kMaxPayout) s.payout = kMaxPayout;
    while (s.paidCount < s.payout) {
        PlayCabinetSound(m, host, platform::SoundSlot::Payout);
        for (int j = 0; j < kPayoutFrameCount; ++j) {
            host.DrawPicture(PayoutFrame(j), kPayoutAt.x, kPayoutAt.y);
            FrameWait(m, host, kPayoutFrameMs);
            if (s.gameHalted) return;
        }
        PlayerRecord& p = m.player();  // handlers served by the waits may switch the record
        s.paidCount += 1;
        host.DrawDigitDisplay(s.paidCount, DigitDisplay::Paid);
        p.coins += 1;
        host.DrawDigitDisplay(p.coins, DigitDisplay::Coin);
        host.DrawPicture(PayoutFrame(4), kPayoutAt.x, kPayoutAt.y);
        if (s.inJac || s.inBigGame) {
            s.bonusCoins += 1;
            // A running net result still below zero shows a blank coins column, as during the bet.
            host.DrawBonusHistory(p.gamesSinceBonus, s.bonusKind, s.BonusCoinsShown(), false);
        }
        SetPlayTitle(m, host);
    }
}

void EndBonus(Machine& m, MachineHost& host) {
    MachineState& s = m.state;
    PlayerRecord& p = m.player();
    s.jacSetsLeft = 0;
    s.jacInsLeft = 0;
    s.jacGamesLeft = 0;
    s.bigGamesLeft = 0;
    s.jacWins = 0;
    p.gamesSinceBonus = 0;
    s.inJac = false;
    s.inBigGame = false;
    host.SetTimerEnabled(EffectTimer::SlowTopBlink, false);
    host.SetTimerEnabled(EffectTimer::FastTopBlink, false);
    host.DrawPicture(PictureId::JacInLampsOff, kJacInLampsAt.x, kJacInLampsAt.y);
    host.DrawPicture(PictureId::JacWinLampsOff, kJacWinLampsAt.x, kJacWinLampsAt.y);
    host.DrawPicture(PictureId::TopLampOff, kTopLampAt.x, kTopLampAt.y);
    host.StopSound(platform::SoundSlot::BigMusic);
    host.StopSound(platform::SoundSlot::JacMusic);
    host.DrawDigitDisplay(kBlankDisplayValue, DigitDisplay::BonusGames);
    host.DrawDigitDisplay(p.gamesSinceBonus, DigitDisplay::Play);
    host.SetTimerEnabled(EffectTimer::CounterBlink, false);
    RedrawReels(s, host, ReelShade::Normal);
}

// What a bonus start sets up, by kind. A BIG opens with general games and three JAC sets that JAC-ins
// start; a REG is one JAC set whose JAC games begin at once.
struct BonusStart {
    BonusKind kind;
    platform::SoundSlot music;
    std::int32_t PlayerRecord::*counter;  // the player's count of this bonus
    DigitDisplay counterDisplay;          // the display that shows it
    InternalFlag flag;                    // the flag that allowed the line; cleared
    bool inJac;                           // false: general games first
    std::int32_t jacSets;
    std::int32_t jacIns;
    std::int32_t jacGames;
    std::int32_t bigGames;
    bool jacInLamps;  // the JAC-in counter lamps light besides the JAC-win ones
};

constexpr BonusStart kBigStart = {
    .kind = BonusKind::Big,
    .music = platform::SoundSlot::BigMusic,
    .counter = &PlayerRecord::bigCount,
    .counterDisplay = DigitDisplay::Big,
    .flag = InternalFlag::Big,
    .inJac = false,
    .jacSets = 3,
    .jacIns = 3,
    .jacGames = 0,
    .bigGames = 30,
    .jacInLamps = true,
};

constexpr BonusStart kRegStart = {
    .kind = BonusKind::Reg,
    .music = platform::SoundSlot::JacMusic,
    .counter = &PlayerRecord::regCount,
    .counterDisplay = DigitDisplay::Reg,
    .flag = InternalFlag::Reg,
    .inJac = true,
    .jacSets = 1,
    .jacIns = 0,
    .jacGames = 12,
    .bigGames = 0,
    .jacInLamps = false,
};

void StartBonus(Machine& m, MachineHost& host, const BonusStart& bonus) {
    MachineState& s = m.state;
    PlayerRecord& p = m.player();
    PlayCabinetSound(m, host, bonus.music, true);
    host.Sleep(500);
    std::int32_t& count = p.*bonus.counter;
    count = std::min(count, kCountLimit - 1) + 1;
    s.inJac = bonus.inJac;
    s.inBigGame = !bonus.inJac;
    s.flags.Clear(bonus.flag);
    s.jacSetsLeft = bonus.jacSets;
    s.jacInsLeft = bonus.jacIns;
    s.jacGamesLeft = bonus.jacGames;
    s.bigGamesLeft = bonus.bigGames;
    s.jacWins = 0;
    s.bonusCoins = 0;
    s.bonusKind = bonus.kind;
    s.inBig = bonus.kind == BonusKind::Big;
    host.SetTimerEnabled(EffectTimer::SlowTopBlink, false);
    host.SetTimerEnabled(EffectTimer::FastTopBlink, true);
    if (bonus.jacInLamps) host.DrawPicture(PictureId::JacInLampsOn, kJacInLampsAt.x, kJacInLampsAt.y);
    host.DrawPicture(PictureId::JacWinLampsOn, kJacWinLampsAt.x, kJacWinLampsAt.y);
    host.DrawPicture(PictureId::NoticeLampsOff, kNoticeLampsAt.x, kNoticeLampsAt.y);
    host.DrawBonusHistory(p.gamesSinceBonus, bonus.kind, std::nullopt, true);
    host.DrawDigitDisplay(count, bonus.counterDisplay);
    // The games of the bonus's first part: general games for a BIG, JAC games for a REG.
    host.DrawDigitDisplay(bonus.inJac ? bonus.jacGames : bonus.bigGames, DigitDisplay::BonusGames);
    host.SetTimerEnabled(EffectTimer::CounterBlink, true);
    s.flagHeldGames = 0;
}

// Three emblems fall over the cabinet below the drop banner: one chance in 48 per game while a bonus flag
// is held. Both LcgNext values are drawn in every game that reaches this step.
void DropEffect(Machine& m, MachineHost& host) {
    MachineState& s = m.state;
    const std::int32_t a = m.lcg.LcgNext() % 48;
    const std::int32_t b = m.lcg.LcgNext() % 48;
    if (a != b || !s.flags.HasAny(kBonusFlags)) return;

    const bool slowTop = host.TimerEnabled(EffectTimer::SlowTopBlink);
    const bool fastTop = host.TimerEnabled(EffectTimer::FastTopBlink);
    const bool winFlash = host.TimerEnabled(EffectTimer::WinFlash);
    host.SetTimerEnabled(EffectTimer::SlowTopBlink, false);
    host.SetTimerEnabled(EffectTimer::FastTopBlink, false);
    host.SetTimerEnabled(EffectTimer::WinFlash, false);

    host.CreateDropScratch();
    host.SetPictureTransparent(PictureId::Emblem, true);
    host.SetPictureTransparent(PictureId::DropBanner, true);
    host.SetPictureTransparent(PictureId::DropBannerSave, false);
    host.CaptureArea(PictureId::DropBannerSave, platform::Rect{0, 0, 319, 49});
    host.DrawPicture(PictureId::DropBanner, 0, 0);
    PlayCabinetSound(m, host, platform::SoundSlot::Drop);

    std::array<int, kDropScratchCount> x{};
    std::array<int, kDropScratchCount> y{};
    for (std::size_t i = 0; i < kDropScratchCount; ++i) {
        x[i] = m.lcg.LcgNext() % 20 + 100 * static_cast<int>(i) + 18;
        y[i] = m.lcg.LcgNext() % 100 - 158;
    }
    for (int j = 0; j < 80; ++j) {
        for (int i = 0; i < kDropScratchCount; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            if (j > 0) host.DrawDropScratch(i, x[k], y[k] + 8 * j - 8);  // restore what the emblem covered
            host.CaptureDropScratch(i, x[k], y[k] + 8 * j);
            host.DrawPicture(PictureId::Emblem, x[k], y[k] + 8 * j);
        }
        TimedWait(host, 8);
    }

    host.ReleaseDropScratch();
    host.DrawPicture(PictureId::DropBannerSave, 0, 0);
    host.SetTimerEnabled(EffectTimer::SlowTopBlink, slowTop);
    host.SetTimerEnabled(EffectTimer::FastTopBlink, fastTop);
    host.SetTimerEnabled(EffectTimer::WinFlash, winFlash);
}

}  // namespace

void EvaluateGame(Machine& m, MachineHost& host) {
    MachineState& s = m.state;

    s.payout = 0;
    s.paidCount = 0;
    s.winLit = {};
    s.flashPhase = {};

    LineResult lines;
    if (!s.inJac) lines = PayLines(m, host);

    if (!s.gameHalted && s.inBigGame) {
        BigGeneralProgress(m, host);
    } else if (!s.gameHalted && s.inJac) {
        JacProgress(m, host);
    }

    // The reels go dark for the last payout of a BIG.
    if (s.inBig && BonusEnds(s)) {
        s.inBig = false;
        RedrawReels(s, host, ReelShade::Dim);
    }

    const std::int32_t coin = m.player().coins;
    if (coin + s.payout > kCreditGoal - 1) s.payout = kCreditGoal - coin;
    if (!s.gameHalted && s.payout != 0) PayOut(m, host);

    if (!s.gameHalted && BonusEnds(s)) EndBonus(m, host);
    if (!s.gameHalted && lines.bigLine) StartBonus(m, host, kBigStart);
    if (!s.gameHalted && lines.regLine) StartBonus(m, host, kRegStart);
    if (!s.gameHalted) DropEffect(m, host);

    host.DrawCoinGraph();
    s.evalDoneTime = host.Now();
    s.gameReady = true;
    s.gameRunning = false;

    PlayerRecord& p = m.player();
    if (p.coins >= kCreditGoal) {
        p.coins = kCreditGoal;
        host.GoalReached();
    } else if (p.coins < 3 && !s.replayWon) {
        p.coins = 0;
        host.GameOver();
    } else if (p.totalGames >= kLifetimeGameLimit) {
        p.totalGames = kLifetimeGameLimit;
        host.GameOver();
    }
}

}  // namespace vellora
