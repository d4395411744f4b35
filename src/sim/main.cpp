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

#include "sim/control_command.h"
#include "sim/descriptor_streams.h"
#include "sim/guess_command.h"
#include "sim/history_command.h"
#include "sim/outlook_command.h"
#include "sim/usage_error.h"
#include "sim/visit_commands.h"
#include "version.h"

namespace {

using Run = int (*)(std::span<const std::string_view>, std::ostream&, std::ostream&);

struct Command {
    std::string_view name;
    std::string_view summary;
    Run run;
};

constexpr Command kCommands[] = {
    {"control", "the reel control table of one reel for every press position", vellora::sim::RunControl},
    {"trace", "a whole visit driven by a script, one game per line", vellora::sim::RunTrace},
    {"simulate", "auto play for many games: the payout rate of a setting", vellora::sim::RunSimulate},
    {"rates", "bonus odds and payout rate of every setting", vellora::sim::RunRates},
    {"sheet", "the exact sheet of every setting from the machine's rules", vellora::sim::RunSheet},
    {"guess", "the setting estimate from counted games, BIGs and REGs", vellora::sim::RunGuess},
    {"outlook", "the exact distribution of the coins of the next N normal games", vellora::sim::RunOutlook},
    {"history", "the players' visit history from a data folder, read-only", vellora::sim::RunHistory},
};

std::string CommandNames() {
    std::string names;
    for (const Command& c : kCommands) names += (names.empty() ? "" : ", ") + std::string(c.name);
    return names;
}

void PrintHelp(std::ostream& out) {
    out << "usage: vellora-sim <command> [options]\n"
           "       vellora-sim --help | --version\n\n"
           "Runs the machine of the game Vellora without window, sound or real time.\n\ncommands:\n";
    for (const Command& c : kCommands)
        out << "  " << c.name << std::string(10 - c.name.size(), ' ') << c.summary << '\n';
    out << "\n'vellora-sim <command> --help' (or 'vellora-sim help <command>') shows a command's options.\n";
}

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
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    vellora::sim::DescriptorOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    int status = Dispatch(args, out, std::cerr);
    out.flush();
    if (output.error() != 0) {
        // A reader that went away (`| head`) asked for no more; anything else lost the output.
        if (output.error() != EPIPE)
            std::cerr << "vellora-sim: cannot write the output: " << std::strerror(output.error()) << '\n';
        status = status == 0 ? 1 : status;
    }
    return status;
}
