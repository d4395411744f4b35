// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/sound_output.h"
#include "sound/sound_backend.h"

namespace vellora {

// Slots the engine holds; the game loads platform::SoundSlot's sixteen and the rest stay empty.
inline constexpr int kSoundSlots = 50;

// Shows a failure of the sound service to the player: a modal box with `text` as its message, `caption` as
// its caption, an OK button and no icon. The engine has no window toolkit of its own; the program wires this.
using SoundFailureBox = std::function<void(const std::string& text, const std::string& caption)>;

// The game's sound slots over an audio back end. Every operation does nothing until InitSound has succeeded
// and again after CloseSound; slots without a sound are ignored. A failing step of the service is reported
// once through the failure box and leaves that step silent; the program keeps running. Whether the player
// wants sound is the caller's business.
class SoundEngine final : public platform::SoundOutput {
  public:
    // `backend` must outlive the engine. An empty `failureBox` shows nothing.
    SoundEngine(SoundBackend& backend, SoundFailureBox failureBox);
    ~SoundEngine() override;
    // The engine owns an open audio service.
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // Empties all slots and opens the service. On failure shows "PERFORMANCEの作成" (the service would not
    // start) or "PERFORMANCEの初期設定" (no output device) and stays uninitialised.
    void InitSound();
    // Stops everything and frees every sound and the service.
    void CloseSound();
    // Loads the WAV file at `path` into the slot, first stopping and freeing what the slot held. An empty
    // path is ignored. A file that cannot be loaded shows "SEGMENT(ファイル)の作成" and leaves the slot
    // empty.
    void LoadSound(platform::SoundSlot slot, const std::string& path);

    // Plays the slot from its beginning (a sounding slot restarts), repeating until stopped when `looped`.
    // A failed play shows "WAVE演奏".
    void Play(platform::SoundSlot slot, bool looped) override;
    // Stops the slot, or every slot, at once.
    void Stop(platform::SoundSlot slot) override;
    void StopAll() override;

    bool initialised() const { return initialised_; }

  private:
    bool Loaded(int slot) const { return slot >= 0 && slot < kSoundSlots && loaded_[slot]; }
    void StopSlot(int slot);
    void Fail(const char* text) const;

    SoundBackend& backend_;
    SoundFailureBox failureBox_;
    bool initialised_ = false;
    std::array<bool, kSoundSlots> loaded_{};
};

}  // namespace vellora
