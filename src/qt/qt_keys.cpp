// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/qt_keys.h"

#include <QKeyEvent>

#include "platform/input.h"

namespace vellora::qt {

namespace {

struct KeyRelease {
    int key = 0;
    quint64 timestamp = 0;
};

KeyRelease& LastRelease() {
    static KeyRelease last;
    return last;
}

}  // namespace

bool IsKeyRepeat(const QKeyEvent& event) {
    if (event.isAutoRepeat()) return true;
    const KeyRelease& last = LastRelease();
    return event.type() == QEvent::KeyPress && last.timestamp != 0 && event.key() == last.key &&
           event.timestamp() == last.timestamp;
}

void NoteKeyRelease(const QKeyEvent& event) {
    if (event.type() == QEvent::KeyRelease) LastRelease() = {event.key(), event.timestamp()};
}

std::optional<platform::Key> KeyOf(int qtKey) {
    using platform::Key;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return platform::Letter(static_cast<char>('A' + qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return platform::Digit(static_cast<char>('0' + qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return platform::FunctionKey(1 + qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace:
            return Key::Backspace;
        case Qt::Key_Tab:
            return Key::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Key::Return;
        case Qt::Key_Escape:
            return Key::Escape;
        case Qt::Key_Space:
            return Key::Space;
        case Qt::Key_PageUp:
            return Key::PageUp;
        case Qt::Key_PageDown:
            return Key::PageDown;
        case Qt::Key_End:
            return Key::End;
        case Qt::Key_Home:
            return Key::Home;
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Down:
            return Key::Down;
        case Qt::Key_Insert:
            return Key::Insert;
        case Qt::Key_Delete:
            return Key::Delete;
        default:
            return std::nullopt;
    }
}

}  // namespace vellora::qt
