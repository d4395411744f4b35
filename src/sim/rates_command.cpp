// SPDX-License-Identifier: GPL-3.0-or-later

// vellora-sim rates: simulate every setting 1..6 with the same options, as an analysis table.
#include <array>
#include <iostream>
#include <string>

#include "sim/options.h"
#include "sim/parallel.h"
#include "sim/simulate.h"
#include "sim/visit_commands.h"
#include "sim/visit_options.h"

namespace vellora::sim {

namespace {

constexpr const char* kUsage =
    "usage: vellora-sim rates --games N [--seed X] [--coin C] [--dot D] [--json]\n"
    "\n"
    "Runs simulate for every setting 1..6, one visit per setting on every core: bonus and replay odds per\n"
    "normal game, payout rate.\n";

}  // namespace

int RunRates(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << kUsage;
        return 0;
    }
    VisitCommandOptions options;
    try {
        options = ParseVisitOptions(args, /*withSetting=*/false, /*withGames=*/true, /*withJson=*/true);
        if (options.games == 0) throw UsageError("rates: option --games is required");
    } catch (const UsageError& e) {
        return ReportUsageError(err, e.what());
    }
    try {
        // One visit per setting, each on its own thread; the output is the same for any number of cores.
        std::array<SimulationResult, 6> results;
        RunJobs(6, [&](int i) {
            VisitOptions visit = options.visit;
            visit.setting = i + 1;
            results[static_cast<std::size_t>(i)] = Simulate(visit, options.games);
        });
        if (options.json) out << "[\n";
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (options.json)
                out << ToJson(results[i]) << (i + 1 < results.size() ? ",\n" : "\n");
            else
                out << ToText(results[i]) << '\n';
        }
        if (options.json) out << "]\n";
        return 0;
    } catch (const std::exception& e) {
        err << "vellora-sim: rates: internal error: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace vellora::sim
