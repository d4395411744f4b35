// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

#include "machine/cabinet_layout.h"
#include "qt/qt_desktop.h"
#include "qt/qt_event_loop.h"
#include "qt/qt_window.h"
#include "test_support.h"

namespace vellora::qt {
namespace {

using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxIcon;
using test::TestApp;

struct DesktopTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(InstallJapaneseQtTranslation()); }

    // Calls `act` with the message box once it is open.
    void WhenBoxOpens(std::function<void(QMessageBox&)> act) {
        auto* poll = new QTimer(&TestApp());
        QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                poll->deleteLater();
                poll->stop();
                act(*box);
            }
        });
        poll->start(5);
    }

    QApplication& app = TestApp();
    QtEventLoop loop;
    QtDesktop desktop{loop};
};

TEST_F(DesktopTest, MessageBoxesShowTheirCaptionIconAndJapaneseButtonsAndReturnTheAnswer) {
    struct Case {
        BoxIcon icon;
        BoxButtons buttons;
        QMessageBox::StandardButton click;
        QMessageBox::Icon qtIcon;
        const char* buttonText;
        BoxAnswer answer;
    };
    const Case cases[] = {
        {BoxIcon::Question, BoxButtons::YesNo, QMessageBox::Yes, QMessageBox::Question, "はい",
         BoxAnswer::Yes},
        {BoxIcon::Question, BoxButtons::YesNo, QMessageBox::No, QMessageBox::Question, "いいえ",
         BoxAnswer::No},
        {BoxIcon::Exclamation, BoxButtons::Ok, QMessageBox::Ok, QMessageBox::Warning, "OK", BoxAnswer::Ok},
        {BoxIcon::None, BoxButtons::Ok, QMessageBox::Ok, QMessageBox::NoIcon, "OK", BoxAnswer::Ok},
    };
    for (const Case& c : cases) {
        QString caption, text, buttonText;
        QMessageBox::Icon icon{};
        int buttonCount = 0;
        WhenBoxOpens([&](QMessageBox& box) {
            caption = box.windowTitle();
            text = box.text();
            icon = box.icon();
            buttonCount = int(box.buttons().size());
            buttonText = box.button(c.click)->text();
            box.button(c.click)->click();
        });
        EXPECT_EQ(desktop.ShowMessageBox("メニューへ戻ります。よろしいですか？", "確認", c.icon, c.buttons),
                  c.answer);
        EXPECT_EQ(caption, QString("確認"));
        EXPECT_EQ(text, QString("メニューへ戻ります。よろしいですか？"));
        EXPECT_EQ(icon, c.qtIcon);
        EXPECT_EQ(buttonCount, c.buttons == BoxButtons::YesNo ? 2 : 1);
        EXPECT_TRUE(buttonText.contains(QString::fromUtf8(c.buttonText))) << buttonText.toStdString();
    }
}

// The keyboard repeats a held key: the repeats of the key that opened a box must not answer it.
TEST_F(DesktopTest, ABoxIgnoresTheRepeatsOfAHeldKey) {
    bool openAfterRepeats = false;
    WhenBoxOpens([&](QMessageBox& box) {
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(&box, &repeat);
        }
        openAfterRepeats = box.isVisible();
        QTest::keyClick(&box, Qt::Key_Escape);  // pressed again
    });
    EXPECT_EQ(desktop.ShowMessageBox("ゲームを終了しますか？", "確認", BoxIcon::Question, BoxButtons::YesNo),
              BoxAnswer::No);
    EXPECT_TRUE(openAfterRepeats);
}

TEST_F(DesktopTest, KeysWaitingBeforeABoxAreDiscardedAndTheIdleHandlerRestsWhileItIsOpen) {
    QtWindow window(100, 100, true);
    int keys = 0, frames = 0, ticks = 0;
    window.SetInputHandlers({.keyDown = [&](platform::Key, platform::KeyStroke) { ++keys; }});
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    loop.SetIdleHandler([&] {
        ++frames;
        return false;
    });
    auto timer = loop.CreateTimer(5, [&] { ++ticks; });
    timer->SetEnabled(true);

    // A Return already waiting would otherwise answer the box at once.
    QCoreApplication::postEvent(&window,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
    int framesWhileOpen = -1;
    WhenBoxOpens([&](QMessageBox& box) {
        frames = 0;
        ticks = 0;
        // Answered once the timer has ticked a few times under the box (or after a generous while).
        auto* wait = new QTimer(&box);
        const platform::ClockMs opened = loop.Now();
        QObject::connect(wait, &QTimer::timeout, [&, wait, opened] {
            if (ticks < 4 && loop.Now() - opened < 3000) return;
            wait->stop();
            framesWhileOpen = frames;
            box.button(QMessageBox::No)->click();
        });
        wait->start(10);
    });
    EXPECT_EQ(desktop.ShowMessageBox("?", "確認", BoxIcon::Question, BoxButtons::YesNo), BoxAnswer::No);
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(framesWhileOpen, 0);
    EXPECT_GT(ticks, 3);  // timers keep ticking under the box
    loop.SetIdleHandler({});
}

TEST_F(DesktopTest, TheApplicationTitleNamesWindowsWithoutACaptionBar) {
    QtWindow cabinet(10, 10, true);
    QtWindow menu(10, 10, false);
    menu.setWindowTitle("menu");
    desktop.SetApplicationTitle("ヴェローラ (50枚) BIG");
    EXPECT_EQ(cabinet.windowTitle(), QString("ヴェローラ (50枚) BIG"));
    EXPECT_EQ(menu.windowTitle(), QString("menu"));
    QtWindow later(10, 10, true);
    EXPECT_EQ(later.windowTitle(), QString("ヴェローラ (50枚) BIG"));
}

TEST_F(DesktopTest, CursorPositionsAreScreenPointsOrPointsOfTheFullScreenPicture) {
    desktop.SetCursorPos(123, 45);
    EXPECT_EQ(desktop.CursorPos(), (platform::Point{123, 45}));

    QtWindow window(kCabinetWidth, kCabinetHeight, true);
    window.Show();
    window.SetFullScreen(true);
    loop.WaitUntil(loop.Now() + 50);
    desktop.SetCursorPos(320, 240);
    EXPECT_EQ(desktop.CursorPos(), (platform::Point{320, 240}));
    const QPoint expected = window.mapToGlobal(window.CanvasToWidget().map(QPointF(320.5, 240.5)).toPoint());
    EXPECT_EQ(QCursor::pos(), expected);
}

}  // namespace
}  // namespace vellora::qt
