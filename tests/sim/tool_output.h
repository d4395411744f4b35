// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the tool's output in tests: its lines, and one integer of a JSON line.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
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

}  // namespace vellora::sim::test
