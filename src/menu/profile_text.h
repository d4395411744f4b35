// SPDX-License-Identifier: GPL-3.0-or-later

// A private-profile (INI) file in memory, read and changed with the rules of the Windows private-profile
// functions, so that files written on Windows load and the files written here stay readable there:
//  - section and key names match without regard to case (ASCII letters), after trimming blanks;
//  - the first section of a name, and within it the first key of a name, is the one read and written;
//  - a value is read without its surrounding blanks, and without one pair of matching quotes round it;
//  - a key already present keeps its line; a new key goes after the last line of its section, a new
//    section at the end of the file;
//  - every other line (other sections, comments, unknown keys, broken lines) is kept byte for byte.
// Text is handled as CP932 bytes, whose scanner steps over two-byte characters (their second byte may look
// like '[', ']' or a letter), or as UTF-8 bytes, where no byte of a longer character looks like ASCII.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vellora::menu {

// The byte form of the text a ProfileText holds.
enum class ProfileTextForm { Cp932, Utf8 };

class ProfileText {
  public:
    // The longest value read, in bytes; longer values are cut at a character boundary.
    static constexpr std::size_t kMaxValueBytes = 2047;

    explicit ProfileText(ProfileTextForm form = ProfileTextForm::Cp932) : form_(form) {}

    // Lines end at CR LF, LF or CR. Any bytes are accepted: what is not a section header or a key line is
    // kept as an opaque line.
    static ProfileText Parse(std::string_view bytes, ProfileTextForm form = ProfileTextForm::Cp932);

    ProfileTextForm Form() const { return form_; }

    // The file with CR LF after every line (the Windows form); empty when there are no lines.
    std::string Serialize() const;

    // The value of `key` in `section`, or nothing when either is missing or the key's line has no '='.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    // Writes `key`=`value` into `section`, creating either as needed; a key that already reads `value` keeps
    // its line as it stands. Line breaks and NUL bytes in `value`
    // become blanks, and a value that the reader would trim or unquote is written inside double quotes, so
    // that Get returns exactly what was set (as long as it fits kMaxValueBytes).
    void Set(std::string_view section, std::string_view key, std::string_view value);

    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    enum class Kind { Other, Section, Key };
    struct LineInfo {
        Kind kind = Kind::Other;
        std::string name;  // folded section or key name
    };

    void Reindex() const;
    // [first, end) line range of the body of the first section named `folded`; nothing when absent.
    std::optional<std::pair<std::size_t, std::size_t>> SectionBody(const std::string& folded) const;
    std::optional<std::size_t> FindKey(std::string_view section, std::string_view key) const;

    ProfileTextForm form_;
    std::vector<std::string> lines_;
    mutable std::vector<LineInfo> info_;
    mutable std::unordered_map<std::string, std::size_t> firstSection_;
    mutable bool indexed_ = false;
};

}  // namespace vellora::menu
