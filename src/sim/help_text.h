// SPDX-License-Identifier: GPL-3.0-or-later

// The language of the tool's help. The help texts are written in Japanese, marked with Texts::Mark so that
// the translation tools collect them with the game's texts, and printed through HelpText. Only the help is
// translated: every other output of the tool (results, JSON, error lines) is the same under every locale.
#pragma once

#include <string>

#include "platform/texts.h"

namespace vellora::sim {

// Sets the lookup the help is translated with (main gives the one for the user's locale); an empty one, the
// default, leaves the help in Japanese.
void SetHelpLookup(platform::Texts::Lookup lookup);

// A marked help text in the help's language: its translation, or the text itself where there is none.
std::string HelpText(const char* source);

}  // namespace vellora::sim
