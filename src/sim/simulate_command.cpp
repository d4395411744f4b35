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
    "Starts a visit (seed 4357 unless given), switches auto play on and lets it play N games.\n";

}  // namespace

int RunSimulate(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << kUsage;
        return 0;
    }
    VisitCommandOptions options;
    try {
        options = ParseVisitOptions(args, /*withSetting=*/true, /*withGames=*/true, /*withJson=*/true);
        if (options.games == 0) throw UsageError("simulate: option --games is required");
    } catch (const UsageError& e) {
        return ReportUsageError(err, e.what());
    }
    try {
        const SimulationResult result = Simulate(options.visit, options.games);
        if (options.json) {
            out << ToJson(result) << '\n';
        } else {
            out << ToText(result) << '\n'
                << "ended by " << result.end << " with " << result.coin << " coins; in " << result.in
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
