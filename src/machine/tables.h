// SPDX-License-Identifier: GPL-3.0-or-later

// The machine's constant tables: symbols, reel strips, paylines, pay table, lottery odds, reel steps and
// the lamp edges of the bonus counter panels.
#pragma once

#include <array>
#include <cstdint>

#include "machine/internal_flags.h"
#include "machine/setting.h"

namespace vellora {

// Reel symbol codes. The pictures of the symbols come from the sprite sheet; the rules know only codes.
enum SymbolCode : std::int32_t {
    BigSymbol = 0,     // three on a line start the BIG bonus
    RegSymbol = 1,     // three on a line start the REG bonus
    SingleSymbol = 2,  // also pays alone on the left reel
    ReplaySymbol = 3,  // replay, JAC-in or JAC win by mode
    HighSymbol = 4,
    MidSymbol = 5,
    LowSymbol = 6,
};

inline constexpr int kReelCount = 3;
inline constexpr int kStripLength = 21;  // positions 0..20; index arithmetic is modulo 21
inline constexpr int kSymbolHeight = 48;
inline constexpr int kReelWidth = 80;
inline constexpr int kReelTurnPixels = kStripLength * kSymbolHeight;  // 1008

// Strip index 0..20 of each reel (0 left, 1 middle, 2 right).
inline constexpr std::array<std::array<std::int32_t, kStripLength>, kReelCount> ReelStrip = {{
    {0, 2, 1, 6, 3, 0, 1, 0, 6, 3, 5, 1, 5, 3, 6, 4, 4, 4, 6, 3, 5},
    {0, 6, 5, 3, 4, 1, 6, 5, 3, 4, 0, 6, 5, 3, 4, 3, 6, 5, 4, 3, 6},
    {0, 4, 6, 3, 5, 6, 4, 3, 5, 6, 4, 3, 5, 6, 4, 1, 3, 5, 6, 4, 3},
}};

// The flag that lets a symbol pay, by symbol code.
inline constexpr std::array<InternalFlag, 7> FlagOfSymbol = {
    InternalFlag::Big,  InternalFlag::Reg, InternalFlag::Single, InternalFlag::Replay,
    InternalFlag::High, InternalFlag::Mid, InternalFlag::Low,
};

// Coins paid for three equal symbols on a line, by symbol code.
inline constexpr std::array<std::int32_t, 7> PayTable = {15, 15, 2, 0, 15, 10, 6};

// SingleSymbol on the left reel pays on its own: bottom, centre, top row.
inline constexpr std::array<std::int32_t, 3> SinglePayByRow = {4, 2, 4};

// A payline: its three window entries (7 * reel + row) and its three lamp cells (3 * reel + row).
struct Payline {
    std::array<std::int32_t, 3> entries;
    std::array<std::int32_t, 3> cells;
};

// In evaluation order: bottom row, rising diagonal, centre row, falling diagonal, top row.
inline constexpr std::array<Payline, 5> Paylines = {{
    {{0, 7, 14}, {0, 3, 6}},
    {{0, 8, 16}, {0, 4, 8}},
    {{1, 8, 15}, {1, 4, 7}},
    {{2, 8, 14}, {2, 4, 6}},
    {{2, 9, 16}, {2, 5, 8}},
}};
inline constexpr int kCentreLine = 2;  // the only line of a JAC game

// Odds 1/n of each flag, one row per machine setting (row Setting::Index()), one column per flag in the order
// of InternalFlag.
inline constexpr std::array<PerFlag<std::int32_t>, Setting::kCount> LotteryTable = {{
    {380, 480, 32, 8, 18, 8, 80},
    {350, 460, 32, 8, 18, 8, 80},
    {330, 440, 32, 8, 18, 8, 80},
    {290, 420, 32, 8, 18, 8, 80},
    {270, 400, 32, 8, 18, 8, 80},
    {240, 380, 32, 8, 18, 8, 80},
}};
// A draw for flag f hits when RandomBelow(LotteryTable[setting.Index()][f]) equals this value.
inline constexpr PerFlag<std::int32_t> LotteryHitValue = {{77, 33, 24, 4, 10, 6, 64}};

// Pixels a spinning reel moves per frame for reel-speed level Dot 1..10; every entry divides 48.
inline constexpr std::array<std::int32_t, 10> ReelStepTable = {1, 2, 3, 4, 6, 8, 12, 16, 24, 48};

// Dot brought into 1..10 first, so an edited settings file cannot index outside the table.
constexpr std::int32_t ReelStep(std::int32_t dot) {
    if (dot < 1) dot = 1;
    if (dot > 10) dot = 10;
    return ReelStepTable[static_cast<std::size_t>(dot - 1)];
}

// x in the 53-wide JAC-in lamp picture from which lamps show off, by jacInsLeft 0..3.
inline constexpr std::array<std::int32_t, 4> JacInLampEdge = {0, 16, 33, 52};
// x in the 130-wide JAC-win lamp picture from which lamps show off, by 8 - jacWins (0..8).
inline constexpr std::array<std::int32_t, 9> JacWinLampEdge = {0, 15, 31, 47, 64, 81, 97, 111, 127};

}  // namespace vellora
