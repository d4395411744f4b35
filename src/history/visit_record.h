// SPDX-License-Identifier: GPL-3.0-or-later

// One ended visit as the history keeps it: when, who, the setting the machine had drawn, what the data
// counter counted, how the visit ended and the setting estimate the counter showed at its end.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cabinet/play_observer.h"

namespace vellora::history {

inline constexpr int kSettings = 6;

struct VisitRecord {
    std::int64_t id = 0;  // the database's row id, growing with every visit; 0 before the row is stored
    std::string started;  // local time with its UTC offset, ISO 8601 ("2026-12-14T21:07:38+01:00")
    std::string ended;
    int slot = 1;      // 1..10
    std::string name;  // UTF-8
    int setting = 1;   // the setting in force, 1..6, revealed at the end
    std::int64_t normalGames = 0;
    std::int64_t big = 0;
    std::int64_t reg = 0;
    std::int64_t coinsIn = 0;   // coins bet
    std::int64_t coinsOut = 0;  // coins paid
    std::int64_t coinsAtStart = 0;
    std::int64_t coinsAtEnd = 0;
    VisitEnding ending = VisitEnding::Left;
    bool mostlyAutoPlay = false;               // auto play pulled the lever in most normal games
    std::array<double, kSettings> estimate{};  // the estimate's probability of settings 1..6 at the end
    bool archived = false;                     // the slot's player was deleted and the history kept

    std::int64_t Difference() const { return coinsOut - coinsIn; }
    // Coins paid per coin bet; nothing when no coin was bet.
    std::optional<double> PayoutRate() const;
    // The setting (1..6) the estimate found likeliest; the lowest of equal ones.
    int LikeliestSetting() const;
    double EstimateOf(int which) const { return estimate[static_cast<std::size_t>(which - 1)]; }

    bool operator==(const VisitRecord&) const = default;
};

// The ending's name in the database, the CSV and the tool's JSON: left, goal, gameover, signal, session.
std::string_view EndingName(VisitEnding ending);
std::optional<VisitEnding> EndingFromName(std::string_view name);

// Whether the player is shown the result of a visit that ended this way: not when the program ended it
// unattended (a signal, the desktop session's end).
bool ResultShown(VisitEnding ending);

// The result as the menu shows it: games, bonuses with their odds, coins, payout rate, difference, and the
// revealed setting beside the estimate's probability of it and its likeliest setting. Lines end in '\n'.
std::string ResultText(const VisitRecord& record);

}  // namespace vellora::history
