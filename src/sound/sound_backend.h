// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace vellora {

// What the sound engine asks of an audio service. Slots are 0..kSoundSlots-1 and each has its own voice,
// so that restarting or stopping one slot never touches another. Called from the user-interface thread only;
// the service may mix in threads of its own.
class SoundBackend {
  public:
    // ServiceFailed: the audio service itself could not be created; DeviceFailed: it could not open an
    // output device.
    enum class OpenResult { Ok, ServiceFailed, DeviceFailed };

    virtual ~SoundBackend() = default;

    // Starts the service and opens the output device. On failure nothing stays open.
    virtual OpenResult Open() = 0;
    // Decodes the file at the UTF-8 `path` into `slot`, which the engine has emptied first. False on failure,
    // and the slot then holds nothing.
    virtual bool Load(int slot, const std::string& path) = 0;
    // Silences the slot and frees its sound.
    virtual void Unload(int slot) = 0;
    // Plays the slot's sound from its beginning, repeating it until stopped when `looped`. False on failure.
    virtual bool Play(int slot, bool looped) = 0;
    // Silences one slot, or every slot, at once.
    virtual void Stop(int slot) = 0;
    virtual void StopAll() = 0;
    // Frees every sound still loaded and closes the device and the service.
    virtual void Close() = 0;
};

}  // namespace vellora
