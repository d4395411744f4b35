// SPDX-License-Identifier: GPL-3.0-or-later

// The middle button pastes the X11 selection into a name field, through the name rules: a real X server
// (Xvfb) is needed, since only there does the clipboard have a selection.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QTest>

#include "menu/menu.h"
#include "test_support.h"
#include "windows/name_field.h"

namespace vellora::windows {
namespace {

TEST(NameFieldX11, TheMiddleButtonPastesTheSelectionAsTypingWould) {
    QApplication& app = test::TestApp();
    ASSERT_EQ(app.platformName(), "xcb");
    ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
    QWidget window;
    window.resize(200, 40);
    NameField field(QStringLiteral("Non"), &window);
    field.setGeometry(0, 0, 200, 22);
    field.setMaxLength(menu::kMaxNameLength);
    int pastes = 0;
    NameField::Rules rules;
    rules.paste = [&](std::string_view text) {
        ++pastes;
        return menu::NameTextFromPaste(text);
    };
    field.SetRules(std::move(rules));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QGuiApplication::clipboard()->setText(QString::fromUtf8("\tAnn\u00e9 Bob\nCarl"), QClipboard::Selection);
    QTest::mouseClick(&field, Qt::MiddleButton, Qt::NoModifier, QPoint(190, 10));  // after the text
    EXPECT_EQ(field.text().toStdString(), "NonAnn Bob");
    EXPECT_EQ(pastes, 1);
}

}  // namespace
}  // namespace vellora::windows
