// SPDX-License-Identifier: GPL-3.0-or-later

// The three reels, left to right. The machine's state keeps one entry per reel in arrays indexed by
// IndexOf; everything that names a reel passes a Reel.
#pragma once

#include <array>
#include <cstdint>

namespace vellora {

enum class Reel : std::uint8_t { Left, Middle, Right };

inline constexpr std::array<Reel, 3> kReels{Reel::Left, Reel::Middle, Reel::Right};

// The reel's place in the per-reel arrays: 0 left, 1 middle, 2 right.
constexpr int IndexOf(Reel reel) {
    return static_cast<int>(reel);
}
// The reel at place `index` (0..2) of the per-reel arrays.
constexpr Reel ReelAt(int index) {
    return static_cast<Reel>(index);
}

}  // namespace vellora
