// The seven internal flags of one game as a bit set, in the order BIG, REG, SINGLE, REPLAY, MID, LOW, HIGH
// (bit 0 BIG), the order the tool prints them in.
#pragma once

#include <cstdint>

#include "machine/machine_state.h"

namespace vellora::analysis {

using FlagSet = std::uint8_t;

enum FlagIndex : int { kBigIndex, kRegIndex, kSingleIndex, kReplayIndex, kMidIndex, kLowIndex, kHighIndex };
inline constexpr int kFlagCount = 7;

constexpr bool Has(FlagSet f, FlagIndex i) {
    return (f >> i) & 1u;
}

inline FlagSet FlagsOf(const MachineState& s) {
    const bool flags[kFlagCount] = {s.BigFlag, s.RegFlag, s.SingleFlag, s.ReplayFlag,
                                    s.MidFlag, s.LowFlag, s.HighFlag};
    FlagSet f = 0;
    for (int i = 0; i < kFlagCount; ++i)
        if (flags[i]) f = static_cast<FlagSet>(f | (1u << i));
    return f;
}

inline void SetFlags(MachineState& s, FlagSet f) {
    s.BigFlag = Has(f, kBigIndex);
    s.RegFlag = Has(f, kRegIndex);
    s.SingleFlag = Has(f, kSingleIndex);
    s.ReplayFlag = Has(f, kReplayIndex);
    s.MidFlag = Has(f, kMidIndex);
    s.LowFlag = Has(f, kLowIndex);
    s.HighFlag = Has(f, kHighIndex);
}

}  // namespace vellora::analysis
