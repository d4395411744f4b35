// SPDX-License-Identifier: GPL-3.0-or-later

// Sound output that plays nothing, for headless runs.
#pragma once

#include "platform/sound_output.h"

namespace vellora::platform {

class NullSoundOutput final : public SoundOutput {
  public:
    void Play(SoundSlot, bool) override {}
    void Stop(SoundSlot) override {}
    void StopAll() override {}
};

}  // namespace vellora::platform
