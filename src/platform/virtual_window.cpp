// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/virtual_window.h"

#include <utility>

namespace vellora::platform {

// Stands in for a real window without a display: injected input is posted to the loop's queue and
// reaches the installed handlers only when the loop serves it. The Inject methods wrap their
// arguments in a closure and hand it to Deliver, which guards the call against the window's
// destruction. The canvas is chosen here once, a NullPicture for the Null kind and a MemoryPicture
// otherwise.
VirtualWindow::VirtualWindow(VirtualEventLoop& loop, PictureKind canvasKind, int canvasWidth,
                             int canvasHeight)
    : loop_(loop), width_(canvasWidth), height_(canvasHeight) {
    if (canvasKind == PictureKind::Null)
        canvas_ = std::make_unique<NullPicture>(canvasWidth, canvasHeight);
    else
        canvas_ = std::make_unique<MemoryPicture>(canvasWidth, canvasHeight);
}

// Queued events hold their own share of the flag, so they can still read it, now false, after the
// window is gone.
VirtualWindow::~VirtualWindow() {
    *alive_ = false;
}

void VirtualWindow::CenterOnScreen() {
    // A 640 x 480 client size lands at (192, 144); one wider than the screen goes negative, so
    // 1104 gives x = -40.
    position_ = Point{(kScreenWidth - width_) / 2, (kScreenHeight - height_) / 2};
}

void VirtualWindow::Deliver(VirtualEventLoop::EventKind kind,
                            std::function<void(const InputHandlers&)> call) {
    loop_.Post(kind, [this, alive = alive_, call = std::move(call)] {
        // Tested before any member is touched, since the captured this dangles once the window is
        // destroyed.
        if (!*alive) return;
        const InputHandlers handlers = handlers_;  // a handler may replace the handlers
        call(handlers);
    });
}

void VirtualWindow::InjectKeyDown(Key key, KeyStroke stroke) {
    Deliver(VirtualEventLoop::EventKind::Keyboard, [key, stroke](const InputHandlers& h) {
        if (h.keyDown) h.keyDown(key, stroke);
    });
}

void VirtualWindow::InjectKeyUp(Key key) {
    Deliver(VirtualEventLoop::EventKind::Keyboard, [key](const InputHandlers& h) {
        if (h.keyUp) h.keyUp(key);
    });
}

void VirtualWindow::InjectKey(Key key) {
    InjectKeyDown(key);
    InjectKeyUp(key);
}

void VirtualWindow::InjectMouseDown(MouseButton button, int x, int y) {
    Deliver(VirtualEventLoop::EventKind::Mouse, [=](const InputHandlers& h) {
        if (h.mouseDown) h.mouseDown(button, x, y);
    });
}

void VirtualWindow::InjectMouseMove(int x, int y) {
    Deliver(VirtualEventLoop::EventKind::Mouse, [=](const InputHandlers& h) {
        if (h.mouseMove) h.mouseMove(x, y);
    });
}

void VirtualWindow::InjectMouseUp(MouseButton button, int x, int y) {
    Deliver(VirtualEventLoop::EventKind::Mouse, [=](const InputHandlers& h) {
        if (h.mouseUp) h.mouseUp(button, x, y);
    });
}

void VirtualWindow::InjectClick(MouseButton button, int x, int y) {
    InjectMouseDown(button, x, y);
    InjectMouseUp(button, x, y);
}

}  // namespace vellora::platform
