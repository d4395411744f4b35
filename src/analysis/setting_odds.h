// SPDX-License-Identifier: GPL-3.0-or-later

// The per-setting odds the setting estimate weighs, by how the reels are stopped. The player's own presses
// count as random timing (each reel pressed at a uniformly random moment), whose odds are exact; the
// machine's auto play aims at held bonuses and has odds of its own, measured by simulation.
#pragma once

#include <string_view>

#include "analysis/setting_estimate.h"

namespace vellora::analysis {

enum class TimingModel {
    RandomTiming,  // the player's presses: the exact long-run odds
    AutoPlay,      // the machine's auto play: measured odds
};

// "random" or "auto", as the tool's JSON names them.
std::string_view TimingModelName(TimingModel model);

// The odds of every setting under the model. The first call for random timing computes the exact figures
// (a second or so); later calls return the same table. Safe to call from any thread.
const SettingOddsTable& OddsFor(TimingModel model);

}  // namespace vellora::analysis
