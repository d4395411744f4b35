// The internal lottery of each kind of game. `below(n)` stands for the next RandomBelow(n); the lottery only
// compares what it yields with constants (==, != and <), so the lever start passes the real generator and an
// exact analysis can pass values that enumerate every outcome with its odds. The hit values and the order of
// the draws fix which draw consumes which random number.
#pragma once

#include <cstdint>

#include "machine/machine_state.h"
#include "machine/tables.h"

namespace vellora {

inline bool BonusFlagHeld(const MachineState& s) {
    return s.BigFlag || s.RegFlag;
}

inline void ClearSmallFlags(MachineState& s) {
    s.SingleFlag = false;
    s.ReplayFlag = false;
    s.MidFlag = false;
    s.LowFlag = false;
    s.HighFlag = false;
}

// A normal game: a bonus flag when none is held, else (or after a miss) at most one small flag, then with a
// bonus flag held (new or old) SingleFlag may be added. Requires lank in 0..5.
template <class Below>
void DrawNormalFlags(MachineState& s, std::int32_t lank, Below&& below) {
    const auto& odds = LotteryTable[static_cast<std::size_t>(lank)];
    const auto draw = [&](FlagColumn j) { return below(odds[j]); };
    const auto hits = [&](FlagColumn j) { return draw(j) == LotteryHitValue[j]; };

    ClearSmallFlags(s);
    bool newBonus = false;
    if (!BonusFlagHeld(s)) {
        if (hits(BigColumn)) {
            s.BigFlag = true;
            newBonus = true;
        } else if (hits(RegColumn)) {
            s.RegFlag = true;
            newBonus = true;
        }
    }
    if (!newBonus) {
        if (hits(HighColumn)) {
            s.HighFlag = true;
        } else if (hits(SingleColumn)) {
            s.SingleFlag = true;
        } else if (hits(MidColumn)) {
            s.MidFlag = true;
        } else if (hits(LowColumn)) {
            s.LowFlag = true;
        } else if (hits(ReplayColumn)) {
            s.ReplayFlag = true;
        }
    }
    if (BonusFlagHeld(s)) {
        if (draw(SingleColumn) < 4) s.SingleFlag = true;
        if (s.MidFlag && below(3) == 0) s.SingleFlag = true;
        if (s.LowFlag && below(3) == 1) s.SingleFlag = true;
    }
    if (newBonus && s.flagHeldGames == 0) s.flagHeldGames = 1;
}

// A BIG general game: at most one small flag, no bonus flag.
template <class Below>
void DrawBigGeneralFlags(MachineState& s, Below&& below) {
    ClearSmallFlags(s);
    if (below(5) == 3) {
        s.ReplayFlag = true;
    } else if (below(12) != 4) {
        s.HighFlag = true;
    } else if (below(99) == 55) {
        s.SingleFlag = true;
    } else if (below(99) == 37) {
        s.MidFlag = true;
    } else if (below(99) == 68) {
        s.LowFlag = true;
    }
}

// A JAC game: ReplayFlag or nothing.
template <class Below>
void DrawJacFlags(MachineState& s, Below&& below) {
    ClearSmallFlags(s);
    if (below(16) != 7) s.ReplayFlag = true;
}

// The lottery of the game about to start, by its mode (normal, BIG general or JAC game).
template <class Below>
void DrawFlags(MachineState& s, std::int32_t lank, Below&& below) {
    if (!s.inJac && !s.inBigGame) {
        DrawNormalFlags(s, lank, below);
    } else if (!s.inJac) {
        DrawBigGeneralFlags(s, below);
    } else if (!s.inBigGame) {
        DrawJacFlags(s, below);
    }
}

}  // namespace vellora
