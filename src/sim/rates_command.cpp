// SPDX-License-Identifier: GPL-3.0-or-later

// vellora-sim rates: simulate every setting 1..6 with the same options, as an analysis table.
#include <array>
#include <iostream>
#include <string>

#include "platform/texts.h"
#include "sim/options.h"
#include "sim/parallel.h"
#include "sim/simulate.h"
#include "sim/visit_commands.h"
#include "sim/visit_options.h"

namespace vellora::sim {

namespace {

constexpr const char* kUsage = platform::Texts::Mark(
    "使い方: vellora-sim rates --games N [--seed X] [--coin C] [--dot D] [--json]\n"
    "\n"
    "設定 1..6 それぞれで simulate をすべてのコアで実行します: 通常ゲームあたりのボーナスとリプレイの確率、\n"
    "機械割。どの設定も N ゲームすべてを遊びます: 遊技が先に終わると (目標到達、コイン切れ、生涯上限の\n"
    "99999 ゲーム) 次のシードで新しい遊技を続けます。各行に、何ゲーム・何回の遊技だったかと遊技の終わり方を\n"
    "示します。\n");

// "1 visit" or "3 visits (2 out of coins, 1 at the goal)".
std::string VisitsText(const SimulationResult& r) {
    std::string text = std::to_string(r.visits) + (r.visits == 1 ? " visit" : " visits");
    std::string ends;
    auto add = [&ends](std::int64_t n, const char* what) {
        if (n > 0) ends += (ends.empty() ? "" : ", ") + std::to_string(n) + " " + what;
    };
    add(r.gameOvers, "out of coins");
    add(r.goals, "at the goal");
    add(r.limits, "at the lifetime game limit");
    return ends.empty() ? text : text + " (" + ends + ")";
}

}  // namespace

int RunRates(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    VisitCommandOptions options;
    if (const auto done = ReadCommandLine(args, kUsage, out, err, [&] {
            options = ParseVisitOptions(args, /*withSetting=*/false, /*withGames=*/true, /*withJson=*/true);
            if (options.games == 0) throw UsageError("rates: option --games is required");
        }))
        return *done;
    try {
        // One visit per setting, each on its own thread; the output is the same for any number of cores.
        std::array<SimulationResult, 6> results;
        RunJobs(6, [&](int i) {
            VisitOptions visit = options.visit;
            visit.setting = Setting::FromNumber(i + 1);
            results[static_cast<std::size_t>(i)] = SimulateAcrossVisits(visit, options.games);
        });
        if (options.json) out << "[\n";
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (options.json)
                out << ToJson(results[i], true) << (i + 1 < results.size() ? ",\n" : "\n");
            else
                out << ToText(results[i]) << "; " << VisitsText(results[i]) << '\n';
        }
        if (options.json) out << "]\n";
        return 0;
    } catch (const std::exception& e) {
        err << "vellora-sim: rates: internal error: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace vellora::sim
