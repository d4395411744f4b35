// SPDX-License-Identifier: GPL-3.0-or-later

#include "machine/lever_start.h"

#include "machine/cabinet_layout.h"
#include "machine/lottery.h"
#include "machine/rule_helpers.h"
#include "machine/tables.h"

namespace vellora {
namespace {

// Takes a game from the accepted lever input to the spinning reels. LeverStart shuts out re-entry
// with leverBusy, has TakeBet collect the coins that BetCoins names, then draws the flags that
// both the special spin and DrawNotice read, so the lottery has to come before them. After the
// lever delay it resets the per-spin state and counts a normal game. The waits pump events, so
// play may halt midway; gameHalted is therefore tested again after the bet, not just once at the
// top.
constexpr std::uint32_t kBetFrameMs = 26;

// Shows the five bet frames of one coin; stops early once play is halted.
void BetAnimation(Machine& m, MachineHost& host) {
    for (int j = 0; j < kBetFrameCount; ++j) {
        host.DrawBetFrame(j);
        FrameWait(m, host, kBetFrameMs);
        if (m.state.gameHalted) return;
    }
}

// What follows the frames of a coin that is taken.
void TakeCoin(Machine& m, MachineHost& host, bool countForBonus) {
    MachineState& s = m.state;
    // Fetched for each coin after its frames, because events served during the waits may switch
    // the player record.
    PlayerRecord& p = m.player();
    PlayCabinetSound(m, host, platform::SoundSlot::Bet);
    p.coins -= 1;
    host.DrawDigitDisplay(p.coins, DigitDisplay::Coin);
    if (countForBonus) {
        // PayOut adds to the same balance, so a JAC game that costs one coin and pays 15 moves it
        // by +14.
        s.bonusCoins -= 1;
        host.DrawBonusHistory(p.gamesSinceBonus, s.bonusKind, s.BonusCoinsShown(), false);
    }
    host.DrawPicture(PictureId::SlotBack, kSlotAt.x, kSlotAt.y);
    SetPlayTitle(m, host);
}

void TakeBet(Machine& m, MachineHost& host) {
    MachineState& s = m.state;
    const std::int32_t coins = BetCoins(s);
    if (!s.gameHalted && coins == 3) {
        for (int coin = 0; coin < 3; ++coin) {
            BetAnimation(m, host);
            if (s.gameHalted) return;  // this coin and the rest are not taken
            // inBigGame is false in a normal game, so its three coins stay out of the bonus
            // balance.
            TakeCoin(m, host, s.inBigGame);
        }
    } else if (!s.gameHalted && coins == 1) {
        BetAnimation(m, host);
        TakeCoin(m, host, true);  // taken even when play was halted during the frames
    }
}

// Decides whether a held flag is announced and on which lamp; returns whether there is a notice.
bool DrawNotice(Machine& m) {
    using enum InternalFlag;
    MachineState& s = m.state;
    Rng& rng = m.rng;
    bool notice = false;
    // A later call replaces the lamp of an earlier one, so in a normal game the last draw that
    // hits decides: Chance followed by High lights High.
    auto announce = [&](NoticeLamp lamp) {
        notice = true;
        s.noticeLamp = lamp;
    };
    if (s.IsNormalGame()) {
        if (BonusFlagHeld(s) && rng.RandomBelow(8) == 5) {
            if (rng.RandomBelow(5) != 0) {
                announce(NoticeLamp::Chance);
            } else {
                announce(
                    static_cast<NoticeLamp>(rng.RandomBelow(5)));  // may name a small flag that is not held
            }
        }
        // Drawn in every normal game whatever the flags, so Chance can be announced with nothing
        // held.
        if (rng.RandomBelow(240) == 7) announce(NoticeLamp::Chance);
        // High is announced on seven of the eight values, the flags below on one of eight.
        if (s.flags.Has(High) && rng.RandomBelow(8) != 3) announce(NoticeLamp::High);
        if (s.flags.Has(Low) && rng.RandomBelow(8) == 3) announce(NoticeLamp::Low);
        if (s.flags.Has(Mid) && rng.RandomBelow(8) == 3) announce(NoticeLamp::Mid);
        if (s.flags.Has(Single) && rng.RandomBelow(8) == 3) announce(NoticeLamp::Single);
        if (s.flags.Has(Replay) && rng.RandomBelow(8) == 3) announce(NoticeLamp::Replay);
    } else if (!s.inJac && s.inBigGame) {
        // No random draw here: the first held flag in this order is announced each time.
        if (s.flags.Has(High)) {
            announce(NoticeLamp::High);
        } else if (s.flags.Has(Low)) {
            announce(NoticeLamp::Low);
        } else if (s.flags.Has(Mid)) {
            announce(NoticeLamp::Mid);
        } else if (s.flags.Has(Single)) {
            announce(NoticeLamp::Single);
        } else if (s.flags.Has(Replay)) {
            announce(NoticeLamp::Replay);
        }
    }
    return notice;
}

void DrawLever(Machine& m, MachineHost& host, PictureId manual, PictureId automatic, platform::Point cursor) {
    if (!m.state.autoPlay) {
        host.DrawPicture(manual, kLeverAt.x, kLeverAt.y);
        host.MoveCursor(cursor.x, cursor.y);
    } else {
        host.DrawPicture(automatic, kLeverAt.x, kLeverAt.y);
    }
}

}  // namespace

std::int32_t BetCoins(const MachineState& s) {
    // inJac is tested first, so a JAC game costs one coin even when the win before it set
    // replayWon.
    if (s.inJac) return 1;
    return !s.replayWon ? 3 : 0;
}

void LeverStart(Machine& m, MachineHost& host) {
    MachineState& s = m.state;
    host.DrawPicture(PictureId::NoticeLampsOff, kNoticeLampsAt.x, kNoticeLampsAt.y);
    if (s.gameHalted || s.leverBusy || !s.gameReady) return;

    host.SetTimerEnabled(EffectTimer::WinFlash, false);
    s.winLit = {};
    s.flashPhase = {};
    // Set before the first wait, so a lever input served during the bet frames returns at the
    // check above.
    s.leverBusy = true;
    s.gameRunning = true;
    host.DrawDigitDisplay(kBlankDisplayValue, DigitDisplay::Paid);

    TakeBet(m, host);

    DrawLever(m, host, PictureId::LeverManualPulled, PictureId::LeverAutoPulled, kLeverPulledTarget);

    // Counted before DrawFlags, so a bonus flag drawn in this game is not yet included.
    if (BonusFlagHeld(s)) s.flagHeldGames += 1;

    DrawFlags(s, *m.player().setting, [&m](std::int32_t n) { return m.rng.RandomBelow(n); });

    // Special spin: only a bonus flag or a fruit flag can give it.
    s.altStartSound = false;
    if (s.IsNormalGame() &&
        s.flags.HasAny(kBonusFlags | InternalFlag::Mid | InternalFlag::Low | InternalFlag::High) &&
        m.rng.RandomBelow(12) == 7) {
        s.altStartSound = true;
    }

    s.chaseStep = 0;
    s.noticeLamp = NoticeLamp::Replay;
    bool notice = false;
    // A special spin skips DrawNotice, so a game gets either the special sound or a notice, not
    // both.
    if (!s.gameHalted && !s.altStartSound) notice = DrawNotice(m);

    if (!s.gameHalted && notice) {
        PlayCabinetSound(m, host, platform::SoundSlot::NoticeStart);
        s.chaseStep = 0;
        host.SetTimerEnabled(EffectTimer::NoticeChase, true);  // the chase runs even with sounds off
    } else if (!s.gameHalted) {
        PlayCabinetSound(m, host,
                         !s.altStartSound ? platform::SoundSlot::Start : platform::SoundSlot::SpecialSpin);
    }

    // Lever delay: the game that draws a bonus flag usually starts at once.
    if (s.flagHeldGames == 1) {
        // One result of twelve waits 600; the other eleven skip the delay.
        if (m.lcg.LcgNext() % 12 == 7) TimedWait(host, 600);
    } else {
        TimedWait(host, 400);
    }

    DrawLever(m, host, PictureId::LeverManualSpin, PictureId::LeverAutoSpin, kLeverTarget);

    s.reelStopped = {};
    s.stopSlip = {4, 4, 4};
    s.stopPlanned = {};
    s.stopPressed = {};
    s.spinTicks = 0;
    s.spinTickFrames = 0;
    s.evalDoneTime = 0;
    // Goes false before leverBusy is released, so a second lever start stays blocked until
    // EvaluateGame sets it again.
    s.gameReady = false;
    s.stopLampsLit = false;

    if (s.IsNormalGame()) {
        PlayerRecord& p = m.player();
        p.gamesSinceBonus += 1;
        host.DrawDigitDisplay(p.gamesSinceBonus, DigitDisplay::Play);
        p.totalGames += 1;
        host.DrawDigitDisplay(p.totalGames, DigitDisplay::Total);
    }

    s.leverBusy = false;
}

}  // namespace vellora
