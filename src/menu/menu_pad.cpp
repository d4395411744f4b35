// SPDX-License-Identifier: GPL-3.0-or-later

// The menu's pad table: a pad button stands for the key that does the same, so both meet the same checks.
#include "menu/menu.h"

namespace vellora::menu {

using platform::Key;
using platform::PadButton;

void Menu::OnPadButton(PadButton button) {
    switch (button) {
        case PadButton::Up:
            OnKeyDown(Key::Up);
            break;
        case PadButton::Down:
            OnKeyDown(Key::Down);
            break;
        case PadButton::A:
            OnKeyDown(Key::Space);
            break;
        case PadButton::B:
            OnKeyDown(Key::Escape);
            break;
        default:
            break;
    }
}

}  // namespace vellora::menu
