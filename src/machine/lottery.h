// SPDX-License-Identifier: GPL-3.0-or-later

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
    return s.flags.HasAny(kBonusFlags);
}

// Keeps a held bonus flag only.
inline void ClearSmallFlags(MachineState& s) {
    s.flags = s.flags & kBonusFlags;
}

// A normal game: a bonus flag when none is held, else (or after a miss) at most one small flag, then with a
// bonus flag held (new or old) Single may be added. Requires a setting of 1..6.
template <class Below>
void DrawNormalFlags(MachineState& s, Setting setting, Below&& below) {
    using enum InternalFlag;
    const PerFlag<std::int32_t>& odds = LotteryTable[static_cast<std::size_t>(setting.Index())];
    const auto draw = [&](InternalFlag f) { return below(odds[f]); };
    const auto hits = [&](InternalFlag f) { return draw(f) == LotteryHitValue[f]; };

    ClearSmallFlags(s);
    bool newBonus = false;
    if (!BonusFlagHeld(s)) {
        if (hits(Big)) {
            s.flags.Set(Big);
            newBonus = true;
        } else if (hits(Reg)) {
            s.flags.Set(Reg);
            newBonus = true;
        }
    }
    if (!newBonus) {
        for (InternalFlag small : {High, Single, Mid, Low, Replay}) {
            if (hits(small)) {
                s.flags.Set(small);
                break;
            }
        }
    }
    if (BonusFlagHeld(s)) {
        if (draw(Single) < 4) s.flags.Set(Single);
        if (s.flags.Has(Mid) && below(3) == 0) s.flags.Set(Single);
        if (s.flags.Has(Low) && below(3) == 1) s.flags.Set(Single);
    }
    if (newBonus && s.flagHeldGames == 0) s.flagHeldGames = 1;
}

// A BIG general game: at most one small flag, no bonus flag.
template <class Below>
void DrawBigGeneralFlags(MachineState& s, Below&& below) {
    using enum InternalFlag;
    ClearSmallFlags(s);
    if (below(5) == 3) {
        s.flags.Set(Replay);
    } else if (below(12) != 4) {
        s.flags.Set(High);
    } else if (below(99) == 55) {
        s.flags.Set(Single);
    } else if (below(99) == 37) {
        s.flags.Set(Mid);
    } else if (below(99) == 68) {
        s.flags.Set(Low);
    }
}

// A JAC game: Replay or nothing.
template <class Below>
void DrawJacFlags(MachineState& s, Below&& below) {
    ClearSmallFlags(s);
    if (below(16) != 7) s.flags.Set(InternalFlag::Replay);
}

// The lottery of the game about to start, by its mode (normal, BIG general or JAC game).
template <class Below>
void DrawFlags(MachineState& s, Setting setting, Below&& below) {
    if (!s.inJac && !s.inBigGame) {
        DrawNormalFlags(s, setting, below);
    } else if (!s.inJac) {
        DrawBigGeneralFlags(s, below);
    } else if (!s.inBigGame) {
        DrawJacFlags(s, below);
    }
}

}  // namespace vellora
