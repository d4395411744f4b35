// SPDX-License-Identifier: GPL-3.0-or-later

// The cabinet window on the offscreen platform with a real cabinet behind it, driven by Qt's own mouse and
// key events: what reaches the cabinet and what the player then sees.
#include "windows/cabinet_window.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "cabinet/cabinet.h"
#include "cabinet/cabinet_pictures.h"
#include "cabinet/sprite_regions.h"
#include "machine/machine.h"
#include "platform/null_sound_output.h"
#include "qt/qt_event_loop.h"
#include "qt/qt_picture.h"
#include "test_support.h"

namespace vellora::windows {
namespace {

using platform::BoxAnswer;
using test::TestApp;

// Answers every box No and records it.
class RecordingDesktop final : public platform::Desktop {
  public:
    BoxAnswer ShowMessageBox(const std::string& text, const std::string&, platform::BoxIcon,
                             platform::BoxButtons) override {
        asked.push_back(text);
        return BoxAnswer::No;
    }
    void SetCursorPos(int, int) override {}
    platform::Point CursorPos() const override { return {}; }
    void SetApplicationTitle(const std::string&) override {}
    bool OpenWithDesktop(const std::string&) override { return true; }

    std::vector<std::string> asked;
};

struct CabinetWindowTest : ::testing::Test {
    CabinetWindowTest() {
        qt::QtPicture sheet(kSheetWidth, kSheetHeight);
        std::string error;
        pictures = CabinetPictures::Cut(factory, sheet, error);
        cabinet = std::make_unique<Cabinet>(
            machine, CabinetPlatform{loop, desktop, cabinetWindow.window(), sound, factory}, *pictures,
            cabinetWindow);
        cabinetWindow.Attach(*cabinet, {});
        cabinet->Startup();
        machine.player().registered = true;
        cabinet->StartGame();
        cabinetWindow.window().Show();
    }
    ~CabinetWindowTest() override { cabinetWindow.Detach(); }

    Qt::CursorShape Shape() { return cabinetWindow.window().cursor().shape(); }

    QApplication& app = TestApp();
    qt::QtEventLoop loop;
    RecordingDesktop desktop;
    platform::NullSoundOutput sound;
    qt::QtPictureFactory factory;
    Machine machine;
    std::unique_ptr<CabinetPictures> pictures;
    CabinetWindow cabinetWindow{"/nowhere", loop};
    std::unique_ptr<Cabinet> cabinet;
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

}  // namespace
}  // namespace vellora::windows
