// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <vector>

#include "machine/cabinet_layout.h"
#include "qt/qt_event_loop.h"
#include "qt/qt_keys.h"
#include "qt/qt_window.h"
#include "test_support.h"

namespace vellora::qt {
namespace {

using platform::Point;
using platform::Rect;
using platform::Rgb;
using test::TestApp;

QRgb GrabPixel(QtWindow& window, int x, int y) {
    return window.grab().toImage().pixel(x, y);
}

struct WindowTest : ::testing::Test {
    QApplication& app = TestApp();
    QtEventLoop loop;
};

TEST_F(WindowTest, TheCanvasKeepsWhatIsDrawnAndThePaintHandlerRunsWhenShownOrResized) {
    QtWindow window(100, 80, true);
    int paints = 0;
    window.SetHandlers({.paint = [&] {
        ++paints;
        window.Canvas().Fill(Rect{0, 0, 10, 10}, Rgb{255, 0, 0});
    }});
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    loop.PumpEvents();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(GrabPixel(window, 5, 5), qRgb(255, 0, 0));

    window.Canvas().Fill(Rect{50, 50, 60, 60}, Rgb{0, 0, 255});
    window.Hide();
    window.Show();
    loop.PumpEvents();
    EXPECT_EQ(GrabPixel(window, 55, 55), qRgb(0, 0, 255));  // kept while hidden
    EXPECT_EQ(paints, 2);

    window.Resize(120, 90);
    EXPECT_EQ(window.size(), QSize(120, 90));
    EXPECT_EQ(window.Canvas().Width(), 120);
    loop.PumpEvents();
    EXPECT_EQ(paints, 3);
}

TEST_F(WindowTest, FullScreenShowsTheScaledPictureAndMapsTheMouseBackIntoIt) {
    QtWindow window(kCabinetWidth, kCabinetHeight, true);
    std::vector<Point> clicks;
    window.SetInputHandlers({.mouseDown = [&](platform::MouseButton, int x, int y) {
        clicks.push_back(Point{x, y});
    }});
    QWidget child(&window);
    window.PlaceChild(&child, Rect::At(400, 100, 16, 200));
    window.Show();
    window.Move(30, 40);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    window.SetFullScreen(true);
    loop.WaitUntil(loop.Now() + 50);
    ASSERT_TRUE(window.FullScreen());
    EXPECT_EQ(window.Canvas().Width(), 640);
    EXPECT_EQ(window.Canvas().Height(), 480);
    EXPECT_EQ(window.Position(), (Point{0, 0}));
    const QSize screen = window.screen()->geometry().size();
    EXPECT_EQ(window.size(), screen);

    const QTransform t = window.CanvasToWidget();
    const double scale = std::min(screen.width() / 640.0, screen.height() / 480.0);
    EXPECT_DOUBLE_EQ(t.m11(), scale);
    window.Canvas().Fill(Rect::At(kFullScreenOrigin.x, kFullScreenOrigin.y, kCabinetWidth, kCabinetHeight),
                         Rgb{0, 255, 0});
    const QPointF cabinetCentre = t.map(QPointF(320, 240));
    EXPECT_EQ(GrabPixel(window, int(cabinetCentre.x()), int(cabinetCentre.y())), qRgb(0, 255, 0));

    QTest::mouseClick(&window, Qt::LeftButton, {}, t.map(QPointF(100.5, 200.5)).toPoint());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NEAR(clicks[0].x, 100, 1);
    EXPECT_NEAR(clicks[0].y, 200, 1);
    EXPECT_EQ(child.geometry(), t.mapRect(QRectF(400, 100, 16, 200)).toRect());

    window.SetFullScreen(false);
    loop.WaitUntil(loop.Now() + 50);
    EXPECT_FALSE(window.FullScreen());
    EXPECT_EQ(window.size(), QSize(kCabinetWidth, kCabinetHeight));
    EXPECT_EQ(window.Canvas().Width(), kCabinetWidth);
    EXPECT_EQ(window.Position(), (Point{30, 40}));
    EXPECT_EQ(child.geometry(), QRect(400, 100, 16, 200));
}

TEST(QtKeys, QtsKeysTranslateToTheGamesKeysAndTheRestAreDropped) {
    using platform::Key;
    const std::vector<std::pair<int, std::optional<Key>>> cases = {
        {Qt::Key_A, Key::A},           {Qt::Key_Z, Key::Z},           {Qt::Key_0, Key::Digit0},
        {Qt::Key_9, Key::Digit9},      {Qt::Key_F1, Key::F1},         {Qt::Key_F12, Key::F12},
        {Qt::Key_Return, Key::Return}, {Qt::Key_Enter, Key::Return},  {Qt::Key_Escape, Key::Escape},
        {Qt::Key_Space, Key::Space},   {Qt::Key_Delete, Key::Delete}, {Qt::Key_Down, Key::Down},
        {Qt::Key_F13, std::nullopt},   {Qt::Key_Shift, std::nullopt}, {Qt::Key_Control, std::nullopt},
        {Qt::Key_Alt, std::nullopt},   {Qt::Key_Exclam, std::nullopt}};
    for (const auto& [qtKey, key] : cases) EXPECT_EQ(KeyOf(qtKey), key) << qtKey;
}

TEST_F(WindowTest, KeyPreviewShowsKeysToTheWindowBeforeItsControls) {
    QtWindow window(200, 100, true);
    QLineEdit edit(&window);
    std::vector<platform::Key> keys;
    window.SetInputHandlers(
        {.keyDown = [&](platform::Key key, platform::KeyStroke) { keys.push_back(key); }});
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit.setFocus();

    window.SetKeyPreview(KeyPreview::Shared);
    QTest::keyClick(&edit, Qt::Key_B);
    EXPECT_EQ(keys, std::vector<platform::Key>{platform::Key::B});
    EXPECT_EQ(edit.text(), "b");

    window.SetKeyPreview(KeyPreview::Taken);
    QTest::keyClick(&edit, Qt::Key_N);
    EXPECT_EQ(keys, (std::vector<platform::Key>{platform::Key::B, platform::Key::N}));
    EXPECT_EQ(edit.text(), "b");

    window.SetKeyPreview(KeyPreview::Off);
    QTest::keyClick(&edit, Qt::Key_M);
    EXPECT_EQ(keys.size(), 2u);  // the control took it
    EXPECT_EQ(edit.text(), "bm");
}

TEST_F(WindowTest, StayOnTopKeepsTheWindowShownAndCursorsAreQtsHands) {
    QtWindow window(50, 50, true);
    window.Show();
    QWindow* const native = window.windowHandle();
    const WId id = window.winId();
    window.SetStayOnTop(true);
    EXPECT_TRUE(window.Visible());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(native->flags().testFlag(Qt::WindowStaysOnTopHint));
    window.SetStayOnTop(false);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(native->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.Visible());
    // Neither the flag nor full screen and back made a new native window.
    window.SetFullScreen(true);
    window.SetStayOnTop(true);
    window.SetFullScreen(false);
    EXPECT_EQ(window.windowHandle(), native);
    EXPECT_EQ(window.winId(), id);

    const std::pair<platform::CursorShape, Qt::CursorShape> shapes[] = {
        {platform::CursorShape::PointingHand, Qt::PointingHandCursor},
        {platform::CursorShape::OpenHand, Qt::OpenHandCursor},
        {platform::CursorShape::ClosedHand, Qt::ClosedHandCursor},
        {platform::CursorShape::Arrow, Qt::ArrowCursor}};
    for (const auto& [shape, qtShape] : shapes) {
        window.SetCursorShape(shape);
        EXPECT_EQ(window.cursor().shape(), qtShape);
    }
    window.Minimize();
    EXPECT_TRUE(window.isMinimized());
    window.Show();
    EXPECT_FALSE(window.isMinimized());

    // Leaving full screen while hidden: the next show is windowed.
    window.SetFullScreen(true);
    window.Hide();
    window.SetFullScreen(false);
    window.Show();
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_EQ(window.size(), QSize(50, 50));
}

TEST_F(WindowTest, ASidePanelWidensTheWindowBesideTheCanvasAndFullScreenHidesIt) {
    QtWindow window(60, 40, true);
    QWidget panel;
    panel.setFixedSize(30, 40);
    window.SetSidePanel(&panel);
    window.Show();
    EXPECT_FALSE(panel.isVisible());
    window.ShowSidePanel(true);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(window.size(), QSize(90, 40));
    EXPECT_EQ(panel.geometry(), QRect(60, 0, 30, 40));
    EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus);
    // The canvas keeps its size and coordinates: a press on it maps to the same point.
    EXPECT_EQ(window.Canvas().Width(), 60);
    EXPECT_EQ(window.ToCanvas(QPointF(10, 10)), (platform::Point{10, 10}));

    window.SetFullScreen(true);
    EXPECT_FALSE(panel.isVisible());
    window.SetFullScreen(false);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(window.size(), QSize(90, 40));
    window.Resize(60, 40);  // the canvas resized in window mode keeps the panel beside it
    EXPECT_EQ(window.size(), QSize(90, 40));
    window.ShowSidePanel(false);
    EXPECT_EQ(window.size(), QSize(60, 40));
    window.SetSidePanel(nullptr);
}

}  // namespace
}  // namespace vellora::qt
