// SPDX-License-Identifier: GPL-3.0-or-later

// vellora-sim: the headless machine tool. Dispatches to one subcommand; each lives in its own file. The
// output goes through a descriptor buffer so that a failed write is reported and ends the tool with a
// non-zero status, whatever the subcommand.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "platform/texts.h"
#include "sim/control_command.h"
#include "sim/descriptor_streams.h"
#include "sim/guess_command.h"
#include "sim/help_text.h"
#include "sim/history_command.h"
#include "sim/outlook_command.h"
#include "sim/usage_error.h"
#include "sim/visit_commands.h"
#include "translations/translations.h"
#include "version.h"

namespace {

namespace platform = vellora::platform;

using Run = int (*)(std::span<const std::string_view>, std::ostream&, std::ostream&);

// Sends the words after the program name to one entry of a constant table of function pointers and
// turns the outcome into the exit status. main sets the help language first, because the help
// texts are looked up through it, then wraps standard output in a stream for Dispatch. Dispatch
// answers a version or general help request itself and otherwise runs the entry whose name
// matches. The same table feeds the help listing and the name lists in error lines, so a new entry
// shows up in both. After the run main flushes and asks the descriptor buffer for a write error.
struct Command {
    std::string_view name;
    const char* summary;
    Run run;
};

// The summaries are help texts (help_text.h).
constexpr Command kCommands[] = {
    {"control", platform::Texts::Mark("1 本のリールの、押す位置ごとのリール制御表"),
     vellora::sim::RunControl},
    {"trace", platform::Texts::Mark("スクリプトで動かす 1 回の遊技、1 行に 1 ゲーム"),
     vellora::sim::RunTrace},
    {"simulate", platform::Texts::Mark("多くのゲームの自動実行: ある設定の機械割"),
     vellora::sim::RunSimulate},
    {"rates", platform::Texts::Mark("全設定のボーナス確率と機械割"), vellora::sim::RunRates},
    {"sheet", platform::Texts::Mark("マシンの規則から求める全設定の正確な解析値"), vellora::sim::RunSheet},
    {"guess", platform::Texts::Mark("数えたゲーム数、BIG、REG からの設定推測"), vellora::sim::RunGuess},
    {"outlook", platform::Texts::Mark("次の通常ゲーム N 回のコインの正確な分布"), vellora::sim::RunOutlook},
    {"history", platform::Texts::Mark("データフォルダーにあるプレーヤーの遊技履歴 (読み取り専用)"),
     vellora::sim::RunHistory},
};

// Joins the names in table order, as in "control, trace, simulate"; the separator is skipped while
// the result is still empty.
std::string CommandNames() {
    std::string names;
    for (const Command& c : kCommands) names += (names.empty() ? "" : ", ") + std::string(c.name);
    return names;
}

void PrintHelp(std::ostream& out) {
    using vellora::sim::HelpText;
    out << HelpText(
        platform::Texts::Mark("使い方: vellora-sim <コマンド> [オプション]\n"
                              "        vellora-sim --help | --version\n\n"
                              "ゲーム「ヴェローラ」のマシンを、ウィンドウも音も実時間もなしで動かします。\n\n"
                              "コマンド:\n"));
    // Names are padded to a column of 10, so "simulate" with 8 letters gets 2 spaces. A table name
    // must not exceed 10 letters: the unsigned subtraction would wrap and ask for an enormous
    // string.
    for (const Command& c : kCommands)
        out << "  " << c.name << std::string(10 - c.name.size(), ' ') << HelpText(c.summary) << '\n';
    out << HelpText(
        platform::Texts::Mark("\n'vellora-sim <コマンド> --help' (または 'vellora-sim help <コマンド>') で"
                              "コマンドのオプションを示します。\n"));
}

// The result points into the constant table, so it stays valid for the whole run; null means no
// name matched exactly.
const Command* FindCommand(std::string_view name) {
    for (const Command& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

int Dispatch(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    using vellora::sim::ReportUsageError;
    if (args.empty()) return ReportUsageError(err, "no command given (" + CommandNames() + "; --help)");
    if (args[0] == "--version") {
        out << "vellora-sim " << VELLORA_VERSION << '\n';
        return 0;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        if (args.size() == 1) {
            PrintHelp(out);
            return 0;
        }
        // "help guess" runs the same code as "guess --help", so a command's usage text lives only
        // with that command. Words after the second are ignored.
        if (const Command* c = FindCommand(args[1]); c != nullptr) {
            static constexpr std::string_view kHelp[] = {"--help"};
            return c->run(std::span<const std::string_view>(kHelp), out, err);
        }
        return ReportUsageError(
            err, "help: " + vellora::sim::Quoted(args[1]) + " is not one command of " + CommandNames());
    }
    if (const Command* c = FindCommand(args[0])) return c->run(args.subspan(1), out, err);
    return ReportUsageError(err,
                            "unknown command " + vellora::sim::Quoted(args[0]) + " (" + CommandNames() + ")");
}

}  // namespace

int main(int argc, char** argv) {
    // The help in the user's language, chosen as the game chooses its own.
    vellora::sim::SetHelpLookup(vellora::translations::LookupFor(vellora::translations::SystemLanguage()));
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    vellora::sim::DescriptorOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    int status = Dispatch(args, out, std::cerr);
    // The flush has to come before error() is read: text still waiting in the buffer has not
    // reached the descriptor, and its failure would go unnoticed.
    out.flush();
    if (output.error() != 0) {
        // A reader that went away (`| head`) asked for no more; anything else lost the output.
        if (output.error() != EPIPE)
            std::cerr << "vellora-sim: cannot write the output: " << std::strerror(output.error()) << '\n';
        // A command's own failure status is kept; only a 0 becomes 1, for a closed pipe as well.
        status = status == 0 ? 1 : status;
    }
    return status;
}
