#include "machine/machine_state.h"

namespace vellora {

namespace {

void MarkCentreRow(MachineState& s) {
    for (int cell : {1, 4, 7}) {
        s.winLit[cell] = 1;
        s.flashPhase[cell] = 0;
    }
}

}  // namespace

void SetStartupValues(MachineState& s) {
    s.gameReady = 1;
    s.gameRunning = 0;
    s.leverBusy = 0;
    s.gameHalted = 0;
    s.evalDoneTime = 0;
    s.spinTicks = 0;
    s.paidCount = kBlankDisplayValue;
    s.replayWon = 0;
    s.currentPlayer = 0;
    for (int r = 0; r < 3; ++r) {
        s.reelOffset[r] = kReelStartOffset;
        s.reelStopped[r] = 1;
        s.stopRequested[r] = 0;
        s.stopPlanned[r] = 0;
        s.stopPressed[r] = 0;
    }
    s.BigFlag = s.RegFlag = 0;
    s.SingleFlag = s.ReplayFlag = s.MidFlag = s.LowFlag = s.HighFlag = 0;
    s.flagHeldGames = 0;
    s.inBigGame = 0;
    s.inJac = 0;
    s.jacSetsLeft = s.jacInsLeft = s.jacGamesLeft = s.bigGamesLeft = s.jacWins = s.bonusCoins = 0;
    MarkCentreRow(s);
    s.autoPlay = 0;
    s.windowDragging = 0;
    s.drawOffsetX = s.drawOffsetY = 0;
    s.display4Value = kBlankDisplayValue;
    s.graphPrevY = -24;
}

void SetGameSetupValues(MachineState& s) {
    s.gameHalted = 1;
    for (int r = 0; r < 3; ++r) {
        s.reelOffset[r] = kReelStartOffset;
        s.reelStopped[r] = 1;
    }
    s.evalDoneTime = 0;
    s.spinTicks = 0;
    s.gameReady = 1;
    s.gameRunning = 0;
    s.replayWon = 0;
    s.autoPlay = 0;
    s.mousePlay = 0;
    s.activeControl = 0;
    s.inJac = s.inBigGame = s.inBig = 0;
    s.bonusCoins = s.jacSetsLeft = s.jacInsLeft = s.jacGamesLeft = s.bigGamesLeft = s.jacWins = 0;
    s.flagHeldGames = 0;
    MarkCentreRow(s);
    s.windowDragging = 0;
    s.graphGameCount = 0;
}

}  // namespace vellora
