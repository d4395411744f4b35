// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sound/sound_backend.h"
#include "sound/sound_engine.h"  // kSoundSlots

namespace vellora {

// An audio service that only writes down what it is asked, for the sound engine's tests. A slot counts as
// sounding from Play until Stop, StopAll, Unload or Close.
class RecordingSoundBackend final : public SoundBackend {
  public:
    struct Call {
        Call(std::string what, int slotIndex = -1, std::string file = {}, bool loop = false)
            : op(std::move(what)), slot(slotIndex), path(std::move(file)), looped(loop) {}
        std::string op;  // "open", "load", "unload", "play", "stop", "stopall", "close"
        int slot;
        std::string path;
        bool looped;
        bool operator==(const Call&) const = default;
    };

    OpenResult Open() override;
    bool Load(int slot, const std::string& path) override;
    void Unload(int slot) override;
    bool Play(int slot, bool looped) override;
    void Stop(int slot) override;
    void StopAll() override;
    void Close() override;

    bool sounding(int slot) const { return slot >= 0 && slot < kSoundSlots && sounding_[slot]; }
    bool looping(int slot) const { return sounding(slot) && looping_[slot]; }

    std::vector<Call> calls;
    // Failures to simulate.
    OpenResult openResult = OpenResult::Ok;
    std::set<std::string> missingFiles;
    bool failPlay = false;

  private:
    void Silence(int slot);

    std::array<bool, kSoundSlots> sounding_{};
    std::array<bool, kSoundSlots> looping_{};
};

}  // namespace vellora
