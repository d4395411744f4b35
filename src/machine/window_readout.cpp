// SPDX-License-Identifier: GPL-3.0-or-later

#include "machine/window_readout.h"

#include "machine/tables.h"

namespace vellora {

void ReadWindow(MachineState& s) {
    for (int r = 0; r < kReelCount; ++r) {
        // The division drops the pixels within a symbol. An offset of 1008 gives base 20, the last
        // strip index.
        const std::int32_t base = (s.reelOffset[r] - kSymbolHeight) / kSymbolHeight;
        s.windowBase[r] = base;
        // The bottom row lies two strip places after the top row, which can pass the end of the
        // strip. Base 20 gives 22, folded to 1, so the left reel shows 2 at the bottom (index 1),
        // 0 in the centre (index 0) and 5 on top (index -1, folded to 20). One fold each way is
        // enough for a base of 0..20.
        std::int32_t a = base + 2;
        if (a > 20) a -= kStripLength;
        for (int k = 0; k < 7; ++k) {
            std::int32_t i = a - k;
            if (i < 0) i += kStripLength;
            s.windowSymbols[7 * r + k] = ReelStrip[r][i];
        }
    }
}

void PlanJacStop(MachineState& s, Reel reel) {
    // The left reel also accepts HighSymbol: a JAC win is the centre row 3-3-3 or 4-3-3.
    const auto wanted = [reel](std::int32_t symbol) {
        return symbol == ReplaySymbol || (reel == Reel::Left && symbol == HighSymbol);
    };
    const int r = IndexOf(reel);
    int slide = 0;
    for (int l = 0; l <= 4; ++l) {
        // Entry 1 is the centre row, and each slide step brings the next higher entry into it, so
        // slide 4 reads entry 5 of the seven.
        const bool hit = wanted(s.windowSymbols[7 * r + l + 1]);
        // One comparison serves both aims: with the flag held the first wanted symbol ends the
        // search, with it clear the first unwanted one. For the left reel at base 20 the entries
        // from the centre up are 0, 5, 3, so a held flag gives slide 2 and a clear flag slide 0.
        if (hit == s.flags.Has(InternalFlag::Replay)) {
            slide = l;
            break;
        }
    }
    s.stopSlip[r] = slide;
    s.stopPlanned[r] = true;
}

}  // namespace vellora
