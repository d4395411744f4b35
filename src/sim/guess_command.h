// SPDX-License-Identifier: GPL-3.0-or-later

// vellora-sim guess: the setting estimate from counted normal games and bonuses, as the data counter
// beside the cabinet makes it. Writes results to `out` and errors to `err`; returns 0, or 2 for a bad
// option (one line "vellora-sim: ..." on err).
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "analysis/full_evidence.h"
#include "analysis/setting_estimate.h"
#include "analysis/setting_odds.h"

namespace vellora::sim {

int RunGuess(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// The full-evidence estimate beside the BIG/REG-only one: from small-win counts, or game by game from a
// trace.
struct FullEvidenceGuess {
    bool fromTrace = false;
    std::array<std::int64_t, analysis::kSmallWinCount> smallWins{};
    analysis::SettingEstimate estimate;
};

// The estimate as the tool's JSON object (without the line break), keys in the documented order; the
// full-evidence keys follow when it is given.
std::string GuessJson(const analysis::BonusCounts& counts, analysis::TimingModel model,
                      const analysis::SettingEstimate& estimate, const FullEvidenceGuess* full = nullptr);

}  // namespace vellora::sim
