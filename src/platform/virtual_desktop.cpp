// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/virtual_desktop.h"

namespace vellora::platform {

BoxAnswer VirtualDesktop::ShowMessageBox(const std::string& text, const std::string& caption, BoxIcon icon,
                                         BoxButtons buttons) {
    loop_.DiscardKeyboardEvents();
    Answer answer{buttons == BoxButtons::Ok ? BoxAnswer::Ok : defaultYesNo_, 0};
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    boxes_.push_back(ShownBox{text, caption, icon, buttons, answer.answer, loop_.Now()});
    // The box is modal: events are served while it is open, the idle handler is not called.
    if (answer.openMs > 0) loop_.WaitUntil(loop_.Now() + answer.openMs);
    return answer.answer;
}

}  // namespace vellora::platform
