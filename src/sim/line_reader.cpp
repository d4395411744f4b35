// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/line_reader.h"

#include <exception>
#include <string_view>

namespace vellora::sim {

// Reads byte by byte straight from the stream buffer, so an exception thrown by a read arrives
// here and becomes Failed; once done_ is set, every later call returns End.
LineReader::Result LineReader::Next(std::string& line) {
    line.clear();
    if (done_) return Result::End;
    ++lineNumber_;
    try {
        for (;;) {
            const auto c = in_.sbumpc();
            if (std::streambuf::traits_type::eq_int_type(c, std::streambuf::traits_type::eof())) {
                done_ = true;
                // Nothing follows the last line break, so the count is taken back: "a\n" leaves
                // lineNumber_ at 1.
                if (line.empty()) {
                    --lineNumber_;
                    return Result::End;
                }
                return Result::Line;
            }
            if (c == '\n') return Result::Line;
            // Tested after the line break, so exactly maxLength_ bytes still pass.
            if (line.size() == maxLength_) {
                done_ = true;
                line.clear();
                return Result::TooLong;
            }
            line += std::streambuf::traits_type::to_char_type(c);
        }
    } catch (const std::exception& e) {
        done_ = true;
        line.clear();
        failure_ = e.what();
        return Result::Failed;
    }
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace vellora::sim
