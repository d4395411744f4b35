// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/qt_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "qt/qt_keys.h"

namespace vellora::qt {

namespace {

std::vector<QtWindow*>& AllWindows() {
    static std::vector<QtWindow*> windows;
    return windows;
}

QString& ApplicationTitle() {
    static QString title;
    return title;
}

platform::MouseButton ToButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::RightButton:
            return platform::MouseButton::Right;
        case Qt::MiddleButton:
            return platform::MouseButton::Middle;
        default:
            return platform::MouseButton::Left;
    }
}

Qt::CursorShape ToQtCursor(platform::CursorShape shape) {
    switch (shape) {
        case platform::CursorShape::PointingHand:
            return Qt::PointingHandCursor;
        case platform::CursorShape::OpenHand:
            return Qt::OpenHandCursor;
        case platform::CursorShape::ClosedHand:
            return Qt::ClosedHandCursor;
        case platform::CursorShape::Arrow:
            break;
    }
    return Qt::ArrowCursor;
}

}  // namespace

platform::WindowSystemAbilities CurrentWindowSystem() {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return {false, false, false};
    return {};
}

void QtWindow::CanvasPicture::Changed(const QRect& area) {
    window_.update(window_.CanvasToWidget().mapRect(QRectF(area)).toAlignedRect());
}

QtWindow::QtWindow(int width, int height, bool frameless, QWidget* parent)
    : QWidget(parent, Qt::Window), canvas_(*this, width, height), windowedSize_(width, height) {
    setWindowFlag(Qt::FramelessWindowHint, frameless);
    if (frameless && !ApplicationTitle().isEmpty()) setWindowTitle(ApplicationTitle());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(width, height);
    AllWindows().push_back(this);
    qApp->installEventFilter(this);
}

QtWindow::~QtWindow() {
    if (sidePanel_ != nullptr) sidePanel_->setParent(nullptr);  // the panel belongs to whoever made it
    if (qApp != nullptr) qApp->removeEventFilter(this);
    auto& all = AllWindows();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void QtWindow::SetApplicationTitle(const QString& title) {
    ApplicationTitle() = title;
    for (QtWindow* window : AllWindows())
        if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) window->setWindowTitle(title);
}

QtWindow* QtWindow::FullScreenWindow() {
    for (QtWindow* window : AllWindows())
        if (window->fullScreen_ && window->isVisible()) return window;
    return nullptr;
}

QTransform QtWindow::CanvasToWidget() const {
    if (!fullScreen_) return {};
    const double scale = std::min(double(width()) / kFullScreenWidth, double(height()) / kFullScreenHeight);
    const double dx = (width() - kFullScreenWidth * scale) / 2,
                 dy = (height() - kFullScreenHeight * scale) / 2;
    return QTransform(scale, 0, 0, scale, dx, dy);
}

platform::Point QtWindow::ToCanvas(const QPointF& widgetPoint) const {
    const QPointF p = CanvasToWidget().inverted().map(widgetPoint);
    return {int(std::floor(p.x())), int(std::floor(p.y()))};
}

void QtWindow::PlaceChild(QWidget* child, const platform::Rect& canvasRect) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.first == child; });
    if (it == children_.end())
        children_.emplace_back(child, canvasRect);
    else
        it->second = canvasRect;
    Relayout();
}

void QtWindow::Relayout() {
    const QTransform t = CanvasToWidget();
    for (auto& [child, rect] : children_)
        child->setGeometry(t.mapRect(QRectF(rect.left, rect.top, rect.width(), rect.height())).toRect());
}

QSize QtWindow::WindowedSize() const {
    if (sidePanel_ == nullptr || !sidePanelWanted_) return windowedSize_;
    return {windowedSize_.width() + sidePanel_->width(),
            std::max(windowedSize_.height(), sidePanel_->height())};
}

void QtWindow::SetSidePanel(QWidget* panel) {
    // A panel given back belongs to whoever made it again: the window no longer deletes it with itself.
    if (sidePanel_ != nullptr && sidePanel_ != panel) sidePanel_->setParent(nullptr);
    sidePanel_ = panel;
    sidePanelWanted_ = false;
    if (sidePanel_ != nullptr) {
        sidePanel_->setParent(this);
        sidePanel_->setFocusPolicy(Qt::NoFocus);  // the keys stay with the window
    }
    ApplySidePanel();
}

void QtWindow::ShowSidePanel(bool show) {
    if (sidePanel_ == nullptr || show == sidePanelWanted_) return;
    sidePanelWanted_ = show;
    ApplySidePanel();
}

void QtWindow::ApplySidePanel() {
    if (sidePanel_ != nullptr) {
        sidePanel_->move(windowedSize_.width(), 0);
        sidePanel_->setVisible(SidePanelShown());
    }
    if (!fullScreen_) setFixedSize(WindowedSize());
}

void QtWindow::ResizeCanvas(int width, int height) {
    if (canvas_.Width() == width && canvas_.Height() == height) return;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, canvas_.image());
    painter.end();
    canvas_.SetImage(std::move(image));
    needsPaint_ = true;
    update();
}

void QtWindow::ShowInMode() {
    if (!fullScreen_) {
        // Shown means on the screen: a minimised window comes back too.
        if (windowState() & (Qt::WindowMinimized | Qt::WindowFullScreen)) setWindowState(Qt::WindowNoState);
        show();
        return;
    }
    showFullScreen();
    // Without a window manager that honours the full-screen state, cover the screen ourselves.
    if (const QScreen* s = screen(); s != nullptr && geometry() != s->geometry()) setGeometry(s->geometry());
}

void QtWindow::Show() {
    if (!isVisible()) needsPaint_ = true;
    ShowInMode();
}

void QtWindow::Hide() {
    hide();
}

platform::Point QtWindow::Position() const {
    if (fullScreen_) return {0, 0};
    return {geometry().x(), geometry().y()};
}

void QtWindow::Move(int x, int y) {
    // Where the window system places windows itself, asking would only be ignored.
    if (fullScreen_ || !CurrentWindowSystem().placeWindows) return;
    // move() places the frame; the game speaks of the client area.
    move(x - (geometry().x() - frameGeometry().x()), y - (geometry().y() - frameGeometry().y()));
}

bool QtWindow::BeginSystemMove() {
    // Where the program can place its windows, it moves them itself, as it always did.
    if (fullScreen_ || CurrentWindowSystem().placeWindows) return false;
    QWindow* handle = windowHandle();
    return handle != nullptr && handle->startSystemMove();
}

void QtWindow::Resize(int width, int height) {
    if (fullScreen_) {
        ResizeCanvas(width, height);
        return;
    }
    windowedSize_ = QSize(width, height);
    ApplySidePanel();
    ResizeCanvas(width, height);
}

void QtWindow::CenterOnScreen() {
    if (fullScreen_ || !CurrentWindowSystem().placeWindows) return;
    const QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (s == nullptr) return;
    const QRect area = s->geometry();
    Move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void QtWindow::SetStayOnTop(bool onTop) {
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop || !CurrentWindowSystem().stayOnTop) return;
    // setWindowFlag would destroy a shown window and make a new one; the widget's record of its flags and
    // the live window's flags are changed in place instead.
    overrideWindowFlags(windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop));
    if (QWindow* handle = windowHandle()) handle->setFlags(windowFlags());
}

void QtWindow::Minimize() {
    showMinimized();
}

void QtWindow::SetFullScreen(bool fullScreen) {
    if (fullScreen == fullScreen_) return;
    if (fullScreen) {
        windowedPosition_ = pos();  // windowedSize_ is the canvas's size in window mode already
        fullScreen_ = true;
        ApplySidePanel();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        ResizeCanvas(kFullScreenWidth, kFullScreenHeight);
        if (isVisible()) ShowInMode();
    } else {
        fullScreen_ = false;
        if (isVisible())
            showNormal();
        else
            setWindowState(Qt::WindowNoState);  // a later show must not bring the full screen back
        ApplySidePanel();
        if (CurrentWindowSystem().placeWindows) move(windowedPosition_);
        ResizeCanvas(windowedSize_.width(), windowedSize_.height());
    }
    Relayout();
    update();
}

void QtWindow::SetCursorShape(platform::CursorShape shape) {
    // Called at every mouse move: the window system is told only of a change.
    const Qt::CursorShape qtShape = ToQtCursor(shape);
    if (testAttribute(Qt::WA_SetCursor) && cursor().shape() == qtShape) return;
    setCursor(qtShape);
}

void QtWindow::TakeFocus() {
    raise();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void QtWindow::paintEvent(QPaintEvent* event) {
    if (needsPaint_) {
        needsPaint_ = false;
        if (handlers_.paint) handlers_.paint();
    }
    QPainter painter(this);
    if (!fullScreen_) {
        const QRect shown = event->rect() & canvas_.image().rect();
        if (shown != event->rect()) painter.fillRect(event->rect(), Qt::black);  // beside a shorter canvas
        painter.drawImage(shown.topLeft(), canvas_.image(), shown);
        return;
    }
    painter.fillRect(rect(), Qt::black);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(CanvasToWidget());
    painter.drawImage(0, 0, canvas_.image());
}

void QtWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (fullScreen_) Relayout();
}

bool QtWindow::DeliverKeyDown(QKeyEvent* event) {
    if (!input_.keyDown) return false;
    if (const std::optional<platform::Key> key = KeyOf(event->key())) {
        const auto keyDown = input_.keyDown;  // the handler may replace the handlers
        keyDown(*key, IsKeyRepeat(*event) ? platform::KeyStroke::Repeat : platform::KeyStroke::Press);
    }
    return keyPreview_ == KeyPreview::Taken;
}

bool QtWindow::TakePreviewed(const QKeyEvent* event) {
    // A key that a focused child passed on to its parent has already been shown to the window's handlers.
    // The same event object comes back up; it is recognised by its identity, type, key and time stamp, so a
    // focus change while the handler ran (a control hidden, the window focused) cannot deliver it twice.
    const bool same = previewed_.event == event && previewed_.type == event->type() &&
                      previewed_.key == event->key() && previewed_.timestamp == event->timestamp();
    previewed_ = {};
    return same;
}

void QtWindow::DeliverKeyUp(QKeyEvent* event) {
    if (!input_.keyUp || event->isAutoRepeat()) return;
    if (const std::optional<platform::Key> key = KeyOf(event->key())) {
        const auto keyUp = input_.keyUp;
        keyUp(*key);
    }
}

void QtWindow::keyPressEvent(QKeyEvent* event) {
    if (!TakePreviewed(event)) DeliverKeyDown(event);
}

void QtWindow::keyReleaseEvent(QKeyEvent* event) {
    if (!TakePreviewed(event)) DeliverKeyUp(event);
}

void QtWindow::mousePressEvent(QMouseEvent* event) {
    if (!input_.mouseDown) return;
    const platform::Point at = ToCanvas(event->position());
    const auto mouseDown = input_.mouseDown;
    mouseDown(ToButton(event->button()), at.x, at.y);
}

void QtWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press like any other.
    mousePressEvent(event);
}

void QtWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (!input_.mouseUp) return;
    const platform::Point at = ToCanvas(event->position());
    const auto mouseUp = input_.mouseUp;
    mouseUp(ToButton(event->button()), at.x, at.y);
}

void QtWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!input_.mouseMove) return;
    const platform::Point at = ToCanvas(event->position());
    const auto mouseMove = input_.mouseMove;
    mouseMove(at.x, at.y);
}

void QtWindow::closeEvent(QCloseEvent* event) {
    if (handlers_.close && !handlers_.close())
        event->ignore();
    else
        event->accept();
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
    // Key preview: keys for a child control reach the window's handler first.
    const bool press = event->type() == QEvent::KeyPress, release = event->type() == QEvent::KeyRelease;
    // Every release the application sees, wherever it goes, tells repeats from presses (IsKeyRepeat).
    if (release) NoteKeyRelease(*static_cast<QKeyEvent*>(event));
    if (keyPreview_ == KeyPreview::Off || !(press || release) || watched == this ||
        !watched->isWidgetType() || watched != focusWidget() || !isAncestorOf(static_cast<QWidget*>(watched)))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    previewed_ = {key, key->type(), key->key(), key->timestamp()};
    if (release) {
        DeliverKeyUp(key);
        return false;
    }
    return DeliverKeyDown(key);
}

}  // namespace vellora::qt
