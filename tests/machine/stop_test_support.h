// SPDX-License-Identifier: GPL-3.0-or-later

// A machine set up the way the frame loop leaves it when a stop is planned: the reel being stopped turning
// and reading `press`, the other reels standing at their positions or turning (-1).
#pragma once

#include "machine/machine.h"
#include "machine/stop_control.h"
#include "machine/window_readout.h"

namespace vellora::testing {

struct PressSetup {
    int reel = 0;
    int press = 0;
    int left = -1;  // -1: turning
    int middle = -1;
    int right = -1;
    FlagSet flags{};
    bool bigGame = false;
    std::uint32_t lcg = 1;
};

inline void SetUp(MachineState& s, const PressSetup& p) {
    const int positions[3] = {p.left, p.middle, p.right};
    for (int r = 0; r < 3; ++r) {
        const int at = r == p.reel ? p.press : positions[r];
        s.reelStopped[r] = r != p.reel && at >= 0;
        s.reelOffset[r] = 48 * ((at < 0 ? 20 : at) + 1);
        s.stopPlanned[r] = false;
        s.stopSlip[r] = 4;
    }
    s.flags = p.flags;
    s.inBigGame = p.bigGame;
    s.inJac = false;
    ReadWindow(s);
}

inline Machine MakeMachine(const PressSetup& p) {
    Machine m;
    SetUp(m.state, p);
    m.lcg.s = p.lcg;
    return m;
}

}  // namespace vellora::testing
