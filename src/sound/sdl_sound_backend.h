// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

#include "sound/mix_levels.h"
#include "sound/sound_backend.h"
#include "sound/sound_engine.h"

struct Mix_Chunk;

namespace vellora {

// The audio service over SDL2_mixer: 44.1 kHz stereo, 1024-frame buffers, one mixer channel per slot, so
// playing a channel restarts it and halting it stops that slot alone. Only SDL's audio subsystem is used,
// and SDL is told to leave the process's signal handlers alone.
class SdlSoundBackend final : public SoundBackend {
  public:
    // Each slot's channel plays at its volume (0..128).
    explicit SdlSoundBackend(const MixVolumes& volumes = kMixVolumes) : volumes_(volumes) {}
    ~SdlSoundBackend() override { Close(); }
    // Owns the SDL audio subsystem and the decoded sounds.
    SdlSoundBackend(const SdlSoundBackend&) = delete;
    SdlSoundBackend& operator=(const SdlSoundBackend&) = delete;

    OpenResult Open() override;
    bool Load(int slot, const std::string& path) override;
    void Unload(int slot) override;
    bool Play(int slot, bool looped) override;
    void Stop(int slot) override;
    void StopAll() override;
    void Close() override;

  private:
    MixVolumes volumes_;
    bool open_ = false;
    std::array<Mix_Chunk*, kSoundSlots> chunks_{};
};

}  // namespace vellora
