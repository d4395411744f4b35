// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the outlook: the once-per-process part (outcome tables, bonus chain, every setting's bonus
// excursions), then for each N all six settings from a fresh visit, on one thread. The goal is under one
// second for all six settings at any N up to 100 000. The load average is printed beside the figures,
// since other work on the machine slows them.
//
//     build/bench/outlook_bench [N ...]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/outlook.h"
#include "analysis/shared_chain.h"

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
    using vellora::analysis::Outlook;
    std::vector<long long> games;
    for (int i = 1; i < argc; ++i) games.push_back(std::atoll(argv[i]));
    if (games.empty()) games = {1, 10, 100, 1000, 3000, 10000, 30000, 100000};

    std::printf("load average before: %s\n", LoadAverage().c_str());
    auto start = std::chrono::steady_clock::now();
    vellora::analysis::SharedBonusChain();
    const double chainSeconds = Seconds(start);
    start = std::chrono::steady_clock::now();
    for (vellora::Setting setting : vellora::kSettings) Outlook::For(setting);
    std::printf("once per process: outcome tables and bonus chain %.3f s, six settings' excursions %.3f s\n",
                chainSeconds, Seconds(start));

    double worst = 0;
    for (long long n : games) {
        start = std::chrono::steady_clock::now();
        double check = 0;
        for (vellora::Setting setting : vellora::kSettings) {
            const auto d = Outlook::For(setting).Next(n, vellora::analysis::OutlookStart::Fresh);
            check += d.AtLeast(1);
        }
        const double seconds = Seconds(start);
        worst = std::max(worst, seconds);
        std::printf("N = %6lld: six settings %.3f s (sum of P(ahead) %.9f)\n", n, seconds, check);
    }
    std::printf("slowest: %.3f s for six settings (goal: under 1 s); load average after: %s\n", worst,
                LoadAverage().c_str());
    return 0;
}
