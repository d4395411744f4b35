// SPDX-License-Identifier: GPL-3.0-or-later

// The exact sheet as people read it (a table, settings as columns) and as the tool's JSON contract gives
// it (one object per setting).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/sheet.h"
#include "sim/sheet_check.h"

namespace vellora::sim {

// "LMR" and the like.
std::string OrderName(const analysis::ReelOrder& order);

// The table; `check` (same settings, same order) adds the measured figures.
void WriteSheetText(std::ostream& out, const std::vector<analysis::SettingSheet>& sheets,
                    const SheetCheck* check);

// One JSON object for one setting (without the line break); `at` is its place in `check`.
std::string SheetJson(const analysis::SettingSheet& sheet, const SheetCheck* check, std::size_t at);

}  // namespace vellora::sim
