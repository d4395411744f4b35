// SPDX-License-Identifier: GPL-3.0-or-later

#include "machine/line_judgement.h"

#include "machine/tables.h"

namespace vellora {

namespace {

// Compares the window's symbols with the held flags to find what a game wins. JudgeLines passes
// every matching line and the lone SingleSymbol through LineGranted and sums what is left, while
// IsJacWin tests the Replay flag and the centre row directly.
std::int32_t Symbol(const MachineState& s, std::int32_t entry) {
    return s.windowSymbols[static_cast<std::size_t>(entry)];
}

}  // namespace

bool LineGranted(const MachineState& s, std::int32_t symbol) {
    if (symbol < 0 || symbol >= static_cast<std::int32_t>(FlagOfSymbol.size())) return false;
    return s.flags.Has(FlagOfSymbol[static_cast<std::size_t>(symbol)]);
}

LineJudgement JudgeLines(const MachineState& s) {
    LineJudgement j;
    for (const Payline& line : Paylines) {
        const std::int32_t sym = Symbol(s, line.entries[0]);
        if (Symbol(s, line.entries[1]) != sym || Symbol(s, line.entries[2]) != sym) continue;
        if (!LineGranted(s, sym)) continue;
        // LineGranted has already refused codes outside FlagOfSymbol, so a negative one cannot
        // reach this index or the shift below. Crossing lines add their pay, but a shared cell is
        // lit once.
        j.payout += PayTable[static_cast<std::size_t>(sym)];
        for (std::int32_t cell : line.cells) j.lit[static_cast<std::size_t>(cell)] = 1;
        j.lineSymbols |= static_cast<std::uint8_t>(1u << sym);
        if (sym == HighSymbol) j.highLine = true;
        if (sym == ReplaySymbol) j.replayLine = true;
        if (sym == BigSymbol) j.bigLine = true;
        if (sym == RegSymbol) j.regLine = true;
        if (sym == BigSymbol || sym == RegSymbol) ++j.bonusLineCount;
    }
    if (LineGranted(s, SingleSymbol)) {
        for (std::int32_t row = 0; row < 3; ++row) {
            // Rows pay independently and on top of the lines above.
            if (Symbol(s, row) != SingleSymbol) continue;
            j.payout += SinglePayByRow[static_cast<std::size_t>(row)];
            j.lit[static_cast<std::size_t>(row)] = 1;
            j.singlePaid = true;
        }
    }
    return j;
}

bool IsJacWin(const MachineState& s) {
    // Entries 1, 8 and 15 are the centre row of the left, middle and right reels.
    const std::int32_t left = Symbol(s, 1);
    return s.flags.Has(InternalFlag::Replay) && Symbol(s, 8) == ReplaySymbol &&
           Symbol(s, 15) == ReplaySymbol && (left == ReplaySymbol || left == HighSymbol);
}

}  // namespace vellora
