// SPDX-License-Identifier: GPL-3.0-or-later

#include "translations/translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace vellora::translations {

// Picks a language from the user's preference list and connects the English catalogue to two
// translation paths: platform::Texts through a lookup function, and Qt through an installed
// translator. Both share the one object EnglishCatalogue loads and never frees, which is why a
// lookup may hold its bare pointer.
Language ChooseLanguage(const QStringList& uiLanguages) {
    for (const QString& entry : uiLanguages) {
        // Keeps the part before the first hyphen or underscore: "en-GB" and "en_US" both give
        // "en", while "fr" matches neither and the next entry is tried.
        const QString code = entry.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (code == QLatin1String("ja")) return Language::Japanese;
        if (code == QLatin1String("en")) return Language::English;
    }
    return Language::English;
}

Language SystemLanguage() {
    return ChooseLanguage(QLocale::system().uiLanguages());
}

namespace {

// The English catalogue, loaded at the first use and kept for the whole run; null when it cannot be loaded.
QTranslator* EnglishCatalogue() {
    static QTranslator* const english = [] {
        auto* candidate = new QTranslator;
        if (candidate->load(QStringLiteral(":/i18n/vellora_en.qm"))) return candidate;
        delete candidate;
        return static_cast<QTranslator*>(nullptr);
    }();
    return english;
}

}  // namespace

platform::Texts::Lookup LookupFor(Language language) {
    QTranslator* const english = language == Language::English ? EnglishCatalogue() : nullptr;
    if (english == nullptr) return {};
    return [english](const char* source) {
        // A text the catalogue lacks comes back as an empty string.
        return english->translate(platform::Texts::kContext, source).toStdString();
    };
}

bool UseLanguage(Language language) {
    QTranslator* const english = EnglishCatalogue();
    if (language == Language::Japanese) {
        platform::Texts::SetLookup({});
        // An earlier switch to English may have installed the translator, so it is taken out
        // again.
        if (english != nullptr && QCoreApplication::instance() != nullptr)
            QCoreApplication::removeTranslator(english);
        return true;
    }
    // Returns before touching the lookup, so a failed switch leaves the texts as they were.
    if (english == nullptr) return false;
    platform::Texts::SetLookup(LookupFor(language));
    if (QCoreApplication::instance() != nullptr) QCoreApplication::installTranslator(english);
    return true;
}

}  // namespace vellora::translations
