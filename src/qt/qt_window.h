// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QEvent>
#include <QTransform>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/input.h"
#include "platform/window.h"
#include "qt/qt_picture.h"

namespace vellora::qt {

// What a window asks of the code behind it besides input (Window::SetInputHandlers). Every handler is
// optional.
struct QtWindowHandlers {
    // The canvas was resized or the window shown: draw it whole. Runs before the next paint shows it.
    std::function<void()> paint{};
    // The window system asks to close the window; returning false keeps it open.
    std::function<bool()> close{};
};

// Whether the window's key handlers see the keys meant for its focused child control first.
enum class KeyPreview {
    Off,     // a focused control takes its keys; the window sees only the keys meant for itself
    Shared,  // the window sees every key first, and the focused control sees it as well
    Taken,   // the window sees every key, and the focused control none of them
};

// What the window system the program runs on allows (X11: everything; Wayland: neither placing windows, nor
// moving the pointer, nor keeping a window on top).
platform::WindowSystemAbilities CurrentWindowSystem();

// A top-level window whose content is a persistent canvas picture: code draws into the picture and the
// paint event only shows it. Windowed, the window is exactly the canvas's size. In full screen the canvas
// is 640 x 480 and is shown scaled to the whole screen with its aspect kept, black around it; mouse positions
// are mapped back into the canvas, and child controls placed with PlaceChild are scaled with it.
class QtWindow : public QWidget, public platform::Window {
  public:
    static constexpr int kFullScreenWidth = platform::kFullScreenCanvasWidth;
    static constexpr int kFullScreenHeight = platform::kFullScreenCanvasHeight;

    QtWindow(int width, int height, bool frameless, QWidget* parent = nullptr);
    ~QtWindow() override;
    // A live top-level widget.
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;

    void SetHandlers(QtWindowHandlers handlers) { handlers_ = std::move(handlers); }
    void SetKeyPreview(KeyPreview preview) { keyPreview_ = preview; }
    // Places a child control at a canvas rectangle; it follows the canvas's scale in full screen.
    void PlaceChild(QWidget* child, const platform::Rect& canvasRect);
    // A panel that becomes part of the window at the canvas's right edge while it shows: the window grows by
    // the panel's width, and the canvas keeps its place and its coordinates. Full screen hides it. The
    // window takes the panel as its child (nullptr: none).
    void SetSidePanel(QWidget* panel);
    void ShowSidePanel(bool show);
    // The panel changed its size: the window follows it.
    void SidePanelResized() { ApplySidePanel(); }
    bool SidePanelShown() const { return sidePanel_ != nullptr && sidePanelWanted_ && !fullScreen_; }

    platform::Picture& Canvas() override { return canvas_; }
    void Show() override;
    void Hide() override;
    bool Visible() const override { return isVisible(); }
    platform::Point Position() const override;
    void Move(int x, int y) override;
    bool BeginSystemMove() override;
    void Resize(int width, int height) override;
    void CenterOnScreen() override;
    void SetStayOnTop(bool onTop) override;
    void Minimize() override;
    void SetFullScreen(bool fullScreen) override;
    bool FullScreen() const override { return fullScreen_; }
    void SetCursorShape(platform::CursorShape shape) override;
    void TakeFocus() override;
    // Positions are canvas coordinates; a key Qt names but the game does not know (KeyOf) is dropped.
    void SetInputHandlers(platform::InputHandlers handlers) override { input_ = std::move(handlers); }

    // Canvas coordinates to widget coordinates (identity when windowed).
    QTransform CanvasToWidget() const;
    // The canvas pixel under a point in widget coordinates.
    platform::Point ToCanvas(const QPointF& widgetPoint) const;
    // The application's title is what the task bar shows for the program. A window without a caption bar
    // shows no caption of its own anywhere, so the task bar's entry for it carries the application's title.
    static void SetApplicationTitle(const QString& title);
    // The full-screen window, if any: screen coordinates of the game are its canvas coordinates then.
    static QtWindow* FullScreenWindow();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class CanvasPicture final : public QtPicture {
      public:
        CanvasPicture(QtWindow& window, int width, int height) : QtPicture(width, height), window_(window) {}

      protected:
        void Changed(const QRect& area) override;

      private:
        QtWindow& window_;
    };

    void ResizeCanvas(int width, int height);
    void Relayout();
    // The window's size in window mode: the canvas, and the side panel beside it while it shows.
    QSize WindowedSize() const;
    void ApplySidePanel();
    void ShowInMode();
    bool DeliverKeyDown(QKeyEvent* event);
    void DeliverKeyUp(QKeyEvent* event);
    bool TakePreviewed(const QKeyEvent* event);

    CanvasPicture canvas_;
    QtWindowHandlers handlers_;
    platform::InputHandlers input_;
    KeyPreview keyPreview_ = KeyPreview::Off;
    struct PreviewedKey {
        const QKeyEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint64 timestamp = 0;
    };
    PreviewedKey previewed_;  // the key event last shown to the handlers on its way to a child
    bool fullScreen_ = false;
    bool needsPaint_ = true;
    QSize windowedSize_;
    QPoint windowedPosition_;
    std::vector<std::pair<QWidget*, platform::Rect>> children_;
    QWidget* sidePanel_ = nullptr;
    bool sidePanelWanted_ = false;
};

}  // namespace vellora::qt
