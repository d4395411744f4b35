// Numbered sound slots as the game plays them. Whether the player wants sound is the caller's business.
#pragma once

namespace vellora::platform {

class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    // Plays the slot from its beginning (restarting it if it sounds); looped repeats until stopped.
    virtual void Play(int slot, bool looped) = 0;
    virtual void Stop(int slot) = 0;
    virtual void StopAll() = 0;
};

}  // namespace vellora::platform
