// SPDX-License-Identifier: GPL-3.0-or-later

// The options shared by the visit commands (trace, simulate, rates): --seed, --setting, --coin, --dot,
// --games and --json, read with the tool's option rules.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "sim/headless_visit.h"

namespace vellora::sim {

struct VisitCommandOptions {
    VisitOptions visit;
    bool seedGiven = false;
    std::int64_t games = 0;  // 0: not given
    bool json = false;
};

// Reads the words after the command name. `withSetting`, `withGames` and `withJson` say which of
// --setting, --games and --json the command takes; --seed, --coin and --dot are always accepted.
// Throws UsageError on anything else or a value out of range.
VisitCommandOptions ParseVisitOptions(std::span<const std::string_view> args, bool withSetting,
                                      bool withGames, bool withJson);

}  // namespace vellora::sim
