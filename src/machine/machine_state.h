// SPDX-License-Identifier: GPL-3.0-or-later

// The one record of the simulated machine between events. Counters are signed 32-bit, clock
// readings unsigned 32-bit milliseconds. Every field starts at 0 or false.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "machine/bonus_kind.h"
#include "machine/internal_flags.h"
#include "machine/reel.h"

namespace vellora {

using ClockMs = std::uint32_t;

// The control the player operated last, as the lever and the stop buttons show it.
// The notice lamps, left to right: the five that announce a small flag (one may be named that is not held)
// and the chance lamp, which hints at a bonus flag.
enum class NoticeLamp : std::uint8_t { Replay, Single, Mid, Low, High, Chance };

enum class ActiveControl : std::uint8_t { None, Lever, LeftStop, MiddleStop, RightStop };

// The reel's stop button.
constexpr ActiveControl StopButtonOf(Reel reel) {
    return static_cast<ActiveControl>(static_cast<int>(ActiveControl::LeftStop) + IndexOf(reel));
}
// The reel whose stop button the control is; none for the lever and none.
constexpr std::optional<Reel> ReelOfStopButton(ActiveControl control) {
    if (control < ActiveControl::LeftStop) return std::nullopt;
    return ReelAt(static_cast<int>(control) - static_cast<int>(ActiveControl::LeftStop));
}

struct MachineState {
    // Game cycle.
    bool gameReady = false;    // last game evaluated; the lever may be pulled
    bool gameRunning = false;  // set by the lever start, cleared at the end of the evaluation
    bool leverBusy = false;    // the lever start is running (it pumps events)
    bool gameHalted = false;   // play is being set up or left: animations stop, nothing starts
    ClockMs evalDoneTime = 0;
    ClockMs frameDeadline = 0;
    std::int32_t spinTicks = 0;       // symbol steps since the lever start; 5 after each accepted stop
    std::int32_t spinTickFrames = 0;  // frames toward the next spinTicks step
    std::int32_t payout = 0;
    std::int32_t paidCount = 0;  // 99 shows blank
    bool replayWon = false;
    std::int32_t currentPlayer = 0;  // index 0..9 of the live player record

    // Reels and stops.
    std::array<std::int32_t, 3> reelOffset{};  // window top edge in the strip picture, 48..1055
    std::array<bool, 3> reelStopped{};
    std::array<bool, 3> stopRequested{};
    std::array<bool, 3> stopPlanned{};
    std::array<bool, 3> stopPressed{};
    std::array<std::int32_t, 3> stopSlip{};  // symbols still to slide; the reel halts at -1
    std::array<std::int32_t, 21>
        windowSymbols{};                       // entry 7 * reel + k, k 0 bottom, 1 centre, 2 top, 3..6 above
    std::array<std::int32_t, 3> windowBase{};  // strip index in the top row at the last read-out
    bool stopLampsLit = false;

    // Internal lottery.
    FlagSet flags{};                 // drawn at the lever start; a bonus flag is held until its bonus starts
    std::int32_t flagHeldGames = 0;  // games with a held bonus flag, 1 in the game of the draw
    NoticeLamp noticeLamp = NoticeLamp::Replay;  // the lamp the notice chase comes to rest on
    std::int8_t chaseStep = 0;
    bool altStartSound = false;  // special spin

    // Bonus progress.
    bool inBig = false;
    bool inBigGame = false;
    bool inJac = false;
    std::int32_t jacSetsLeft = 0;
    std::int32_t jacInsLeft = 0;
    std::int32_t jacGamesLeft = 0;
    std::int32_t bigGamesLeft = 0;
    std::int32_t jacWins = 0;
    std::int32_t bonusCoins = 0;
    BonusKind bonusKind = BonusKind::Big;

    // Lamps and operation.
    std::array<bool, 9> winLit{};      // cell 3 * reel + row
    std::array<bool, 9> flashPhase{};  // 1 while the cell shows the flash picture
    bool autoPlay = false;
    bool mousePlay = false;
    ActiveControl activeControl = ActiveControl::None;
    bool windowDragging = false;
    std::int32_t dragAnchorX = 0;
    std::int32_t dragAnchorY = 0;
    std::int32_t drawOffsetX = 0;  // cabinet origin: (0, 0) windowed, (78, 6) full screen
    std::int32_t drawOffsetY = 0;

    // Displays and graph.
    std::int32_t bonusGamesShown = 0;  // the bonus-games display's value; kBlankDisplayValue shows blank
    std::int32_t graphPrevY = 0;
    std::int32_t graphGameCount = 0;

    // Effect phases of the frame loop and the lamp timers.
    std::int32_t reelFlashFrames = 0;  // 0..29
    bool reelFlashOn = false;          // the spinning strips show their flash variant
    bool topLampPhaseSlow = false;
    bool topLampPhaseFast = false;
    bool counterLampPhase = false;

    bool IsNormalGame() const { return !inJac && !inBigGame; }
    // The bonus's net coins as its history row shows them: none (a blank column) while they are below zero.
    std::optional<std::int32_t> BonusCoinsShown() const {
        return bonusCoins < 0 ? std::nullopt : std::optional<std::int32_t>(bonusCoins);
    }
};

inline constexpr std::int32_t kReelStartOffset = 1008;  // strip index 20 in the top row
inline constexpr std::int32_t kMaxSpinTicks = 99999;    // spinTicks stops counting here
inline constexpr std::int32_t kBlankDisplayValue = 99;  // blank code of the Paid and BonusGames displays

// The values the cabinet's creation sets: reels standing at 1008, ready for the first lever, displays
// 3 and 4 blank, the centre row marked for the idle win flash.
void SetStartupValues(MachineState& s);

// The values a visit's set-up sets before it draws the setting. gameHalted is set (the set-up clears it
// when it is done); the drawing origin and graphPrevY depend on the window mode and the credit and are set
// by the set-up itself. The bonus flags are kept: a held bonus flag carries into the next visit.
void SetGameSetupValues(MachineState& s);

}  // namespace vellora
