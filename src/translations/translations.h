// SPDX-License-Identifier: GPL-3.0-or-later

// The program's language, chosen once at start from the user's locale, and the English translations
// (translations/vellora_en.ts, built into the program) that platform::Texts looks its texts up in.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/texts.h"

namespace vellora::translations {

enum class Language { Japanese, English };

// The language for the user's preferred languages, most wanted first (QLocale::uiLanguages(), which follows
// LANGUAGE, then LC_ALL, LC_MESSAGES and LANG): Japanese where a Japanese entry comes before any English one,
// English otherwise, whatever other languages the list names (the program has no others).
Language ChooseLanguage(const QStringList& uiLanguages);
// ChooseLanguage for the system's locale.
Language SystemLanguage();

// The lookup into `language`'s catalogue for platform::Texts::SetLookup and the like: empty for Japanese,
// the source language, and where the English catalogue cannot be loaded.
platform::Texts::Lookup LookupFor(Language language);

// Makes `language` the program's language: platform::Texts and QtTexts translate into it from now on, and,
// where an application object exists, so does QCoreApplication::translate. Japanese, the source language,
// needs no catalogue. False when the English catalogue could not be loaded (the texts then stay Japanese).
bool UseLanguage(Language language);

// Texts::Tr for the Qt windows: the same lookup and context, as a QString. Placeholders are QString::arg's.
struct QtTexts {
    VELLORA_TEXT_CONTEXT(Vellora)
    static QString Tr(const char* source) { return QString::fromStdString(platform::Texts::Tr(source)); }
};

}  // namespace vellora::translations
