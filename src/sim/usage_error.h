// SPDX-License-Identifier: GPL-3.0-or-later

// The tool's error contract for a bad command line or script: one line starting "vellora-sim:", exit
// status 2, and whatever the user typed quoted so that the line stays one line.
#pragma once

#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vellora::sim {

// A bad command line. Its message becomes the one error line; the tool exits with status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kUsageExitStatus = 2;

// Writes "vellora-sim: <message>" as one line to `err` and returns the usage exit status.
int ReportUsageError(std::ostream& err, std::string_view message);

// What the user typed, made safe for a one-line message: in `quote` marks, control characters (C0, DEL,
// C1) and bytes that are not UTF-8 written as escapes, and a text longer than `kQuotedLength` characters
// cut with "..." after them. An error line stays one line whatever the input held.
inline constexpr std::size_t kQuotedLength = 60;
std::string Quoted(std::string_view text, char quote = '\'');

}  // namespace vellora::sim
