// SPDX-License-Identifier: GPL-3.0-or-later

// A sound output that records every call in order, for tests of what the game asks to hear and when.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/sound_output.h"

namespace vellora {

struct SoundCall {
    enum class Kind { Play, PlayLooped, Stop, StopAll };
    Kind kind;
    platform::SoundSlot slot{};  // none for StopAll
    bool operator==(const SoundCall&) const = default;
    bool IsPlay() const { return kind == Kind::Play || kind == Kind::PlayLooped; }
};

class RecordingSoundOutput final : public platform::SoundOutput {
  public:
    void Play(platform::SoundSlot slot, bool looped) override {
        calls.push_back({looped ? SoundCall::Kind::PlayLooped : SoundCall::Kind::Play, slot});
    }
    void Stop(platform::SoundSlot slot) override { calls.push_back({SoundCall::Kind::Stop, slot}); }
    void StopAll() override { calls.push_back({SoundCall::Kind::StopAll}); }

    // Plays of the slot, looped or not.
    int Plays(platform::SoundSlot slot) const {
        return static_cast<int>(std::count_if(
            calls.begin(), calls.end(), [slot](const SoundCall& c) { return c.slot == slot && c.IsPlay(); }));
    }
    int Count(SoundCall::Kind kind) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [kind](const SoundCall& c) { return c.kind == kind; }));
    }
    int Count(const SoundCall& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // The slots stopped one by one, in order.
    std::vector<platform::SoundSlot> Stops() const {
        std::vector<platform::SoundSlot> stopped;
        for (const SoundCall& c : calls)
            if (c.kind == SoundCall::Kind::Stop) stopped.push_back(c.slot);
        return stopped;
    }
    std::optional<SoundCall> LastPlay() const {
        const auto last =
            std::find_if(calls.rbegin(), calls.rend(), [](const SoundCall& c) { return c.IsPlay(); });
        if (last == calls.rend()) return std::nullopt;
        return *last;
    }

    std::vector<SoundCall> calls;
};

}  // namespace vellora
