// SPDX-License-Identifier: GPL-3.0-or-later

// The pad table: every game pad button the cabinet acts on, and the command it runs. The README's and the
// help page's tables of pad buttons list exactly these.
#include "cabinet/cabinet.h"

namespace vellora {

using platform::PadButton;

void Cabinet::OnPadButton(PadButton button) {
    if (inputClosed_) return;
    switch (button) {
        case PadButton::A:
            PullLever();
            break;
        case PadButton::X:
        case PadButton::Left:
            RequestStop(Reel::Left);
            break;
        case PadButton::Y:
        case PadButton::Up:
            RequestStop(Reel::Middle);
            break;
        case PadButton::B:
        case PadButton::Right:
            RequestStop(Reel::Right);
            break;
        case PadButton::Start:
            ToggleAutoPlay();
            break;
        case PadButton::Back:
            AskToEndVisit();
            break;
        case PadButton::Down:
            break;
    }
}

}  // namespace vellora
