// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <Qt>
#include <optional>

#include "platform/input.h"

class QKeyEvent;

namespace vellora::qt {

// The game's key for a Qt key (Qt::Key), or none for keys the game does not know: the one place Qt's keys
// are translated.
std::optional<platform::Key> KeyOf(int qtKey);

// Whether a key event is the keyboard repeating a held key. An X server without detectable auto-repeat
// sends a held key as release and press pairs sharing one time stamp, which the toolkit does not always
// mark as repeats: a press at the time stamp of its own key's last release counts as one too. Every key
// release must be shown to NoteKeyRelease before the next press is asked about.
bool IsKeyRepeat(const QKeyEvent& event);
void NoteKeyRelease(const QKeyEvent& event);

}  // namespace vellora::qt
