// SPDX-License-Identifier: GPL-3.0-or-later

#include "translations/translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace vellora::translations {

Language ChooseLanguage(const QStringList& uiLanguages) {
    for (const QString& entry : uiLanguages) {
        const QString code = entry.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (code == QLatin1String("ja")) return Language::Japanese;
        if (code == QLatin1String("en")) return Language::English;
    }
    return Language::English;
}

Language SystemLanguage() {
    return ChooseLanguage(QLocale::system().uiLanguages());
}

bool UseLanguage(Language language) {
    // One catalogue for the whole run, kept until the program ends.
    static QTranslator* english = nullptr;
    if (language == Language::Japanese) {
        platform::Texts::SetLookup({});
        if (english != nullptr && QCoreApplication::instance() != nullptr)
            QCoreApplication::removeTranslator(english);
        return true;
    }
    if (english == nullptr) {
        auto* candidate = new QTranslator;
        if (!candidate->load(QStringLiteral(":/i18n/vellora_en.qm"))) {
            delete candidate;
            return false;
        }
        english = candidate;
    }
    platform::Texts::SetLookup([translator = english](const char* source) {
        return translator->translate(platform::Texts::kContext, source).toStdString();
    });
    if (QCoreApplication::instance() != nullptr) QCoreApplication::installTranslator(english);
    return true;
}

}  // namespace vellora::translations
