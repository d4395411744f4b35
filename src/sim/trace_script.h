// SPDX-License-Identifier: GPL-3.0-or-later

// The script of `vellora-sim trace`: one game per line, {"order":"LMR","press":{"L":5,"M":12,"R":0}}.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vellora::sim {

struct ScriptGame {
    std::array<int, 3> order{};  // reels 0 left, 1 middle, 2 right, in the order they are stopped
    std::array<int, 3> press{};  // by reel: the top-row position 0..20 its stop control reads
};

// Reads one script line: a JSON object with exactly the keys "order" (a permutation of "LMR") and "press"
// (an object with exactly the keys "L", "M" and "R", each a whole number 0..20), whitespace allowed
// between tokens. Returns nullopt with the reason in `error` for anything else.
std::optional<ScriptGame> ParseScriptLine(std::string_view line, std::string& error);

}  // namespace vellora::sim
