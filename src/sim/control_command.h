// SPDX-License-Identifier: GPL-3.0-or-later

// `vellora-sim control`: the reel control table of one reel, planned by the machine's own stop control for
// every press position 0..20.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace vellora::sim {

// Runs the subcommand with its arguments (those after "control"); returns the exit status.
int RunControl(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace vellora::sim
