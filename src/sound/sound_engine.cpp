// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/sound_engine.h"

#include <utility>

#include "platform/texts.h"

namespace vellora {

namespace {
// Guards an audio back end with two pieces of state: whether the service is open and which slots
// hold a sound. After InitSound succeeds, LoadSound fills slots, Play and Stop act on filled ones,
// and CloseSound, also run by the destructor, empties them and closes the service. Back-end
// failures go to the failure box and are not returned to the caller.
const char* const kFailureCaption = platform::Texts::Mark("失敗");
}

SoundEngine::SoundEngine(SoundBackend& backend, SoundFailureBox failureBox)
    : backend_(backend), failureBox_(std::move(failureBox)) {}

SoundEngine::~SoundEngine() {
    CloseSound();
}

// Takes source texts and translates them at the moment of failure, so the box follows the language
// then in use.
void SoundEngine::Fail(const char* text) const {
    if (failureBox_) failureBox_(platform::Texts::Tr(text), platform::Texts::Tr(kFailureCaption));
}

void SoundEngine::InitSound() {
    // A second start begins afresh instead of leaking the open service.
    CloseSound();
    loaded_.fill(false);
    switch (backend_.Open()) {
        case SoundBackend::OpenResult::Ok:
            initialised_ = true;
            break;
        case SoundBackend::OpenResult::ServiceFailed:
            Fail(platform::Texts::Mark("PERFORMANCEの作成"));
            break;
        case SoundBackend::OpenResult::DeviceFailed:
            Fail(platform::Texts::Mark("PERFORMANCEの初期設定"));
            break;
    }
}

// The flag falls last because StopAll does nothing once it is false; a repeated call returns at
// once.
void SoundEngine::CloseSound() {
    if (!initialised_) return;
    StopAll();
    for (int slot = 0; slot < kSoundSlots; ++slot) {
        if (loaded_[slot]) backend_.Unload(slot);
        loaded_[slot] = false;
    }
    backend_.Close();
    initialised_ = false;
}

void SoundEngine::LoadSound(platform::SoundSlot slot, const std::string& path) {
    const int n = platform::SlotNumber(slot);
    if (!initialised_ || path.empty()) return;
    if (loaded_[n]) {
        StopSlot(n);
        backend_.Unload(n);
        // Cleared before the new load, so that after a failed one the slot counts as empty and
        // Play ignores it.
        loaded_[n] = false;
    }
    if (!backend_.Load(n, path)) {
        Fail(platform::Texts::Mark("SEGMENT(ファイル)の作成"));
        return;
    }
    loaded_[n] = true;
}

void SoundEngine::Play(platform::SoundSlot slot, bool looped) {
    const int n = platform::SlotNumber(slot);
    if (!initialised_ || !Loaded(n)) return;
    StopSlot(n);
    if (!backend_.Play(n, looped)) Fail(platform::Texts::Mark("WAVE演奏"));
}

void SoundEngine::Stop(platform::SoundSlot slot) {
    if (initialised_) StopSlot(platform::SlotNumber(slot));
}

void SoundEngine::StopAll() {
    if (initialised_) backend_.StopAll();
}

void SoundEngine::StopSlot(int slot) {
    if (Loaded(slot)) backend_.Stop(slot);
}

}  // namespace vellora
