// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the exact sheet: the setting-independent model (every kind of game's outcomes and the bonus
// state machine), then all six settings with both exact columns, on one thread. With `--check GAMES` it also
// times the check (GAMES random-timing and GAMES auto-played games per setting) on every core. The machine's
// load average is printed beside the figures, since other work on it slows them.
//
//     build/bench/sheet_bench [--check 1000000]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "analysis/sheet.h"
#include "sim/parallel.h"
#include "sim/sheet_check.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
    long long checkGames = 0;
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0) checkGames = std::atoll(argv[2]);

    std::printf("load average before: %s\n", LoadAverage().c_str());
    const auto start = std::chrono::steady_clock::now();
    const vellora::analysis::SheetModel model;
    const double modelSeconds = Seconds(start);
    double rates = 0;
    for (vellora::Setting setting : vellora::kSettings) {
        const auto sheet = model.Compute(setting, {{0, 1, 2}, true});
        rates += sheet.randomTiming.payoutRate + sheet.perfect.payoutRate;
    }
    const double totalSeconds = Seconds(start);
    std::printf(
        "exact sheet, six settings, random timing and perfect information, one thread: %.3f s "
        "(model %.3f s, %d states; checksum %.6f)\n",
        totalSeconds, modelSeconds, model.StateCount(), rates);

    if (checkGames > 0) {
        const auto begin = std::chrono::steady_clock::now();
        const int settings[] = {1, 2, 3, 4, 5, 6};
        const auto check = vellora::sim::RunSheetCheck(checkGames, {0, 1, 2}, settings, 4357);
        const double seconds = Seconds(begin);
        std::printf(
            "check of %lld random-timing and %lld auto-played games per setting on %d threads: %.1f s "
            "(%.0f games/s)\n",
            checkGames, checkGames, vellora::sim::WorkerCount(), seconds, 12.0 * checkGames / seconds);
        std::printf("load average after: %s\n", LoadAverage().c_str());
    }
    return 0;
}
