// SPDX-License-Identifier: GPL-3.0-or-later

// The forms a settings file comes in, told apart by its first bytes: UTF-16 little-endian with its
// byte-order mark (the form the Windows profile functions read and write as Unicode), UTF-8 with a
// byte-order mark (what a modern text editor may save), UTF-16 big-endian with its mark (which an editor
// may also save), and, without a mark, Shift-JIS (CP932). A file is
// written back in the form it was read in, so that it stays readable by whatever wrote it.
#pragma once

#include <string>
#include <string_view>

#include "menu/profile_text.h"

namespace vellora::menu {

enum class ProfileEncoding { ShiftJis, Utf8WithMark, Utf16LeWithMark, Utf16BeWithMark };

// A settings file's text in the form a ProfileText reads: CP932 bytes as they stand, or UTF-8.
struct DecodedProfile {
    ProfileEncoding encoding = ProfileEncoding::ShiftJis;
    std::string text;
    // The odd last byte of a UTF-16 file, which belongs to no character; written back after the text.
    std::string strayTail;

    ProfileTextForm Form() const {
        return encoding == ProfileEncoding::ShiftJis ? ProfileTextForm::Cp932 : ProfileTextForm::Utf8;
    }
};

// The text of a file's bytes. UTF-16 becomes UTF-8 in which an unpaired surrogate keeps its own three-byte
// form, so that any UTF-16 file comes back byte for byte from EncodeProfile.
DecodedProfile DecodeProfile(std::string_view bytes);

// The file's bytes for `text` (CP932 or UTF-8 as `encoding` says) with the mark of its form.
std::string EncodeProfile(ProfileEncoding encoding, std::string_view text, std::string_view strayTail = {});

// The UTF-8 text of `bytes` with every sequence that is not UTF-8 (an unpaired surrogate too) as '?'.
std::string ValidUtf8(std::string_view bytes);

}  // namespace vellora::menu
