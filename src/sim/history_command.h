// SPDX-License-Identifier: GPL-3.0-or-later

// vellora-sim history: the players' visit history from the database in a data folder, read-only, as text
// (the history window's table, totals and calibration), CSV (the window's export) or JSON. Writes results to
// `out` and errors to `err`; returns 0, 1 when the database cannot be read, or 2 for a bad option.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history/visit_record.h"

namespace vellora::sim {

int RunHistory(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// The rows, their totals and (from the calibration's minimum number of visits on) the calibration as the
// tool's JSON object, without the line break.
std::string HistoryJson(const std::vector<history::VisitRecord>& visits);

}  // namespace vellora::sim
