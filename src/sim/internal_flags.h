// The seven internal flags of the lottery as the tool names them, in the order of MachineState's fields.
#pragma once

#include <array>
#include <string_view>

#include "machine/machine_state.h"

namespace vellora::sim {

inline constexpr std::array<std::string_view, 7> kFlagNames = {"BIG", "REG", "SINGLE", "REPLAY",
                                                               "MID", "LOW", "HIGH"};

// The state's internal flags in the order of kFlagNames.
inline std::array<bool, 7> InternalFlags(const MachineState& s) {
    return {s.BigFlag, s.RegFlag, s.SingleFlag, s.ReplayFlag, s.MidFlag, s.LowFlag, s.HighFlag};
}

}  // namespace vellora::sim
