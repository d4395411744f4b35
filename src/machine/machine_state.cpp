// SPDX-License-Identifier: GPL-3.0-or-later

#include "machine/machine_state.h"

namespace vellora {

namespace {

// Puts the machine record into a known resting state, once for a newly created cabinet and again
// for each visit's set-up. Both paths stand the reels at kReelStartOffset, clear the bonus
// progress and mark cells 1, 4 and 7 (3 * reel + 1) for the idle flash. Start-up leaves the
// machine ready to play, while a visit's set-up leaves it halted.
void MarkCentreRow(MachineState& s) {
    for (int cell : {1, 4, 7}) {
        s.winLit[cell] = true;
        s.flashPhase[cell] = false;
    }
}

}  // namespace

void SetStartupValues(MachineState& s) {
    s.gameReady = true;
    s.gameRunning = false;
    s.leverBusy = false;
    s.gameHalted = false;
    s.evalDoneTime = 0;
    s.spinTicks = 0;
    s.paidCount = kBlankDisplayValue;
    s.replayWon = false;
    s.currentPlayer = 0;
    for (int r = 0; r < 3; ++r) {
        s.reelOffset[r] = kReelStartOffset;
        s.reelStopped[r] = true;
        s.stopRequested[r] = false;
        s.stopPlanned[r] = false;
        s.stopPressed[r] = false;
    }
    s.flags = {};
    s.flagHeldGames = 0;
    s.inBigGame = false;
    s.inJac = false;
    s.jacSetsLeft = s.jacInsLeft = s.jacGamesLeft = s.bigGamesLeft = s.jacWins = s.bonusCoins = 0;
    MarkCentreRow(s);
    s.autoPlay = false;
    s.windowDragging = false;
    s.drawOffsetX = s.drawOffsetY = 0;
    s.bonusGamesShown = kBlankDisplayValue;
    s.graphPrevY = -24;
}

void SetGameSetupValues(MachineState& s) {
    s.gameHalted = true;
    for (int r = 0; r < 3; ++r) {
        s.reelOffset[r] = kReelStartOffset;
        s.reelStopped[r] = true;
    }
    s.evalDoneTime = 0;
    s.spinTicks = 0;
    s.gameReady = true;
    s.gameRunning = false;
    s.replayWon = false;
    s.autoPlay = false;
    s.mousePlay = false;
    s.activeControl = ActiveControl::None;
    s.inJac = s.inBigGame = s.inBig = false;
    s.bonusCoins = s.jacSetsLeft = s.jacInsLeft = s.jacGamesLeft = s.bigGamesLeft = s.jacWins = 0;
    // The count restarts at 0 even when a bonus flag is carried over in flags. DrawNormalFlags
    // sets it to 1 only for a newly drawn bonus.
    s.flagHeldGames = 0;
    MarkCentreRow(s);
    s.windowDragging = false;
    s.graphGameCount = 0;
}

}  // namespace vellora
