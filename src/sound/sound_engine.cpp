#include "sound/sound_engine.h"

#include <utility>

namespace vellora {

namespace {
constexpr char kFailureCaption[] = "失敗";
}

SoundEngine::SoundEngine(SoundBackend& backend, SoundFailureBox failureBox)
    : backend_(backend), failureBox_(std::move(failureBox)) {}

SoundEngine::~SoundEngine() {
    CloseSound();
}

void SoundEngine::Fail(const char* text) const {
    if (failureBox_) failureBox_(text, kFailureCaption);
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
            Fail("PERFORMANCEの作成");
            break;
        case SoundBackend::OpenResult::DeviceFailed:
            Fail("PERFORMANCEの初期設定");
            break;
    }
}

void SoundEngine::CloseSound() {
    if (!initialised_) return;
    StopSound(0, true);
    for (int slot = 0; slot < kSoundSlots; ++slot) {
        if (loaded_[slot]) backend_.Unload(slot);
        loaded_[slot] = false;
    }
    backend_.Close();
    initialised_ = false;
}

void SoundEngine::LoadSound(int slot, const std::string& path, bool /*midi*/) {
    if (!initialised_ || !InRange(slot) || path.empty()) return;
    if (loaded_[slot]) {
        StopSound(slot, false);
        backend_.Unload(slot);
        loaded_[slot] = false;
    }
    if (!backend_.Load(slot, path)) {
        Fail("SEGMENT(ファイル)の作成");
        return;
    }
    loaded_[slot] = true;
}

void SoundEngine::PlaySound(int slot, bool looped, bool onlyIfIdle) {
    if (!initialised_ || !loaded(slot)) return;
    if (onlyIfIdle && backend_.IsPlaying(slot)) return;
    StopSound(slot, false);
    if (!backend_.Play(slot, looped)) Fail("WAVE演奏");
}

void SoundEngine::StopSound(int slot, bool all) {
    if (!initialised_) return;
    if (all) {
        backend_.StopAll();
        return;
    }
    if (!loaded(slot)) return;
    backend_.Stop(slot);
}

}  // namespace vellora
