// SPDX-License-Identifier: GPL-3.0-or-later

// Full screen on a real X server (Xvfb, 1280 x 720, no window manager): the window must cover the screen
// and show the 640 x 480 picture scaled by 1.5 between black bars, with the cursor mapped into it.
#include <gtest/gtest.h>

#include <QCursor>
#include <QScreen>
#include <functional>

#include "machine/cabinet_layout.h"
#include "qt/qt_desktop.h"
#include "qt/qt_event_loop.h"
#include "qt/qt_window.h"
#include "test_support.h"

namespace vellora::qt {
namespace {

using test::TestApp;

// Serves events until `done` holds or `capMs` passed, whichever comes first; whether `done` held. The cap is
// generous: a window manager-less X server on a loaded machine may take long to apply a change.
bool WaitFor(QtEventLoop& loop, const std::function<bool()>& done, platform::ClockMs capMs = 8000) {
    for (const platform::ClockMs start = loop.Now(); !done();) {
        if (loop.Now() - start >= capMs) return done();
        loop.WaitUntil(loop.Now() + 20);
    }
    return true;
}

TEST(X11FullScreen, CoversTheScreenWithThePictureScaledBetweenBars) {
    QApplication& app = TestApp();
    ASSERT_EQ(app.platformName(), "xcb");
    QtEventLoop loop;
    QtDesktop desktop(loop);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->geometry(), QRect(0, 0, 1280, 720));

    QtWindow window(kCabinetWidth, kCabinetHeight, true);
    window.Show();
    window.Move(100, 50);
    WaitFor(loop, [&] { return window.Position() == platform::Point{100, 50}; });
    ASSERT_EQ(window.Position(), (platform::Point{100, 50}));

    window.SetFullScreen(true);
    window.SetStayOnTop(true);
    window.Canvas().Fill(platform::Rect{0, 0, kFullScreenWidth, kFullScreenHeight}, platform::Rgb{0, 0, 0});
    window.Canvas().Fill(
        platform::Rect::At(kFullScreenOrigin.x, kFullScreenOrigin.y, kCabinetWidth, kCabinetHeight),
        platform::Rgb{0, 200, 0});
    ASSERT_TRUE(WaitFor(loop, [&] { return window.geometry() == screen->geometry(); }))
        << "never covered the screen";
    QImage shot;
    WaitFor(loop, [&] {  // until the picture has reached the screen
        shot = screen->grabWindow(0).toImage();
        return shot.pixel(100, 360) == qRgb(0, 0, 0) && shot.pixel(1200, 360) == qRgb(0, 0, 0) &&
               shot.pixel(640, 360) == qRgb(0, 200, 0) &&
               shot.pixel(160 + 78 * 3 / 2 + 3, 12) == qRgb(0, 200, 0);
    });
    EXPECT_EQ(shot.pixel(100, 360), qRgb(0, 0, 0));                    // left bar
    EXPECT_EQ(shot.pixel(1200, 360), qRgb(0, 0, 0));                   // right bar
    EXPECT_EQ(shot.pixel(640, 360), qRgb(0, 200, 0));                  // the cabinet's middle
    EXPECT_EQ(shot.pixel(160 + 78 * 3 / 2 + 3, 12), qRgb(0, 200, 0));  // near its top-left corner

    desktop.SetCursorPos(320, 240);
    WaitFor(loop, [&] { return desktop.CursorPos() == platform::Point{320, 240}; });
    EXPECT_EQ(desktop.CursorPos(), (platform::Point{320, 240}));
    EXPECT_NEAR(QCursor::pos().x(), 160 + 320 * 1.5, 1.5);
    EXPECT_NEAR(QCursor::pos().y(), 240 * 1.5, 1.5);

    window.SetFullScreen(false);
    window.SetStayOnTop(false);
    WaitFor(loop, [&] {
        return window.size() == QSize(kCabinetWidth, kCabinetHeight) &&
               window.Position() == platform::Point{100, 50};
    });
    EXPECT_EQ(window.size(), QSize(kCabinetWidth, kCabinetHeight));
    EXPECT_EQ(window.Position(), (platform::Point{100, 50}));
}

}  // namespace
}  // namespace vellora::qt
