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

int VirtualKey(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return platform::key::Letter('A') + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return platform::key::Digit('0') + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return platform::key::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace:
            return platform::key::Backspace;
        case Qt::Key_Tab:
            return platform::key::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return platform::key::Return;
        case Qt::Key_Shift:
            return platform::key::Shift;
        case Qt::Key_Control:
            return platform::key::Control;
        case Qt::Key_Alt:
            return platform::key::Alt;
        case Qt::Key_Escape:
            return platform::key::Escape;
        case Qt::Key_Space:
            return platform::key::Space;
        case Qt::Key_PageUp:
            return platform::key::PageUp;
        case Qt::Key_PageDown:
            return platform::key::PageDown;
        case Qt::Key_End:
            return platform::key::End;
        case Qt::Key_Home:
            return platform::key::Home;
        case Qt::Key_Left:
            return platform::key::Left;
        case Qt::Key_Up:
            return platform::key::Up;
        case Qt::Key_Right:
            return platform::key::Right;
        case Qt::Key_Down:
            return platform::key::Down;
        case Qt::Key_Insert:
            return platform::key::Insert;
        case Qt::Key_Delete:
            return platform::key::Delete;
        default:
            return 0;
    }
}

}  // namespace vellora::qt
