// SPDX-License-Identifier: GPL-3.0-or-later

// vellora-sim outlook: the exact distribution of the coin difference over the next N normal games per
// setting, optionally checked by playing. Writes results to `out` and errors to `err`; returns 0, 2 for a
// bad option (one line "vellora-sim: ..." on err), or 1 for an internal fault.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace vellora::sim {

int RunOutlook(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace vellora::sim
