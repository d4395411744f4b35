// SPDX-License-Identifier: GPL-3.0-or-later

// The machine setting: the row of lottery odds in force for a visit, drawn at its start. Players name the
// settings 1..6; the lottery table holds them as rows 0..5.
#pragma once

#include <array>
#include <cstdint>

namespace vellora {

class Setting {
  public:
    static constexpr int kCount = 6;

    // Setting `number`, 1..kCount for one the machine plays.
    static constexpr Setting FromNumber(std::int64_t number) {
        return Setting(static_cast<std::int32_t>(number - 1));
    }
    // The setting of lottery-table row `index`. A record read from an edited settings file may hold any
    // index; it is kept and shown as it was read until the next visit draws a setting of its own.
    static constexpr Setting FromIndex(std::int32_t index) { return Setting(index); }

    constexpr std::int32_t Index() const { return index_; }                     // 0..5: the lottery row
    constexpr std::int64_t Number() const { return std::int64_t{index_} + 1; }  // 1..6, as players name it
    // Whether the machine plays it: a setting of 1..kCount.
    constexpr bool Playable() const { return index_ >= 0 && index_ < kCount; }

    friend constexpr bool operator==(Setting, Setting) = default;

  private:
    constexpr explicit Setting(std::int32_t index) : index_(index) {}
    std::int32_t index_;
};

// The settings the machine plays, 1 first.
inline constexpr std::array<Setting, Setting::kCount> kSettings = {
    Setting::FromNumber(1), Setting::FromNumber(2), Setting::FromNumber(3),
    Setting::FromNumber(4), Setting::FromNumber(5), Setting::FromNumber(6),
};

}  // namespace vellora
