// SPDX-License-Identifier: GPL-3.0-or-later

// Shared by the history tests: the QCoreApplication Qt SQL needs for its driver, and sample rows.
#pragma once

#include <QCoreApplication>
#include <string>

#include "history/visit_record.h"

namespace vellora::history::test {

inline void EnsureCoreApp() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "history_test";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

// A visit with every field set, varied by `n`.
inline VisitRecord SampleVisit(int n, int slot = 1) {
    VisitRecord r;
    r.started = "2026-12-14T21:0" + std::to_string(n % 10) + ":00+09:00";
    r.ended = "2026-12-14T22:0" + std::to_string(n % 10) + ":30+09:00";
    r.slot = slot;
    r.name = "たろう" + std::to_string(n);
    r.setting = 1 + n % 6;
    r.normalGames = 1000 + n;
    r.big = 3 + n % 4;
    r.reg = 2 + n % 3;
    r.coinsIn = 3000 + 7 * n;
    r.coinsOut = 2900 + 11 * n;
    r.coinsAtStart = 1000;
    r.coinsAtEnd = 1000 + r.coinsOut - r.coinsIn;
    r.ending = static_cast<VisitEnding>(n % 5);
    r.mostlyAutoPlay = n % 2 == 1;
    r.estimate = {0.1, 0.2, 0.05, 0.25, 0.3, 0.1};
    r.estimate[static_cast<std::size_t>(n % 6)] += 1.0 / 3.0;
    return r;
}

}  // namespace vellora::history::test
