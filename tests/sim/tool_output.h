// SPDX-License-Identifier: GPL-3.0-or-later

// Running the tool's commands in tests and reading their output: its lines, and one integer of a JSON line.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vellora::sim::test {

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The integer after "key": in one JSON line written by the tool; -1, and a failure, when the key is missing.
inline long long Field(const std::string& line, const std::string& key) {
    const std::size_t at = line.find("\"" + key + "\":");
    EXPECT_NE(at, std::string::npos) << key << " in " << line;
    return at == std::string::npos ? -1 : std::stoll(line.substr(at + key.size() + 3));
}

// What one run of a command wrote, and its status.
struct CommandRun {
    int status;
    std::string out;
    std::string err;
    std::vector<std::string> lines;  // `out` line by line
};

// Runs `run(out, err)`, which returns the command's status, and keeps what it wrote.
template <typename Run>
CommandRun Capture(Run&& run) {
    std::ostringstream out, err;
    const int status = run(out, err);
    return {status, out.str(), err.str(), Lines(out.str())};
}

using Command = int (*)(std::span<const std::string_view>, std::ostream&, std::ostream&);

inline CommandRun RunCommand(Command command, std::vector<std::string_view> args) {
    return Capture([&](std::ostream& out, std::ostream& err) { return command(args, out, err); });
}

}  // namespace vellora::sim::test
