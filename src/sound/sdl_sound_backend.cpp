// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/sdl_sound_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace vellora {

namespace {
constexpr int kRate = 44100;
constexpr int kChunkFrames = 1024;  // about 23 ms: short enough for effects, long enough not to crackle
bool InRange(int slot) {
    return slot >= 0 && slot < kSoundSlots;
}
}  // namespace

SoundBackend::OpenResult SdlSoundBackend::Open() {
    if (open_) return OpenResult::Ok;
    // Without this SDL takes over SIGINT and SIGTERM and the program no longer stops on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL's audio subsystem fails to start exactly when no output driver or device can be had, so both
    // steps count as opening the device.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return OpenResult::DeviceFailed;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return OpenResult::DeviceFailed;
    }
    Mix_AllocateChannels(kSoundSlots);
    Mix_ReserveChannels(kSoundSlots);  // no channel is ever handed out by Mix_PlayChannel(-1, ...)
    for (int slot = 0; slot < kSoundSlots; ++slot) Mix_Volume(slot, volumes_[static_cast<std::size_t>(slot)]);
    open_ = true;
    return OpenResult::Ok;
}

bool SdlSoundBackend::Load(int slot, const std::string& path) {
    if (!open_ || !InRange(slot)) return false;
    Unload(slot);
    chunks_[slot] = Mix_LoadWAV(path.c_str());
    return chunks_[slot] != nullptr;
}

void SdlSoundBackend::Unload(int slot) {
    if (!open_ || !InRange(slot) || chunks_[slot] == nullptr) return;
    Mix_HaltChannel(slot);  // a chunk must not be freed while a channel still reads it
    Mix_FreeChunk(chunks_[slot]);
    chunks_[slot] = nullptr;
}

bool SdlSoundBackend::Play(int slot, bool looped) {
    if (!open_ || !InRange(slot) || chunks_[slot] == nullptr) return false;
    return Mix_PlayChannel(slot, chunks_[slot], looped ? -1 : 0) == slot;
}

void SdlSoundBackend::Stop(int slot) {
    if (open_ && InRange(slot)) Mix_HaltChannel(slot);
}

void SdlSoundBackend::StopAll() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlSoundBackend::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (int slot = 0; slot < kSoundSlots; ++slot) Unload(slot);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

}  // namespace vellora
