// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <Qt>

class QKeyEvent;

namespace vellora::qt {

// The virtual-key code the game's handlers expect for a Qt key (letters upper case, digits '0'..'9',
// F1..F12 as 112..123), or 0 for keys the game has no code for.
int VirtualKey(int qtKey);

// Whether a key event is the keyboard repeating a held key. An X server without detectable auto-repeat
// sends a held key as release and press pairs sharing one time stamp, which the toolkit does not always
// mark as repeats: a press at the time stamp of its own key's last release counts as one too. Every key
// release must be shown to NoteKeyRelease before the next press is asked about.
bool IsKeyRepeat(const QKeyEvent& event);
void NoteKeyRelease(const QKeyEvent& event);

}  // namespace vellora::qt
