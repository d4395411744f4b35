// SPDX-License-Identifier: GPL-3.0-or-later

// vellora-sim simulate: the machine's own auto play for many games, counted.
#include <iostream>
#include <string>

#include "platform/texts.h"
#include "sim/options.h"
#include "sim/simulate.h"
#include "sim/visit_commands.h"
#include "sim/visit_options.h"

namespace vellora::sim {

namespace {

// Plays one auto-played visit from the command line and prints its totals. ReadCommandLine runs
// the parsing callback and may hand back an exit status, which ends the run before anything is
// played. Otherwise Simulate plays with the parsed options, and its result goes to the output as
// one JSON object or as lines of text. An early end of play still exits with 0, since the output
// tells how play ended; an exception during play gives 1.
constexpr const char* kUsage = platform::Texts::Mark(
    "使い方: vellora-sim simulate --games N [--seed X] [--setting 1..6] [--coin C] [--dot D] [--json]\n"
    "\n"
    "遊技を始め (指定がなければシード 4357)、自動実行を入れて N ゲーム遊ばせます。遊技が先に終わればそこまで:\n"
    "目標の 99999 枚に達したとき、コインが切れたとき (3 枚未満)、生涯上限の 99999 ゲームに達したとき。\n"
    "\n"
    "  --games N       遊ぶゲーム数 (レバーを引く回数)\n"
    "  --seed X        メニューの開始がマシンに与えるシード (符号なし 32 ビット、既定 4357)\n"
    "  --setting 1..6  使う設定 (既定: 開始時の抽選で決まる設定)\n"
    "  --coin C        開始時のクレジット、3..99998 (既定 1000)\n"
    "  --dot D         リールの速さ、1..10 (既定 8)\n"
    "  --json          1 つの JSON オブジェクト。キーは README に (`lank` は使った設定の 0..5 で、設定ファイル\n"
    "                  の同じ名前のキーの値)\n");

}  // namespace

int RunSimulate(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    VisitCommandOptions options;
    if (const auto done = ReadCommandLine(args, kUsage, out, err, [&] {
            options = ParseVisitOptions(args, /*withSetting=*/true, /*withGames=*/true, /*withJson=*/true);
            // A count of 0 is taken as a missing option, so nothing is played without a number of
            // games.
            if (options.games == 0) throw UsageError("simulate: option --games is required");
        }))
        return *done;
    try {
        const SimulationResult result = Simulate(options.visit, options.games);
        if (options.json) {
            out << ToJson(result) << '\n';
        } else {
            // The cast drops the fraction of the speed: 1234.9 games per second prints as 1234.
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
