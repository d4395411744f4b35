// SPDX-License-Identifier: GPL-3.0-or-later

// What lined up in each normal game of a `vellora-sim trace` output, as the player saw it: the lines the
// machine counted (lit and paid), judged from each line's window and flags by the machine's own line
// judgement.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "analysis/full_evidence.h"

namespace vellora::sim {

// Reads trace output lines ({"game":...} per game, {"end":...} and blank lines skipped) and returns the
// normal games' sightings in order; nullopt with the reason (naming the line) in `error` when a line is
// not a game line of the trace, or the input cannot be read (then `unreadable` is set).
std::optional<std::vector<analysis::Sighting>> ReadTraceSightings(std::istream& in, std::string& error,
                                                                  bool& unreadable);

}  // namespace vellora::sim
