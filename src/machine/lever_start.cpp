#include "machine/lever_start.h"

#include "machine/rule_helpers.h"
#include "machine/tables.h"

namespace vellora {
namespace {

constexpr std::uint32_t kBetFrameMs = 26;
constexpr int kSlotX = 265;
constexpr int kSlotY = 275;
constexpr int kLeverX = 13;
constexpr int kLeverY = 297;

bool BonusFlagHeld(const MachineState& s) {
    return s.BigFlag == 1 || s.RegFlag == 1;
}

void ClearSmallFlags(MachineState& s) {
    s.SingleFlag = 0;
    s.ReplayFlag = 0;
    s.MidFlag = 0;
    s.LowFlag = 0;
    s.HighFlag = 0;
}

// Shows the five bet frames of one coin; stops early once play is halted.
void BetAnimation(Machine& m, MachineHost& host) {
    for (int j = 0; j < kBetFrameCount; ++j) {
        host.DrawBetFrame(j);
        FrameWait(m, host, kBetFrameMs);
        if (m.state.GameHalted == 1) return;
    }
}

// What follows the frames of a coin that is taken.
void TakeCoin(Machine& m, MachineHost& host, bool countForBonus) {
    MachineState& s = m.state;
    PlayerRecord& p = m.player();
    PlayCabinetSound(m, host, platform::SoundSlot::Bet);
    p.Coin -= 1;
    host.DrawDigitDisplay(p.Coin, 0);
    if (countForBonus) {
        s.bonusCoins -= 1;
        host.DrawBonusHistory(p.Play, s.bonusKind, s.bonusCoins < 0 ? 9999 : s.bonusCoins, 0);
    }
    host.DrawPicture(PictureId::SlotBack, kSlotX, kSlotY);
    SetPlayTitle(m, host);
}

void TakeBet(Machine& m, MachineHost& host) {
    MachineState& s = m.state;
    if (s.GameHalted == 0 && s.inJac == 0 && s.replayWon == 0) {
        for (int coin = 0; coin < 3; ++coin) {
            BetAnimation(m, host);
            if (s.GameHalted == 1) return;  // this coin and the rest are not taken
            TakeCoin(m, host, s.inBigGame == 1);
        }
    } else if (s.GameHalted == 0 && s.inJac == 1) {
        BetAnimation(m, host);
        TakeCoin(m, host, true);  // taken even when play was halted during the frames
    }
}

// The internal lottery of a normal game. The hit values and the order of the draws fix which draw consumes
// which random number.
void NormalLottery(Machine& m) {
    MachineState& s = m.state;
    const auto& odds = LotteryTable[static_cast<std::size_t>(m.player().Lank)];
    auto draw = [&](FlagColumn j) { return m.rng.RandomBelow(odds[j]); };
    auto hits = [&](FlagColumn j) { return draw(j) == LotteryHitValue[j]; };

    ClearSmallFlags(s);
    bool newBonus = false;
    if (!BonusFlagHeld(s)) {
        if (hits(BigColumn)) {
            s.BigFlag = 1;
            newBonus = true;
        } else if (hits(RegColumn)) {
            s.RegFlag = 1;
            newBonus = true;
        }
    }
    if (!newBonus) {
        if (hits(HighColumn)) {
            s.HighFlag = 1;
        } else if (hits(SingleColumn)) {
            s.SingleFlag = 1;
        } else if (hits(MidColumn)) {
            s.MidFlag = 1;
        } else if (hits(LowColumn)) {
            s.LowFlag = 1;
        } else if (hits(ReplayColumn)) {
            s.ReplayFlag = 1;
        }
    }
    if (BonusFlagHeld(s)) {
        if (draw(SingleColumn) < 4) s.SingleFlag = 1;
        if (s.MidFlag == 1 && m.rng.RandomBelow(3) == 0) s.SingleFlag = 1;
        if (s.LowFlag == 1 && m.rng.RandomBelow(3) == 1) s.SingleFlag = 1;
    }
    if (newBonus && s.flagHeldGames == 0) s.flagHeldGames = 1;
}

void BigGeneralLottery(Machine& m) {
    MachineState& s = m.state;
    Rng& rng = m.rng;
    ClearSmallFlags(s);
    if (rng.RandomBelow(5) == 3) {
        s.ReplayFlag = 1;
    } else if (rng.RandomBelow(12) != 4) {
        s.HighFlag = 1;
    } else if (rng.RandomBelow(99) == 55) {
        s.SingleFlag = 1;
    } else if (rng.RandomBelow(99) == 37) {
        s.MidFlag = 1;
    } else if (rng.RandomBelow(99) == 68) {
        s.LowFlag = 1;
    }
}

void JacLottery(Machine& m) {
    MachineState& s = m.state;
    ClearSmallFlags(s);
    if (m.rng.RandomBelow(16) != 7) s.ReplayFlag = 1;
}

// Decides whether a held flag is announced and on which lamp; returns whether there is a notice.
bool DrawNotice(Machine& m) {
    MachineState& s = m.state;
    Rng& rng = m.rng;
    bool notice = false;
    auto announce = [&](int kind) {
        notice = true;
        s.noticeKind = kind;
    };
    if (s.IsNormalGame()) {
        if (BonusFlagHeld(s) && rng.RandomBelow(8) == 5) {
            if (rng.RandomBelow(5) != 0) {
                announce(5);
            } else {
                announce(rng.RandomBelow(5));  // may name a small flag that is not held
            }
        }
        if (rng.RandomBelow(240) == 7) announce(5);
        if (s.HighFlag == 1 && rng.RandomBelow(8) != 3) announce(4);
        if (s.LowFlag == 1 && rng.RandomBelow(8) == 3) announce(3);
        if (s.MidFlag == 1 && rng.RandomBelow(8) == 3) announce(2);
        if (s.SingleFlag == 1 && rng.RandomBelow(8) == 3) announce(1);
        if (s.ReplayFlag == 1 && rng.RandomBelow(8) == 3) announce(0);
    } else if (s.inJac == 0 && s.inBigGame == 1) {
        if (s.HighFlag == 1) {
            announce(4);
        } else if (s.LowFlag == 1) {
            announce(3);
        } else if (s.MidFlag == 1) {
            announce(2);
        } else if (s.SingleFlag == 1) {
            announce(1);
        } else if (s.ReplayFlag == 1) {
            announce(0);
        }
    }
    return notice;
}

void DrawLever(Machine& m, MachineHost& host, PictureId manual, PictureId automatic, int cursorY) {
    if (m.state.autoPlay == 0) {
        host.DrawPicture(manual, kLeverX, kLeverY);
        host.MoveCursor(32, cursorY);
    } else {
        host.DrawPicture(automatic, kLeverX, kLeverY);
    }
}

}  // namespace

void LeverStart(Machine& m, MachineHost& host) {
    MachineState& s = m.state;
    host.DrawPicture(PictureId::NoticeLampsOff, 4, 82);
    if (s.GameHalted == 1 || s.leverBusy == 1 || s.gameReady != 1) return;

    host.SetTimerEnabled(WinFlashTimer, false);
    s.winLit = {};
    s.flashPhase = {};
    s.leverBusy = 1;
    s.gameRunning = 1;
    host.DrawDigitDisplay(kBlankDisplayValue, 3);

    TakeBet(m, host);

    DrawLever(m, host, PictureId::LeverManualPulled, PictureId::LeverAutoPulled, 315);

    if (BonusFlagHeld(s)) s.flagHeldGames += 1;

    if (s.inJac == 0 && s.inBigGame == 0) {
        NormalLottery(m);
    } else if (s.inJac == 0) {
        BigGeneralLottery(m);
    } else if (s.inBigGame == 0) {
        JacLottery(m);
    }

    // Special spin: only a bonus flag or a fruit flag can give it.
    s.altStartSound = 0;
    if (s.IsNormalGame() && (BonusFlagHeld(s) || s.MidFlag == 1 || s.LowFlag == 1 || s.HighFlag == 1) &&
        m.rng.RandomBelow(12) == 7) {
        s.altStartSound = 1;
    }

    s.chaseStep = 0;
    s.noticeKind = 0;
    bool notice = false;
    if (s.GameHalted == 0 && s.altStartSound == 0) notice = DrawNotice(m);

    if (s.GameHalted == 0 && notice) {
        PlayCabinetSound(m, host, platform::SoundSlot::NoticeStart);
        s.chaseStep = 0;
        host.SetTimerEnabled(NoticeChaseTimer, true);  // the chase runs even with sounds off
    } else if (s.GameHalted == 0) {
        PlayCabinetSound(
            m, host, s.altStartSound == 0 ? platform::SoundSlot::Start : platform::SoundSlot::SpecialSpin);
    }

    // Lever delay: the game that draws a bonus flag usually starts at once.
    if (s.flagHeldGames == 1) {
        if (m.lcg.LcgNext() % 12 == 7) TimedWait(host, 600);
    } else {
        TimedWait(host, 400);
    }

    DrawLever(m, host, PictureId::LeverManualSpin, PictureId::LeverAutoSpin, 306);

    s.reelStopped = {};
    s.stopSlip = {4, 4, 4};
    s.stopPlanned = {};
    s.stopPressed = {};
    s.spinTicks = 0;
    s.spinTickFrames = 0;
    s.evalDoneTime = 0;
    s.gameReady = 0;
    s.stopLampsLit = 0;

    if (s.IsNormalGame()) {
        PlayerRecord& p = m.player();
        p.Play += 1;
        host.DrawDigitDisplay(p.Play, 1);
        p.Total += 1;
        host.DrawDigitDisplay(p.Total, 2);
    }

    s.leverBusy = 0;
}

}  // namespace vellora
