// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/visit_options.h"

#include <vector>

#include "sim/options.h"

namespace vellora::sim {

// Reads the option words shared by several commands into one struct and refuses those the calling
// command does not take. Options parses against the full set of names; a name outside the caller's
// set is then refused if present, before any value is read as a number.
VisitCommandOptions ParseVisitOptions(std::span<const std::string_view> args, bool withSetting,
                                      bool withGames, bool withJson) {
    std::vector<std::string_view> values = {"seed", "coin", "dot"};
    if (withSetting) values.push_back("setting");
    if (withGames) values.push_back("games");
    const auto has = [&values](std::string_view name) {
        for (std::string_view v : values)
            if (v == name) return true;
        return false;
    };
    // Options takes initializer lists: offer every name, then refuse the ones this command does not take.
    const Options parsed(args, {"seed", "coin", "dot", "setting", "games"}, {"json"});
    for (std::string_view name : {"setting", "games"})
        if (!has(name) && parsed.Has(name)) throw UsageError("unknown option '--" + std::string(name) + "'");
    if (!withJson && parsed.Has("json")) throw UsageError("unknown option '--json'");

    VisitCommandOptions options;
    // Tells a typed --seed 4357 from the same value taken by default.
    options.seedGiven = parsed.Has("seed");
    options.visit.seed = parsed.Number("seed", 0, 4294967295u, 4357);
    options.visit.coin = static_cast<std::int32_t>(parsed.Number("coin", 3, 99998, 1000));
    options.visit.dot = static_cast<std::int32_t>(parsed.Number("dot", 1, 10, 8));
    // Without --setting the field keeps the default VisitOptions gives it.
    if (parsed.Has("setting"))
        options.visit.setting = Setting::FromNumber(parsed.Number("setting", 1, Setting::kCount, 1));
    // The range starts at 1, so a typed value cannot be mistaken for the 0 that means not given.
    if (parsed.Has("games")) options.games = parsed.Number("games", 1, 4294967295u, 1);
    options.json = parsed.Switch("json");
    return options;
}

}  // namespace vellora::sim
