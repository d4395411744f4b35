// SPDX-License-Identifier: GPL-3.0-or-later

// What the standing reels are worth: which lines and which lone SingleSymbol count, what they pay and what
// they start. The lottery decides and the reels only show it, so a line counts only when the flag that
// allows it is held at the evaluation; a line the lottery did not grant stays on the reels unpaid, unlit and
// silent. Pure functions of the window read-out, the flags and the mode: the evaluation and the exact
// analysis call the same code.
#pragma once

#include <array>
#include <cstdint>

#include "machine/machine_state.h"

namespace vellora {

// The lines of a normal or BIG general game (inJac not set).
struct LineJudgement {
    std::int32_t payout = 0;          // coins of the counted lines and SingleSymbol, before any cap
    std::array<bool, 9> lit{};        // the cells of counted lines and of a counted SingleSymbol
    std::uint8_t lineSymbols = 0;     // bit per symbol code with at least one counted line
    std::int32_t bonusLineCount = 0;  // counted lines of BigSymbol or RegSymbol (one sound each)
    bool replayLine = false;          // a counted line of ReplaySymbol: a replay, or the JAC-in of a BIG
    bool bigLine = false;
    bool regLine = false;
    bool highLine = false;
    bool singlePaid = false;  // a SingleSymbol on the left reel was paid
};

// Whether the flag that allows a line of `symbol` (or the left reel's lone SingleSymbol) is held.
bool LineGranted(const MachineState& s, std::int32_t symbol);

// The five paylines in evaluation order and the left reel's SingleSymbol, from windowSymbols rows 0..2.
LineJudgement JudgeLines(const MachineState& s);

// A JAC game's win: the centre row shows ReplaySymbol on the middle and right reels and ReplaySymbol or
// HighSymbol on the left, and the Replay flag is held.
bool IsJacWin(const MachineState& s);

}  // namespace vellora
