// SPDX-License-Identifier: GPL-3.0-or-later

#include "menu/profile_encoding.h"

#include <cstdint>

namespace vellora::menu {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

void PutUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The code point of the UTF-8 sequence at s[i] and its length; length 0 when the bytes there are not one.
// Surrogates (three-byte ED A0..BF xx) are taken, as UTF-16 decoding made them; overlong forms are not.
struct Utf8Char {
    std::uint32_t cp = 0;
    std::size_t length = 0;
};

Utf8Char NextUtf8(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) return {c, 1};
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        cp = c & 0x07;
    } else {
        return {};
    }
    if (i + length > s.size()) return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (t & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[length] || cp > 0x10FFFF) return {};
    return {cp, length};
}

void PutUtf16(std::string& out, std::uint32_t unit, bool bigEndian) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    out.push_back(bigEndian ? high : low);
    out.push_back(bigEndian ? low : high);
}

}  // namespace

DecodedProfile DecodeProfile(std::string_view bytes) {
    DecodedProfile decoded;
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
        decoded.encoding = ProfileEncoding::Utf8WithMark;
        decoded.text = bytes.substr(kUtf8Mark.size());
        return decoded;
    }
    const bool little = bytes.substr(0, kUtf16LeMark.size()) == kUtf16LeMark;
    const bool big = bytes.substr(0, kUtf16BeMark.size()) == kUtf16BeMark;
    if (!little && !big) {
        decoded.text = bytes;
        return decoded;
    }
    decoded.encoding = little ? ProfileEncoding::Utf16LeWithMark : ProfileEncoding::Utf16BeWithMark;
    bytes.remove_prefix(kUtf16LeMark.size());
    if (bytes.size() % 2 != 0) {
        decoded.strayTail.assign(1, bytes.back());
        bytes.remove_suffix(1);
    }
    std::string& out = decoded.text;
    out.reserve(bytes.size() * 3 / 2);
    auto unitAt = [&bytes, big](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<std::uint32_t>(big ? (first << 8) | second : first | (second << 8));
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 2 < bytes.size()) {
            const std::uint32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                PutUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        PutUtf8(out, unit);  // an unpaired surrogate keeps its own three-byte form
    }
    return decoded;
}

std::string EncodeProfile(ProfileEncoding encoding, std::string_view text, std::string_view strayTail) {
    switch (encoding) {
        case ProfileEncoding::ShiftJis:
            return std::string(text);
        case ProfileEncoding::Utf8WithMark:
            return std::string(kUtf8Mark) + std::string(text);
        case ProfileEncoding::Utf16LeWithMark:
        case ProfileEncoding::Utf16BeWithMark:
            break;
    }
    const bool big = encoding == ProfileEncoding::Utf16BeWithMark;
    std::string out(big ? kUtf16BeMark : kUtf16LeMark);
    out.reserve(2 + text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = NextUtf8(text, i);
        if (c.length == 0) {
            PutUtf16(out, 0xFFFD, big);  // not UTF-8: only text this program wrongly made could get here
            ++i;
            continue;
        }
        if (c.cp >= 0x10000) {
            PutUtf16(out, 0xD800 + ((c.cp - 0x10000) >> 10), big);
            PutUtf16(out, 0xDC00 + ((c.cp - 0x10000) & 0x3FF), big);
        } else {
            PutUtf16(out, c.cp, big);
        }
        i += c.length;
    }
    out += strayTail;
    return out;
}

std::string ValidUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Char c = NextUtf8(bytes, i);
        if (c.length == 0 || (c.cp >= 0xD800 && c.cp <= 0xDFFF)) {
            out.push_back('?');
            i += c.length == 0 ? 1 : c.length;
            continue;
        }
        out.append(bytes.substr(i, c.length));
        i += c.length;
    }
    return out;
}

}  // namespace vellora::menu
