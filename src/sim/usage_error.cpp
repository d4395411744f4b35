// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/usage_error.h"

#include <cstdint>

namespace vellora::sim {

// Turns bad user input into a one-line error report, written behind the program's prefix, and
// gives back the exit status to return. Quoted prepares typed text for such a message: it walks
// from the front one character at a time, copies printable ASCII and well-formed UTF-8, and
// escapes the rest. ReportUsageError escapes nothing itself, so typed text has to pass through
// Quoted before it becomes part of the message.
int ReportUsageError(std::ostream& err, std::string_view message) {
    err << "vellora-sim: " << message << '\n';
    return kUsageExitStatus;
}

namespace {

void AppendHexEscape(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

// The length of the well-formed UTF-8 sequence at the start of `text`; 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte before any length check, so `text` must not be empty.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    // The mask keeps the lead byte's payload: E3 81 82 has length 3, mask 0x0F, and gives 0x3,
    // 0xC1, then 0x3042.
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800) and surrogates (ED A0 80 is
    // 0xD800).
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string Quoted(std::string_view text, char quote) {
    std::string out(1, quote);
    std::size_t shown = 0;
    while (!text.empty()) {
        // Tested while text remains, so exactly 60 characters get no "..."; an escape counts as
        // one character.
        if (shown == kQuotedLength) {
            out += quote;
            return out + "...";
        }
        ++shown;
        const auto c = static_cast<unsigned char>(text[0]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            AppendHexEscape(out, c);
        } else if (c < 0x80) {
            // Escaping the backslash keeps a typed \n distinct from an escaped line break.
            if (c == static_cast<unsigned char>(quote) || c == '\\') out += '\\';
            out += static_cast<char>(c);
        } else {
            const std::size_t length = Utf8SequenceLength(text);
            const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
            if (length == 0 || c1) {
                // A C1 control shows as its two bytes; a stray byte as itself.
                for (std::size_t i = 0; i < (c1 ? 2 : 1); ++i)
                    AppendHexEscape(out, static_cast<unsigned char>(text[i]));
                text.remove_prefix(c1 ? 2 : 1);
                continue;
            }
            out += text.substr(0, length);
            text.remove_prefix(length);
            continue;
        }
        text.remove_prefix(1);
    }
    return out + quote;
}

}  // namespace vellora::sim
