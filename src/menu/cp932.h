// SPDX-License-Identifier: GPL-3.0-or-later

// Conversion between the UTF-8 text the program holds in memory and the Shift-JIS (code page 932) text of
// the settings file. Code page 932 is the Windows form of Shift-JIS: it holds characters (髙, ①, ～) that
// the plain Shift-JIS tables lack, so files written on Windows decode whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellora::menu {

// The CP932 bytes of `utf8`; nothing when a character has no CP932 form or `utf8` is not valid UTF-8.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// The UTF-8 text of the CP932 bytes `bytes`. Never fails: a byte sequence that is not CP932 becomes '?',
// so a damaged file still yields a name that can be shown and saved again.
std::string Cp932ToUtf8(std::string_view bytes);

// True when `utf8` can be written to the settings file as it stands.
inline bool FitsCp932(std::string_view utf8) {
    return Utf8ToCp932(utf8).has_value();
}

// True for the first byte of a two-byte CP932 character.
inline bool IsCp932LeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// True for a byte that can follow a lead byte.
inline bool IsCp932TrailByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x40 && u <= 0x7E) || (u >= 0x80 && u <= 0xFC);
}

}  // namespace vellora::menu
