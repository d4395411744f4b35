// SPDX-License-Identifier: GPL-3.0-or-later

// Reads an input one line at a time with a bound on the line's length, so an endless line costs at most
// the bound in memory, and tells a read failure apart from the end of the input.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

namespace vellora::sim {

// A sane bound for one script line: a game line is some forty bytes.
inline constexpr std::size_t kMaxLineLength = 64 * 1024;

class LineReader {
  public:
    enum class Result {
        Line,     // `line` holds the next line without its '\n'
        End,      // the input ended (a last line without '\n' is returned as a Line first)
        TooLong,  // the line exceeds the bound; nothing more is read
        Failed,   // the read failed; `failure()` names the cause; nothing more is read
    };

    explicit LineReader(std::streambuf& in, std::size_t maxLength = kMaxLineLength)
        : in_(in), maxLength_(maxLength) {}

    Result Next(std::string& line);
    // The 1-based number of the line last returned (or refused).
    long lineNumber() const { return lineNumber_; }
    const std::string& failure() const { return failure_; }

  private:
    std::streambuf& in_;
    std::size_t maxLength_;
    long lineNumber_ = 0;
    bool done_ = false;
    std::string failure_;
};

// True when the line holds nothing but spaces, tabs and a carriage return.
bool IsBlankLine(std::string_view line);

}  // namespace vellora::sim
