// SPDX-License-Identifier: GPL-3.0-or-later

// Plays whole games with scripted reel windows: the lever start runs as it would, the flag of the scripted
// line is granted, then the window is set as if the reels had stopped there and the evaluation runs.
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

// Sets the flag a scripted line needs, as if the lottery had granted it (the machine pays no line the
// lottery did not grant): the ScriptWindow letters, and 'S', 'M', 'L' for SingleFlag, MidFlag, LowFlag.
inline void Grant(MachineState& s, char c) {
    switch (c) {
        case 'B':
            s.flags.Set(InternalFlag::Big);
            break;
        case 'G':
            s.flags.Set(InternalFlag::Reg);
            break;
        case 'R':
        case 'K':
            s.flags.Set(InternalFlag::Replay);
            break;
        case 'H':
            s.flags.Set(InternalFlag::High);
            break;
        case 'S':
            s.flags.Set(InternalFlag::Single);
            break;
        case 'M':
            s.flags.Set(InternalFlag::Mid);
            break;
        case 'L':
            s.flags.Set(InternalFlag::Low);
            break;
        default:
            break;
    }
}

// What the frame loop does once the third reel stands: clear replayWon, read the window, evaluate.
inline void Evaluate(Machine& m, MachineHost& host, const Window& w) {
    m.state.reelStopped = {1, 1, 1};
    m.state.replayWon = false;
    SetWindow(m.state, w);
    EvaluateGame(m, host);
}

inline void PlayGames(Machine& m, MachineHost& host, std::string_view script) {
    for (char c : script) {
        LeverStart(m, host);
        Grant(m.state, c);
        Evaluate(m, host, ScriptWindow(c));
    }
}

}  // namespace vellora::test
