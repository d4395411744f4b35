// SPDX-License-Identifier: GPL-3.0-or-later

// The program's language on the offscreen platform: chosen from the locale, English in the windows and boxes
// when chosen, and today's Japanese otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>

#include "menu/menu.h"
#include "qt/qt_desktop.h"
#include "qt/qt_event_loop.h"
#include "test_support.h"
#include "translations/translations.h"
#include "windows/cabinet_window.h"

namespace vellora::translations {
namespace {

// Checks how a language is picked from a list of locale names and from the process environment,
// then what the picked language does to texts on screen. The window tests call UseLanguage()
// before they build a window or show a box, and look texts up by their Japanese source string. The
// language set there outlives a single test, so the fixture puts Japanese back afterwards.
TEST(Language, JapaneseOnlyWhereJapaneseComesBeforeEnglish) {
    struct Case {
        QStringList uiLanguages;
        Language expected;
    };
    // The first entry that is Japanese or English decides: French is passed over in {"fr-FR",
    // "ja-JP"}, while "en-GB" ahead of "ja-JP" gives English. With neither in the list, or an
    // empty list, the result is English.
    const Case cases[] = {
        {{"ja-JP", "ja"}, Language::Japanese},
        {{"ja"}, Language::Japanese},
        {{"en-US", "en"}, Language::English},
        {{"C"}, Language::English},
        {{}, Language::English},
        {{"de-DE", "de"}, Language::English},
        {{"fr-FR", "ja-JP"}, Language::Japanese},
        {{"en-GB", "ja-JP"}, Language::English},
        {{"ja_JP"}, Language::Japanese},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseLanguage(c.uiLanguages), c.expected) << c.uiLanguages.join(',').toStdString();
}

// Run by ctest under LANGUAGE / LANG settings (tests/windows/CMakeLists.txt) with the language they must
// give.
TEST(Language, TheSystemLocaleChoosesIt) {
    // getenv gives null for an unset variable, and the assertion ends the test before a
    // std::string is built from it.
    const char* expected = std::getenv("VELLORA_EXPECTED_LANGUAGE");
    ASSERT_NE(expected, nullptr) << "run by ctest with VELLORA_EXPECTED_LANGUAGE and a locale";
    EXPECT_EQ(SystemLanguage(), std::string(expected) == "en" ? Language::English : Language::Japanese)
        << QLocale::system().uiLanguages().join(',').toStdString();
}

struct LanguageWindows : ::testing::Test {
    // Runs after a failed ASSERT too, so English cannot leak into the next test.
    ~LanguageWindows() override { UseLanguage(Language::Japanese); }

    // The caption, text and button texts of the next message box, which is then answered with its first
    // button.
    void AnswerNextBox() {
        // The box blocks its caller in a modal loop, so the answer has to come from a timer
        // started beforehand; each tick finds nothing until the box is up.
        auto* poll = new QTimer(&app);
        QObject::connect(poll, &QTimer::timeout, [this, poll] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The timer is stopped before the click so that it cannot fire again, and deleted
                // later because its own signal is still being handled.
                poll->deleteLater();
                poll->stop();
                caption = box->windowTitle();
                text = box->text();
                // Drops the mnemonic marker, so "&Yes" is recorded as "Yes".
                for (QAbstractButton* b : box->buttons()) buttons << b->text().remove(QLatin1Char('&'));
                box->buttons().front()->click();
            }
        });
        poll->start(5);
    }

    // Comes first because the application object has to exist before the loop and desktop are
    // built.
    QApplication& app = test::TestApp();
    qt::QtEventLoop loop;
    qt::QtDesktop desktop{loop};
    QString caption, text;
    QStringList buttons;
};

TEST_F(LanguageWindows, EnglishWindowsPopupMenuBoxesAndTitle) {
    ASSERT_TRUE(UseLanguage(Language::English));
    windows::CabinetWindow cabinetWindow{"/nowhere", loop};
    EXPECT_EQ(cabinetWindow.window().windowTitle(), QStringLiteral("Pachislot \"Vellora\" Ver. 2.2"));
    EXPECT_EQ(cabinetWindow.popupMenu().actions().front()->text(), QStringLiteral("Auto play (A)"));

    AnswerNextBox();
    desktop.ShowMessageBox(platform::Texts::Tr("メニューへ戻ります。よろしいですか？"),
                           platform::Texts::Tr("確認"), platform::BoxIcon::Question,
                           platform::BoxButtons::YesNo);
    EXPECT_EQ(caption, QStringLiteral("Confirm"));
    EXPECT_EQ(text, QStringLiteral("Do you want to return to the menu?"));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Yes"))) << buttons.join(',').toStdString();

    EXPECT_EQ(platform::Texts::Tr("ファイル %1 に書き込めませんでした。", {"/x/vellora.ini"}),
              "Could not write the file /x/vellora.ini.");
    // The title is handed over in Japanese and translated on the way to the window, with the
    // number 1234 carried across.
    desktop.SetApplicationTitle("ヴェローラ (1234枚) BIG");
    // The frameless cabinet window shows the application title.
    EXPECT_EQ(cabinetWindow.window().windowTitle(), QStringLiteral("Vellora (1234 coins) BIG"));
}

TEST_F(LanguageWindows, JapaneseIsTheSourceText) {
    ASSERT_TRUE(UseLanguage(Language::English));
    // Going through English first shows that switching back leaves no English text behind.
    ASSERT_TRUE(UseLanguage(Language::Japanese));
    windows::CabinetWindow cabinetWindow{"/nowhere", loop};
    EXPECT_EQ(cabinetWindow.window().windowTitle(), QString::fromUtf8(windows::kCabinetCaption));
    EXPECT_EQ(cabinetWindow.popupMenu().actions().front()->text(), QStringLiteral("自動実行 (A)"));
    EXPECT_EQ(platform::Texts::Tr(menu::kApplicationTitle), "ヴェローラ");
    desktop.SetApplicationTitle("ヴェローラ (1234枚) BIG");
    EXPECT_EQ(cabinetWindow.window().windowTitle(), QStringLiteral("ヴェローラ (1234枚) BIG"));
}

}  // namespace
}  // namespace vellora::translations
