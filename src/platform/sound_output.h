// SPDX-License-Identifier: GPL-3.0-or-later

// Where the game's sounds go: the platform plays numbered slots. Whether the player wants sound is the
// caller's business.
#pragma once

#include "platform/sound_slots.h"

namespace vellora::platform {

class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    // Plays the slot from its beginning (restarting it if it sounds); looped repeats until stopped.
    virtual void Play(SoundSlot slot, bool looped) = 0;
    virtual void Stop(SoundSlot slot) = 0;
    virtual void StopAll() = 0;
};

}  // namespace vellora::platform
