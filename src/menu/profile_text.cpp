// SPDX-License-Identifier: GPL-3.0-or-later

#include "menu/profile_text.h"

#include <utility>

#include "menu/cp932.h"

namespace vellora::menu {

namespace {

// The blanks the private-profile reader trims (0x1A is the old end-of-file mark).
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsBlankLine(std::string_view s) {
    return Trim(s).empty();
}

// The length of the character at s[i]: two for a CP932 lead byte followed by another byte, else one. In
// UTF-8 every byte steps alone, since no byte of a longer character looks like ASCII.
std::size_t Step(std::string_view s, std::size_t i, bool cp932) {
    return (cp932 && IsCp932LeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

// Lower-cases ASCII letters, leaving both bytes of every two-byte character alone.
std::string Fold(std::string_view s, bool cp932) {
    s = Trim(s);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (Step(s, i, cp932) == 2) {
            out.push_back(s[i]);
            out.push_back(s[++i]);
        } else {
            out.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : s[i]);
        }
    }
    return out;
}

// Position of the first (or last) single-byte `ch` outside two-byte characters; npos when there is none.
std::size_t FindChar(std::string_view s, char ch, bool last, bool cp932) {
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (Step(s, i, cp932) == 2) {
            ++i;
            continue;
        }
        if (s[i] == ch) {
            found = i;
            if (!last) break;
        }
    }
    return found;
}

// The longest prefix of `s` of at most `limit` bytes that does not split a two-byte character.
std::string_view CutAtCharacter(std::string_view s, std::size_t limit, bool cp932) {
    if (s.size() <= limit) return s;
    if (!cp932) {
        // Back up over UTF-8 continuation bytes to the start of the character the limit splits.
        std::size_t i = limit;
        while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
        return s.substr(0, i);
    }
    std::size_t i = 0;
    while (i < limit) {
        const std::size_t step = Step(s, i, cp932);
        if (i + step > limit) break;
        i += step;
    }
    return s.substr(0, i);
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// The key part of a key line, untrimmed at the start; npos-free: only call for key lines.
std::string_view KeyPart(std::string_view line, bool cp932) {
    return line.substr(0, FindChar(line, '=', false, cp932));
}

}  // namespace

ProfileText ProfileText::Parse(std::string_view bytes, ProfileTextForm form) {
    ProfileText text(form);
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        text.lines_.emplace_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) text.lines_.emplace_back(bytes.substr(start));
    return text;
}

std::string ProfileText::Serialize() const {
    std::string out;
    for (const std::string& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

void ProfileText::Reindex() const {
    if (indexed_) return;
    const bool cp932 = form_ == ProfileTextForm::Cp932;
    info_.assign(lines_.size(), LineInfo{});
    firstSection_.clear();
    for (std::size_t n = 0; n < lines_.size(); ++n) {
        const std::string_view line = Trim(lines_[n]);
        if (!line.empty() && line.front() == '[') {
            const std::size_t close = FindChar(line, ']', true, cp932);
            if (close != std::string_view::npos) {
                info_[n] = {Kind::Section, Fold(line.substr(1, close - 1), cp932)};
                firstSection_.emplace(info_[n].name, n);  // keeps the first of a name
                continue;
            }
        }
        const std::size_t eq = FindChar(line, '=', false, cp932);
        if (eq != std::string_view::npos && !Trim(line.substr(0, eq)).empty()) {
            info_[n] = {Kind::Key, Fold(line.substr(0, eq), cp932)};
        }
    }
    indexed_ = true;
}

std::optional<std::pair<std::size_t, std::size_t>> ProfileText::SectionBody(const std::string& folded) const {
    Reindex();
    const auto it = firstSection_.find(folded);
    if (it == firstSection_.end()) return std::nullopt;
    std::size_t end = it->second + 1;
    while (end < lines_.size() && info_[end].kind != Kind::Section) ++end;
    return std::make_pair(it->second + 1, end);
}

std::optional<std::size_t> ProfileText::FindKey(std::string_view section, std::string_view key) const {
    const bool cp932 = form_ == ProfileTextForm::Cp932;
    const auto body = SectionBody(Fold(section, cp932));
    if (!body) return std::nullopt;
    const std::string folded = Fold(key, cp932);
    for (std::size_t n = body->first; n < body->second; ++n) {
        if (info_[n].kind == Kind::Key && info_[n].name == folded) return n;
    }
    return std::nullopt;
}

std::optional<std::string> ProfileText::Get(std::string_view section, std::string_view key) const {
    const auto n = FindKey(section, key);
    if (!n) return std::nullopt;
    const bool cp932 = form_ == ProfileTextForm::Cp932;
    const std::string_view line = Trim(lines_[*n]);
    std::string_view value = Trim(line.substr(FindChar(line, '=', false, cp932) + 1));
    value = CutAtCharacter(value, kMaxValueBytes, cp932);
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
    const bool cp932 = form_ == ProfileTextForm::Cp932;
    std::string clean(value);
    for (char& c : clean) {
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    }
    const bool needsQuotes =
        !clean.empty() && (IsBlank(clean.front()) || IsBlank(clean.back()) ||
                           (clean.size() >= 2 && IsQuote(clean.front()) && clean.back() == clean.front()));
    if (needsQuotes) {
        std::string quoted(1, '"');
        quoted += clean;
        quoted += '"';
        clean = std::move(quoted);
    }

    if (const auto n = FindKey(section, key)) {
        // A value that reads back unchanged keeps its line byte for byte (its blanks, quotes and any bytes
        // past the longest value read).
        if (Get(section, key) == std::string(value)) return;
        // The key keeps its line and its spelling; only the value changes.
        lines_[*n] = std::string(Trim(KeyPart(Trim(lines_[*n]), cp932))) + "=" + clean;
        return;
    }
    const std::string line = std::string(Trim(key)) + "=" + clean;
    if (const auto body = SectionBody(Fold(section, cp932))) {
        std::size_t at = body->first;
        for (std::size_t n = body->first; n < body->second; ++n) {
            if (!IsBlankLine(lines_[n])) at = n + 1;
        }
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
    } else {
        if (!lines_.empty() && !IsBlankLine(lines_.back())) lines_.emplace_back();
        std::string header(1, '[');
        header += Trim(section);
        header += ']';
        lines_.push_back(std::move(header));
        lines_.push_back(line);
    }
    indexed_ = false;
}

}  // namespace vellora::menu
