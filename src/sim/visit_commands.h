// SPDX-License-Identifier: GPL-3.0-or-later

// The visit commands of vellora-sim: trace, simulate, rates and sheet. Each takes the words after its name,
// writes results to `out` and errors to `err`, and returns the exit status: 0 done, 2 a bad option or
// script line (one line "vellora-sim: ..." on err), 1 an internal fault, a failed read of the script (one
// line on err) or a failed write to `out` (which the caller reports, since it owns the output).
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace vellora::sim {

// Reads the script from `in`.
int RunTrace(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err);
// Reads the script from standard input.
int RunTrace(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunSimulate(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunRates(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunSheet(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace vellora::sim
