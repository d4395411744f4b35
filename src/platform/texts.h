// SPDX-License-Identifier: GPL-3.0-or-later

// The texts the player reads. They are written in Japanese where they are used, the source language, and
// marked so that the translation tools find them: Texts::Tr("…") for a text shown now, Texts::Mark("…") for
// one kept in a constant and passed through Tr later. All of them share the translation context "Vellora"
// (lupdate reads Tr as tr and VELLORA_TEXT_CONTEXT as Q_DECLARE_TR_FUNCTIONS, see src/translations).
// The program chooses its language once at start and hands Tr a lookup into its translations; without one,
// as on the virtual platform and in the Japanese program, Tr returns the source text. A translated text
// keeps the source's %1, %2 … places, which Tr fills with the given arguments.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

// Names the translation context for lupdate; it expands to nothing.
#define VELLORA_TEXT_CONTEXT(context)

namespace vellora::platform {

struct Texts {
    VELLORA_TEXT_CONTEXT(Vellora)

    // The translation context of every text of the program, as the translation files name it.
    static constexpr const char* kContext = "Vellora";

    // `source` in the program's language, with %1 … %9 replaced by `args` in order.
    static std::string Tr(const char* source, std::initializer_list<std::string> args = {});
    // Marks a text for translation without translating it; Tr translates it where it is shown.
    static constexpr const char* Mark(const char* source) { return source; }

    // Maps a source text to its translation, or returns an empty string where it has none.
    using Lookup = std::function<std::string(const char* source)>;
    // Sets the lookup Tr uses from now on; an empty one makes Tr return the source texts.
    static void SetLookup(Lookup lookup);
};

}  // namespace vellora::platform
