// SPDX-License-Identifier: GPL-3.0-or-later

#include "recording_sound_backend.h"

namespace vellora {

// Each request is appended to calls before its outcome is decided, so failed loads and plays are
// recorded too. The public fields openResult, missingFiles and failPlay choose what the service
// answers, while the per-slot flags follow the requests and are read back through sounding() and
// looping().
SoundBackend::OpenResult RecordingSoundBackend::Open() {
    calls.push_back({"open"});
    return openResult;
}

bool RecordingSoundBackend::Load(int slot, const std::string& path) {
    calls.push_back({"load", slot, path});
    return missingFiles.count(path) == 0;
}

void RecordingSoundBackend::Unload(int slot) {
    calls.push_back({"unload", slot});
    Silence(slot);
}

bool RecordingSoundBackend::Play(int slot, bool looped) {
    calls.push_back({"play", slot, {}, looped});
    if (failPlay) return false;
    sounding_[slot] = true;
    looping_[slot] = looped;
    return true;
}

void RecordingSoundBackend::Stop(int slot) {
    calls.push_back({"stop", slot});
    Silence(slot);
}

void RecordingSoundBackend::StopAll() {
    calls.push_back({"stopall"});
    // looping_ may keep old values here, because looping() also requires sounding().
    sounding_.fill(false);
}

void RecordingSoundBackend::Close() {
    calls.push_back({"close"});
    sounding_.fill(false);
}

void RecordingSoundBackend::Silence(int slot) {
    if (slot >= 0 && slot < kSoundSlots) sounding_[slot] = false;
}

}  // namespace vellora
