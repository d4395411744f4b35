// SPDX-License-Identifier: GPL-3.0-or-later

// vellora-sim simulate: the machine's own auto play for many games, counted.
#include <iostream>
#include <string>

#include "sim/options.h"
#include "sim/simulate.h"
#include "sim/visit_commands.h"
#include "sim/visit_options.h"

namespace vellora::sim {

namespace {

constexpr const char* kUsage =
    "usage: vellora-sim simulate --games N [--seed X] [--setting 1..6] [--coin C] [--dot D] [--json]\n"
    "\n"
    "Starts a visit (seed 4357 unless given), switches auto play on and lets it play N games, or fewer when\n"
    "play ends first: at the goal of 99999 coins, out of coins (below 3), or at the lifetime limit of 99999\n"
    "games.\n"
    "\n"
    "  --games N       lever starts to play\n"
    "  --seed X        the seed the menu's start gives the machine (unsigned 32-bit, default 4357)\n"
    "  --setting 1..6  the setting in force (default: the one the start draws)\n"
    "  --coin C        the credit at the start, 3..99998 (default 1000)\n"
    "  --dot D         the reel speed level, 1..10 (default 8)\n"
    "  --json          one JSON object; its keys are listed in the README (`lank` is the setting in force,\n"
    "                  0..5, as the settings file's key of that name holds it)\n";

}  // namespace

int RunSimulate(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    VisitCommandOptions options;
    if (const auto done = ReadCommandLine(args, kUsage, out, err, [&] {
            options = ParseVisitOptions(args, /*withSetting=*/true, /*withGames=*/true, /*withJson=*/true);
            if (options.games == 0) throw UsageError("simulate: option --games is required");
        }))
        return *done;
    try {
        const SimulationResult result = Simulate(options.visit, options.games);
        if (options.json) {
            out << ToJson(result) << '\n';
        } else {
            out << ToText(result) << '\n'
                << "ended by " << EndText(result) << " with " << result.coin << " coins; in " << result.in
                << ", out " << result.out << "; " << result.big << " BIG, " << result.reg << " REG, "
                << result.jacIns << " JAC-ins; " << static_cast<long long>(result.GamesPerSecond())
                << " games/s\n";
        }
        return 0;
    } catch (const std::exception& e) {
        err << "vellora-sim: simulate: internal error: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace vellora::sim
