// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/trace_sightings.h"

#include <charconv>
#include <istream>
#include <string_view>

#include "machine/line_judgement.h"
#include "sim/line_reader.h"

namespace vellora::sim {

namespace {

// The text between the brackets that follow `"key":[` in a trace line, or nullopt.
std::optional<std::string_view> ArrayOf(std::string_view line, std::string_view key) {
    // The pattern takes in both quotes, the colon and the bracket, so neither a longer key with
    // the same ending nor a key whose value is no array matches.
    std::string quoted(1, '"');
    quoted.append(key).append("\":[");
    const std::size_t at = line.find(quoted);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t begin = at + quoted.size();
    // The first closing bracket ends the array, which holds for flat arrays such as the window and
    // the flags.
    const std::size_t end = line.find(']', begin);
    if (end == std::string_view::npos) return std::nullopt;
    return line.substr(begin, end - begin);
}

// Rebuilds from a trace line the window and the flags of the machine state, then judges the lines
// anew instead of trusting the payout printed there. normal is set even when the line is refused.
std::optional<analysis::Sighting> SightingOf(std::string_view line, bool& normal) {
    normal = line.find("\"mode\":\"normal\"") != std::string_view::npos;
    const auto window = ArrayOf(line, "window");
    const auto flags = ArrayOf(line, "flags");
    if (!window || !flags || line.find("\"game\":") == std::string_view::npos) return std::nullopt;
    MachineState s;
    std::string_view rest = *window;
    for (int i = 0; i < 9; ++i) {
        int symbol = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), symbol);
        if (ec != std::errc{} || symbol < 0 || symbol > 6) return std::nullopt;
        // Play wrote the window reel by reel, three symbols each, from a state that has seven
        // places per reel. Entry 5 is thus reel 1, row 2, and goes back to place 9.
        const auto reel = static_cast<std::size_t>(i / 3), row = static_cast<std::size_t>(i % 3);
        s.windowSymbols[7 * reel + row] = symbol;
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
        if (i < 8) {
            if (rest.empty() || rest.front() != ',') return std::nullopt;
            rest.remove_prefix(1);
        }
    }
    // Anything after the ninth symbol makes the line invalid.
    if (!rest.empty()) return std::nullopt;
    for (InternalFlag flag : kInternalFlags) {
        std::string name(1, '"');
        // The quotes keep a flag whose name is part of a longer one from matching it.
        name.append(NameOf(flag)).push_back('"');
        if (flags->find(name) != std::string_view::npos) s.flags.Set(flag);
    }
    const LineJudgement judged = JudgeLines(s);
    return analysis::Sighting{judged.lineSymbols, judged.singlePaid};
}

}  // namespace

std::optional<std::vector<analysis::Sighting>> ReadTraceSightings(std::istream& in, std::string& error,
                                                                  bool& unreadable) {
    std::vector<analysis::Sighting> games;
    unreadable = false;
    // A stream without a buffer would make the dereference below undefined.
    if (in.rdbuf() == nullptr) {
        unreadable = true;
        error = "the trace cannot be read";
        return std::nullopt;
    }
    LineReader reader(*in.rdbuf());
    std::string line;
    for (;;) {
        switch (reader.Next(line)) {
            case LineReader::Result::End:
                return games;
            case LineReader::Result::TooLong:
                error = "trace line " + std::to_string(reader.lineNumber()) + " is too long";
                return std::nullopt;
            case LineReader::Result::Failed:
                unreadable = true;
                error = "cannot read the trace: " + reader.failure();
                return std::nullopt;
            case LineReader::Result::Line:
                // Leaves only the switch; the line is handled below it.
                break;
        }
        if (IsBlankLine(line) || line.starts_with("{\"end\":")) continue;
        bool normal = false;
        const auto seen = SightingOf(line, normal);
        if (!seen) {
            error = "trace line " + std::to_string(reader.lineNumber()) +
                    " is not a game line of vellora-sim trace";
            return std::nullopt;
        }
        // Lines of bonus games must be well formed too, but are not collected.
        if (normal) games.push_back(*seen);
    }
}

}  // namespace vellora::sim
