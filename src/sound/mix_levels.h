// SPDX-License-Identifier: GPL-3.0-or-later

// The mixer volume of each sound slot (0..128, SDL_mixer's scale): the level the game plays our own sound
// files at (effects peak at about -4 dBFS in the files, music at about -7 dBFS).
//
// The balance: a minute of ordinary play (bets, lever starts, reel stops, small wins) sits at the level of
// players' other media, about -16 LUFS integrated (EBU R128). That loudness comes mostly from the reel
// stops, three a game, so they play loudest, with the lever start and the replay chime next. The peaks come
// from sounds started together, which the mixer begins in the same buffer and so adds sample for sample: the
// last bet click with the lever start. The bet click and the paid coin, short and heard for their rhythm,
// sit low: that pair stays 3 dB under full scale, and the coins, which run on for seconds over the bonus
// music, leave it room. The bonus music sits under the effects (peaks about -11 dBFS), so that no sound
// over it can take the mix past -1 dBFS however their peaks meet, and a bonus visit's loudest moments
// stay about 2 dB under full scale. bench/sound (sound_loudness_bench) measures it.
#pragma once

#include <array>

#include "platform/sound_slots.h"
#include "sound/sound_engine.h"

namespace vellora {

using MixVolumes = std::array<int, kSoundSlots>;

inline constexpr MixVolumes kMixVolumes = [] {
    MixVolumes v{};
    using S = platform::SoundSlot;
    const auto at = [&v](S slot) -> int& { return v[static_cast<std::size_t>(platform::SlotNumber(slot))]; };
    at(S::Stop1) = 120;
    at(S::Stop2) = 88;
    at(S::Bet) = 48;
    at(S::WindowClick) = 79;
    at(S::Selection) = 96;
    at(S::Payout) = 48;
    at(S::Replay) = 108;
    at(S::Start) = 92;
    at(S::Title) = 96;
    at(S::BigMusic) = 80;
    at(S::JacMusic) = 80;
    at(S::SpecialStart) = 108;
    at(S::Drop) = 96;
    at(S::NoticeStart) = 88;
    at(S::SpecialSpin) = 104;
    at(S::MenuMusic) = 118;
    return v;
}();

}  // namespace vellora
