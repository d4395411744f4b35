// The one record of the simulated machine between events. Booleans are one byte holding 0 or 1, counters
// signed 32-bit, clock readings unsigned 32-bit milliseconds. Every field starts at 0.
#pragma once

#include <array>
#include <cstdint>

namespace vellora {

using Flag = std::uint8_t;
using ClockMs = std::uint32_t;

struct MachineState {
    // Game cycle.
    Flag gameReady = 0;    // last game evaluated; the lever may be pulled
    Flag gameRunning = 0;  // set by the lever start, cleared at the end of the evaluation
    Flag leverBusy = 0;    // the lever start is running (it pumps events)
    Flag gameHalted = 0;   // play is being set up or left: animations stop, nothing starts
    ClockMs evalDoneTime = 0;
    ClockMs frameDeadline = 0;
    std::int32_t spinTicks = 0;       // symbol steps since the lever start; 5 after each accepted stop
    std::int32_t spinTickFrames = 0;  // frames toward the next spinTicks step
    std::int32_t payout = 0;
    std::int32_t paidCount = 0;  // 99 shows blank
    Flag replayWon = 0;
    std::int32_t currentPlayer = 0;  // index 0..9 of the live player record

    // Reels and stops.
    std::array<std::int32_t, 3> reelOffset{};  // window top edge in the strip picture, 48..1055
    std::array<Flag, 3> reelStopped{};
    std::array<Flag, 3> stopRequested{};
    std::array<Flag, 3> stopPlanned{};
    std::array<Flag, 3> stopPressed{};
    std::array<std::int32_t, 3> stopSlip{};  // symbols still to slide; the reel halts at -1
    std::array<std::int32_t, 21>
        windowSymbols{};                       // entry 7 * reel + k, k 0 bottom, 1 centre, 2 top, 3..6 above
    std::array<std::int32_t, 3> windowBase{};  // strip index in the top row at the last read-out
    Flag stopLampsLit = 0;

    // Internal lottery.
    Flag BigFlag = 0;
    Flag RegFlag = 0;
    Flag SingleFlag = 0;
    Flag ReplayFlag = 0;
    Flag MidFlag = 0;
    Flag LowFlag = 0;
    Flag HighFlag = 0;
    std::int32_t flagHeldGames = 0;  // games with a held bonus flag, 1 in the game of the draw
    std::int32_t noticeKind = 0;     // 0..5, the lamp the notice chase comes to rest on
    std::int8_t chaseStep = 0;
    Flag altStartSound = 0;  // special spin

    // Bonus progress.
    Flag inBig = 0;
    Flag inBigGame = 0;
    Flag inJac = 0;
    std::int32_t jacSetsLeft = 0;
    std::int32_t jacInsLeft = 0;
    std::int32_t jacGamesLeft = 0;
    std::int32_t bigGamesLeft = 0;
    std::int32_t jacWins = 0;
    std::int32_t bonusCoins = 0;
    std::int32_t bonusKind = 0;  // 0 BIG, 1 REG

    // Lamps and operation.
    std::array<Flag, 9> winLit{};      // cell 3 * reel + row
    std::array<Flag, 9> flashPhase{};  // 1 while the cell shows the flash picture
    Flag autoPlay = 0;
    Flag mousePlay = 0;
    std::int32_t activeControl = 0;  // 1 lever, 2..4 left..right stop, 0 none
    Flag windowDragging = 0;
    std::int32_t dragAnchorX = 0;
    std::int32_t dragAnchorY = 0;
    std::int32_t drawOffsetX = 0;  // cabinet origin: (0, 0) windowed, (78, 6) full screen
    std::int32_t drawOffsetY = 0;

    // Displays and graph.
    std::int32_t display4Value = 0;  // 99 shows blank
    std::int32_t graphPrevY = 0;
    std::int32_t graphGameCount = 0;

    // Effect phases of the frame loop and the lamp timers.
    std::int32_t reelFlashFrames = 0;  // 0..29
    Flag reelFlashOn = 0;
    std::int32_t reelFlashPicture = 0;  // strip variant while flashing: 0 normal, 2 flash
    Flag topLampPhaseSlow = 0;
    Flag topLampPhaseFast = 0;
    Flag counterLampPhase = 0;

    bool IsNormalGame() const { return inJac == 0 && inBigGame == 0; }
};

inline constexpr std::int32_t kReelStartOffset = 1008;  // strip index 20 in the top row
inline constexpr std::int32_t kBlankDisplayValue = 99;  // blank code of displays 3 and 4

// The values the cabinet's creation sets: reels standing at 1008, ready for the first lever, displays
// 3 and 4 blank, the centre row marked for the idle win flash.
void SetStartupValues(MachineState& s);

// The values a visit's set-up sets before it draws the setting. gameHalted is set (the set-up clears it
// when it is done); the drawing origin and graphPrevY depend on the window mode and the credit and are set
// by the set-up itself. BigFlag and RegFlag are kept: a held bonus flag carries into the next visit.
void SetGameSetupValues(MachineState& s);

}  // namespace vellora
