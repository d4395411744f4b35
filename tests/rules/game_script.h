// Plays whole games with scripted reel windows: the lever start runs as it would, then the window is set
// as if the reels had stopped there and the evaluation runs.
#pragma once

#include <string_view>

#include "machine/evaluation.h"
#include "machine/lever_start.h"
#include "machine/tables.h"
#include "recording_host.h"

namespace vellora::test {

// '-' nothing in line, 'B' BIG line, 'G' REG line, 'R' replay line (JAC-in in a BIG general game, JAC win
// in a JAC game), 'K' JAC win with HighSymbol on the left, 'H' HighSymbol line (15 coins).
inline Window ScriptWindow(char c) {
    switch (c) {
        case 'B':
            return CentreLine(BigSymbol);
        case 'G':
            return CentreLine(RegSymbol);
        case 'R':
            return CentreLine(ReplaySymbol);
        case 'K': {
            Window w = CentreLine(ReplaySymbol);
            w.left[1] = HighSymbol;
            return w;
        }
        case 'H':
            return CentreLine(HighSymbol);
        default:
            return kBlankWindow;
    }
}

// What the frame loop does once the third reel stands: clear replayWon, read the window, evaluate.
inline void Evaluate(Machine& m, MachineHost& host, const Window& w) {
    m.state.reelStopped = {1, 1, 1};
    m.state.replayWon = 0;
    SetWindow(m.state, w);
    EvaluateGame(m, host);
}

inline void PlayGames(Machine& m, MachineHost& host, std::string_view script) {
    for (char c : script) {
        LeverStart(m, host);
        Evaluate(m, host, ScriptWindow(c));
    }
}

}  // namespace vellora::test
