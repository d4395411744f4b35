// SPDX-License-Identifier: GPL-3.0-or-later

// vellora-sim trace: a whole visit driven by a script, one game per input line, one JSON line per game.
#include <unistd.h>

#include <iostream>
#include <string>
#include <utility>

#include "platform/texts.h"
#include "sim/descriptor_streams.h"
#include "sim/line_reader.h"
#include "sim/options.h"
#include "sim/trace.h"
#include "sim/trace_script.h"
#include "sim/visit_commands.h"
#include "sim/visit_options.h"

namespace vellora::sim {

namespace {

// Plays a script on one headless visit, one game at a time, and writes each game's record as soon
// as it is played. A line passes from the LineReader through ParseScriptLine to the TraceDriver,
// so a bad line is reported only after the games before it were played and written. The visit
// keeps its state from game to game, which makes the order of the lines matter. The run stops at
// the end of play or of the script, at the first bad line, or when the output fails.
constexpr const char* kUsage = platform::Texts::Mark(
    "使い方: vellora-sim trace --seed X [--setting 1..6] [--coin C] [--dot D] < script\n"
    "\n"
    "遊技を 1 回遊びます。スクリプトの 1 行が 1 ゲーム {\"order\":\"LMR\",\"press\":{\"L\":5,\"M\":12,\"R\":0}}:\n"
    "リールを指定した順に、それぞれのストップ制御が指定した位置 (0..20) を読むところで止めます。空行は読み\n"
    "飛ばします。ゲームごとに JSON を 1 行、最後に {\"end\":\"goal\"|\"gameover\"|\"script\"} を出力します。\n");

}  // namespace

int RunTrace(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
    VisitCommandOptions options;
    if (const auto done = ReadCommandLine(args, kUsage, out, err, [&] {
            options = ParseVisitOptions(args, /*withSetting=*/true, /*withGames=*/false, /*withJson=*/false);
            if (!options.seedGiven) throw UsageError("trace: option --seed is required");
        }))
        return *done;
    try {
        // The driver keeps a reference to the visit, so the visit is declared first and outlives
        // it.
        HeadlessVisit visit(options.visit);
        TraceDriver driver(visit);
        LineReader reader(*in.rdbuf());
        std::string line;
        for (;;) {
            const LineReader::Result read = reader.Next(line);
            // Built after Next, so the number belongs to the line just read.
            const std::string where = "trace: script line " + std::to_string(reader.lineNumber());
            if (read == LineReader::Result::End) break;
            if (read == LineReader::Result::Failed) {
                // Records already written go out before the message, which keeps the two in order
                // when both streams share a terminal.
                out.flush();
                err << "vellora-sim: trace: cannot read the script: " << reader.failure() << '\n';
                return 1;
            }
            if (read == LineReader::Result::TooLong) {
                out.flush();
                return ReportUsageError(
                    err, where + " is longer than " + std::to_string(kMaxLineLength) + " bytes");
            }
            if (IsBlankLine(line)) continue;
            std::string error;
            const auto game = ParseScriptLine(line, error);
            if (!game) {
                out.flush();
                return ReportUsageError(err, where + ": " + std::move(error));
            }
            const auto record = driver.Play(*game);
            // No record comes back when play ended before the lever could be pulled; the check
            // below then writes just the end line.
            if (record) out << ToJson(*record) << '\n';
            // Checked after the record is written, so the game that ends play is still reported.
            // Script lines after it are not read.
            if (visit.Ended()) {
                out << (visit.End() == VisitEnd::Goal ? "{\"end\":\"goal\"}" : "{\"end\":\"gameover\"}")
                    << '\n';
                return 0;
            }
            // Once the output is lost (a closed pipe, a full disk) playing on is pointless; the caller
            // reports the failed write.
            if (!out.flush()) return 1;
        }
        // Reached only when the script runs out while play could still go on.
        out << "{\"end\":\"script\"}\n";
        return 0;
    } catch (const std::exception& e) {
        out.flush();
        err << "vellora-sim: trace: internal error: " << e.what() << '\n';
        return 1;
    }
}

int RunTrace(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    DescriptorInput input(STDIN_FILENO);
    // The stream reads through input, which must therefore be declared first and live longer.
    std::istream in(&input);
    return RunTrace(args, in, out, err);
}

}  // namespace vellora::sim
