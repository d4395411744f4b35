// One of the ten player slots. Field names are the settings-file keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vellora {

inline constexpr int kPlayerCount = 10;
inline constexpr const char* kNoPlayerName = "Non Player";

struct PlayerRecord {
    std::string Name = kNoPlayerName;  // UTF-8 in memory
    std::int32_t Round = 0;            // visits played
    std::int32_t Coin = 1000;          // credit 0..99999
    std::int32_t Play = 0;             // normal games since the last bonus or the visit start
    std::int32_t Total = 0;            // all normal games
    std::int32_t Lank = 9;             // setting index 0..5 of the latest visit; 9: none yet
    std::int32_t Big = 0;
    std::int32_t Reg = 0;
    bool Set = false;         // registered
    std::int32_t Xps = 0;     // coin-graph pen x, 0..129
    std::int32_t Yps = 88;    // coin-graph pen y, drawn at row Yps + 90
    std::int32_t Hln = 0;     // bonus-history row 0..4
    bool Okl = false;         // a history row has been written
    std::int32_t Speed = 10;  // frame wait 0..99
    std::int32_t Skip = 16;   // reel step in pixels now in effect
    std::int32_t Dot = 8;     // reel speed level 1..10
    std::int32_t Style = 0;   // 1 stays on top
    bool Window = true;       // false: full screen
    bool Assist = true;       // mouse stop-order assist
    bool Sound = true;

    bool operator==(const PlayerRecord&) const = default;
};

using PlayerRecords = std::array<PlayerRecord, kPlayerCount>;

// Brings the values an edited settings file may hold out of range back into the ranges the cabinet draws
// and counts in: Speed 0..99, Dot 1..10 with Skip its reel step, Hln 0..4, Xps 0..129, Big and Reg 0..999.
// The other fields are left alone: their own rules bound them (Yps, for one, is always computed afresh
// before it is drawn, and keeps its stored value until then).
void NormalisePlayerRecord(PlayerRecord& p);

}  // namespace vellora
