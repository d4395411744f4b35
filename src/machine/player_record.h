// SPDX-License-Identifier: GPL-3.0-or-later

// One of the ten player slots. The settings-file key of each field is named in the player store's key table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "machine/setting.h"

namespace vellora {

inline constexpr int kPlayerCount = 10;
inline constexpr const char* kNoPlayerName = "Non Player";

// A credit that reaches kCreditGoal ends the visit at the goal, and is held there. A player who has reached
// it, or played kLifetimeGameLimit normal games in all, or kVisitLimit visits, cannot start another visit.
inline constexpr std::int32_t kCreditGoal = 99999;
inline constexpr std::int32_t kLifetimeGameLimit = 99999;
inline constexpr std::int32_t kVisitLimit = 999;

struct PlayerRecord {
    std::string name = kNoPlayerName;  // UTF-8 in memory
    std::int32_t visits = 0;           // visits played
    std::int32_t coins = 1000;         // credit 0..kCreditGoal
    std::int32_t gamesSinceBonus = 0;  // normal games since the last bonus or the visit start
    std::int32_t totalGames = 0;       // all normal games
    std::optional<Setting> setting;    // of the latest visit (set while one is open); none before the first
    std::int32_t bigCount = 0;
    std::int32_t regCount = 0;
    bool registered = false;
    std::int32_t graphPenX = 0;   // coin-graph pen x, 0..129
    std::int32_t graphPenY = 88;  // coin-graph pen y, drawn at row graphPenY + 90
    std::int32_t historyRow = 0;  // bonus-history row 0..4
    bool historyWritten = false;  // a history row has been written
    std::int32_t speed = 10;      // frame wait 0..99
    std::int32_t reelStep = 16;   // reel step in pixels now in effect
    std::int32_t dot = 8;         // reel speed level 1..10
    std::int32_t style = 0;       // 1 stays on top; any other value is kept as it was read
    bool windowed = true;         // false: full screen
    bool assist = true;           // mouse stop-order assist
    bool sound = true;

    bool operator==(const PlayerRecord&) const = default;
};

using PlayerRecords = std::array<PlayerRecord, kPlayerCount>;

// Brings the values an edited settings file may hold out of range back into the ranges the cabinet draws
// and counts in: speed 0..99, dot 1..10 with reelStep its reel step, historyRow 0..4, graphPenX 0..129,
// bigCount and regCount 0..999. The other fields are left alone: their own rules bound them (graphPenY, for
// one, is always computed afresh before it is drawn, and keeps its stored value until then).
void NormalisePlayerRecord(PlayerRecord& p);

}  // namespace vellora
