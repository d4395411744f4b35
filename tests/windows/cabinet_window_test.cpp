// SPDX-License-Identifier: GPL-3.0-or-later

// The cabinet window on the offscreen platform with a real cabinet behind it, driven by Qt's own mouse and
// key events: what reaches the cabinet and what the player then sees.
#include "windows/cabinet_window.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "cabinet/cabinet.h"
#include "cabinet/cabinet_pictures.h"
#include "cabinet/sprite_regions.h"
#include "machine/machine.h"
#include "qt/qt_event_loop.h"
#include "qt/qt_picture.h"
#include "recording_sound_output.h"
#include "scripted_desktop.h"
#include "test_support.h"
#include "windows/data_counter_panel.h"

namespace vellora::windows {
namespace {

using test::TestApp;

struct CabinetWindowTest : ::testing::Test {
    CabinetWindowTest() {
        qt::QtPicture sheet(kSheetWidth, kSheetHeight);
        std::string error;
        pictures = CabinetPictures::Cut(factory, sheet, error);
        cabinet = std::make_unique<Cabinet>(
            machine, CabinetPlatform{loop, desktop, cabinetWindow.window(), sound, factory}, *pictures,
            cabinetWindow);
        cabinetWindow.Attach(*cabinet,
                             {.showMenu = {}, .hideMenu = {}, .returnToMenu = [this] { ++returnedToMenu; }});
        cabinet->Startup();
        machine.player().registered = true;
        cabinet->StartGame();
        cabinetWindow.window().Show();
    }
    ~CabinetWindowTest() override { cabinetWindow.Detach(); }

    Qt::CursorShape Shape() { return cabinetWindow.window().cursor().shape(); }

    QApplication& app = TestApp();
    qt::QtEventLoop loop;
    test::ScriptedDesktop desktop;
    RecordingSoundOutput sound;
    qt::QtPictureFactory factory;
    Machine machine;
    std::unique_ptr<CabinetPictures> pictures;
    CabinetWindow cabinetWindow{"/nowhere", loop};
    std::unique_ptr<Cabinet> cabinet;
    int returnedToMenu = 0;
};

TEST_F(CabinetWindowTest, HoveringWithoutAButtonShowsTheCursorOfWhatIsUnderThePointer) {
    qt::QtWindow& w = cabinetWindow.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseMove(&w, QPoint(30, 310));  // the lever
    EXPECT_EQ(Shape(), Qt::OpenHandCursor);
    QTest::mouseMove(&w, QPoint(160, 310));  // the middle stop button
    EXPECT_EQ(Shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&w, QPoint(150, 20));  // bare cabinet
    EXPECT_EQ(Shape(), Qt::ArrowCursor);
}

TEST_F(CabinetWindowTest, AHeldEscOpensOneBox) {
    qt::QtWindow& w = cabinetWindow.window();
    auto send = [&w](bool repeat) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(&w, &press);
    };
    send(false);
    ASSERT_EQ(desktop.asked.size(), 1u);
    for (int i = 0; i < 5; ++i) send(true);
    EXPECT_EQ(desktop.asked.size(), 1u);
    send(false);  // pressed again
    EXPECT_EQ(desktop.asked.size(), 2u);

    // An X server without detectable auto-repeat sends a held key as release and press pairs with one time
    // stamp, not always marked as repeats.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        release.setTimestamp(5000 + 40 * i);
        QApplication::sendEvent(&w, &release);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        press.setTimestamp(5000 + 40 * i);
        QApplication::sendEvent(&w, &press);
    }
    EXPECT_EQ(desktop.asked.size(), 2u);
}

// The cabinet takes the Qt window's input itself: a key reaches its key table, and the right button's
// release, after the cabinet saw it, opens the popup menu.
TEST_F(CabinetWindowTest, KeysAndTheRightButtonReachTheCabinetThroughItsWindow) {
    qt::QtWindow& w = cabinetWindow.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_TRUE(machine.state.autoPlay);
    QTest::keyClick(&w, Qt::Key_A, Qt::ShiftModifier);  // letters whatever the shift state
    EXPECT_FALSE(machine.state.autoPlay);
    QTest::keyClick(&w, Qt::Key_Shift);  // a key the game does not know changes nothing
    EXPECT_FALSE(machine.state.autoPlay);

    bool popupShown = false;
    QTimer::singleShot(0, &cabinetWindow.popupMenu(), [&] {
        popupShown = cabinetWindow.popupMenu().isVisible();
        cabinetWindow.popupMenu().close();
    });
    QTest::mouseClick(&w, Qt::RightButton, Qt::NoModifier, QPoint(150, 20));
    EXPECT_TRUE(popupShown);
}

// The popup menu opened with the right button, and one of its entries clicked.
struct PopupMenuTest : CabinetWindowTest {
    QAction* Entry(MenuItem item) { return cabinetWindow.popupMenu().actions().at(static_cast<int>(item)); }
    void Choose(QAction* action) {
        QMenu& popup = cabinetWindow.popupMenu();
        bool shown = false;
        QTimer::singleShot(0, &popup, [&] {
            shown = popup.isVisible();
            QTest::mouseClick(&popup, Qt::LeftButton, Qt::NoModifier, popup.actionGeometry(action).center());
            if (popup.isVisible()) popup.close();  // an entry that does not close the menu fails below
        });
        QTest::mouseClick(&cabinetWindow.window(), Qt::RightButton, Qt::NoModifier, QPoint(150, 20));
        EXPECT_TRUE(shown);
        EXPECT_FALSE(popup.isVisible());
    }
    void Choose(MenuItem item) { Choose(Entry(item)); }
    int Clicks() const { return sound.Plays(platform::SoundSlot::WindowClick); }
};

// Each entry names its key and does what the key does; a check mark follows the setting.
TEST_F(PopupMenuTest, EachEntryDoesWhatItSays) {
    qt::QtWindow& w = cabinetWindow.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    test::TempDir dir{"vellora-popup"};
    QSettings prefs(QString::fromStdString((dir.path() / "prefs.ini").string()), QSettings::IniFormat);
    DataCounterPanel counter(prefs, w);
    cabinetWindow.SetDataCounter(&counter);
    const PlayerRecord& p = machine.player();
    ASSERT_TRUE(p.sound);

    struct Toggle {
        MenuItem item;
        const char* key;
        std::function<bool()> on;
        int clicks;  // the window click played for each use (sound on)
    };
    const Toggle toggles[] = {
        {MenuItem::AutoPlay, "(A)", [&] { return machine.state.autoPlay; }, 1},
        {MenuItem::Assist, "(S)", [&] { return p.assist; }, 1},
        {MenuItem::StayOnTop, "(G)", [&] { return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }, 1},
        {MenuItem::DataCounter, "(C)", [&] { return counter.IsOpen(); }, 1},
        {MenuItem::FullScreen, "(F)", [&] { return w.FullScreen() && w.size() != QSize(485, 467); }, 1},
    };
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.key);
        QAction* entry = Entry(t.item);
        EXPECT_TRUE(entry->text().endsWith(QString::fromLatin1(t.key)));
        EXPECT_TRUE(entry->isCheckable());
        for (int use = 0; use < 2; ++use) {
            const bool before = t.on();
            const int clicks = Clicks();
            Choose(t.item);
            EXPECT_NE(t.on(), before);
            EXPECT_EQ(entry->isChecked(), t.on());
            EXPECT_EQ(Clicks() - clicks, t.clicks);
        }
    }
    // Full screen leaves out what only a window does; back in a window they return.
    Choose(MenuItem::FullScreen);
    for (MenuItem item : {MenuItem::StayOnTop, MenuItem::Minimize, MenuItem::Help})
        EXPECT_FALSE(Entry(item)->isEnabled()) << static_cast<int>(item);
    Choose(MenuItem::FullScreen);
    ASSERT_EQ(w.size(), QSize(485, 467));
    for (MenuItem item : {MenuItem::StayOnTop, MenuItem::Minimize, MenuItem::Help})
        EXPECT_TRUE(Entry(item)->isEnabled()) << static_cast<int>(item);

    // A stay-on-top value from an edited settings file is left alone, and so is the check mark.
    machine.player().style = 2;
    Choose(MenuItem::StayOnTop);
    EXPECT_FALSE(Entry(MenuItem::StayOnTop)->isChecked());
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    machine.player().style = 0;

    // Sound switches every sound off and back on, without a click of its own.
    EXPECT_TRUE(Entry(MenuItem::Sound)->text().endsWith(QLatin1String("(D)")));
    Choose(MenuItem::Sound);
    EXPECT_FALSE(p.sound);
    EXPECT_FALSE(Entry(MenuItem::Sound)->isChecked());
    EXPECT_EQ(sound.calls.back(), SoundCall{SoundCall::Kind::StopAll});
    Choose(MenuItem::Sound);
    EXPECT_TRUE(p.sound);
    EXPECT_TRUE(Entry(MenuItem::Sound)->isChecked());

    // Help opens the help page beside the program.
    EXPECT_TRUE(Entry(MenuItem::Help)->text().endsWith(QLatin1String("(F1)")));
    Choose(MenuItem::Help);
    EXPECT_EQ(desktop.opened, std::vector<std::string>{"/nowhere/help/help.html"});

    EXPECT_TRUE(Entry(MenuItem::Minimize)->text().endsWith(QLatin1String("(H)")));
    Choose(MenuItem::Minimize);
    EXPECT_TRUE(w.isMinimized());
    w.Show();

    // The end command asks first: No keeps the visit, Yes leaves for the menu.
    EXPECT_TRUE(Entry(MenuItem::EndVisit)->text().endsWith(QLatin1String("(ESC)")));
    Choose(MenuItem::EndVisit);
    EXPECT_EQ(desktop.asked, std::vector<std::string>{"メニューへ戻ります。よろしいですか？"});
    EXPECT_TRUE(cabinet->VisitOpen());
    desktop.answers = {platform::BoxAnswer::Yes};
    Choose(MenuItem::EndVisit);
    EXPECT_FALSE(cabinet->VisitOpen());
    EXPECT_EQ(returnedToMenu, 1);
    cabinetWindow.SetDataCounter(nullptr);
}

// The key legend under the commands only informs: its "start" line pulls no lever.
TEST_F(PopupMenuTest, TheKeyLegendDoesNothing) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cabinetWindow.window()));
    const QList<QAction*> entries = cabinetWindow.popupMenu().actions();
    const int coins = machine.player().coins;
    const auto calls = sound.calls;
    for (int i = static_cast<int>(MenuItem::EndVisit) + 2; i < entries.size(); ++i) Choose(entries.at(i));
    EXPECT_EQ(machine.player().coins, coins);
    EXPECT_FALSE(machine.state.gameRunning);
    EXPECT_EQ(sound.calls, calls);
    EXPECT_TRUE(desktop.asked.empty());
}

// The two scroll bars set the frame wait and the reel speed by the arrows and the page, keep their place on
// the cabinet in full screen, and take no input while disabled. The program's own moves are not the player's.
TEST_F(CabinetWindowTest, TheScrollBarsSetSpeedAndDot) {
    qt::QtWindow& w = cabinetWindow.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QScrollBar& speed = cabinetWindow.scrollBar(ScrollBarId::Speed);
    QScrollBar& dot = cabinetWindow.scrollBar(ScrollBarId::Dot);
    PlayerRecord& p = machine.player();
    ASSERT_EQ(speed.value(), p.speed);
    ASSERT_EQ(dot.value(), p.dot);
    const int speedAtStart = p.speed;
    const int dotAtStart = p.dot;
    const QPoint rightArrow(speed.width() - 5, speed.height() / 2);
    const QPoint leftArrow(5, speed.height() / 2);

    QTest::mouseClick(&speed, Qt::LeftButton, Qt::NoModifier, rightArrow);
    EXPECT_EQ(p.speed, speedAtStart + 1);
    QTest::mouseClick(&dot, Qt::LeftButton, Qt::NoModifier, leftArrow);
    EXPECT_EQ(p.dot, dotAtStart - 1);
    // A click on the track beyond the thumb moves by a page: 10 for the frame wait, 1 for the reel speed.
    QTest::mouseClick(&speed, Qt::LeftButton, Qt::NoModifier, QPoint(speed.width() - 22, speed.height() / 2));
    EXPECT_EQ(p.speed, speedAtStart + 11);
    // The bars stop at their ends: the reel speed runs from 1 to 10.
    for (int i = 0; i < 12; ++i) QTest::mouseClick(&dot, Qt::LeftButton, Qt::NoModifier, rightArrow);
    EXPECT_EQ(p.dot, 10);

    // Full screen scales the cabinet; the bars stay on the same spot of it and still work.
    const QRect windowed = speed.geometry();
    const QRectF inCanvas = w.CanvasToWidget().inverted().mapRect(QRectF(windowed));
    cabinet->RunMenuCommand(MenuItem::FullScreen);
    ASSERT_TRUE(w.FullScreen());
    const QRectF onScreen = w.CanvasToWidget().inverted().mapRect(QRectF(speed.geometry()));
    EXPECT_NEAR(onScreen.left() - inCanvas.left(), 78, 1);
    EXPECT_NEAR(onScreen.top() - inCanvas.top(), 6, 1);
    QTest::mouseClick(&speed, Qt::LeftButton, Qt::NoModifier, QPoint(speed.width() - 5, speed.height() / 2));
    EXPECT_EQ(p.speed, speedAtStart + 12);
    cabinet->RunMenuCommand(MenuItem::FullScreen);
    EXPECT_EQ(speed.geometry(), windowed);

    // The program setting a bar is not the player moving it.
    cabinetWindow.SetScrollBarPosition(ScrollBarId::Speed, 50);
    EXPECT_EQ(speed.value(), 50);
    EXPECT_EQ(p.speed, speedAtStart + 12);

    cabinetWindow.SetScrollBarsEnabled(false);
    QTest::mouseClick(&dot, Qt::LeftButton, Qt::NoModifier, leftArrow);
    EXPECT_EQ(p.dot, 10);
}

}  // namespace
}  // namespace vellora::windows
