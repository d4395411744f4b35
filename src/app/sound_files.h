// The sixteen sound files and the slots they are loaded into at start-up.
#pragma once

#include <array>

namespace vellora {

struct SoundFile {
    int slot;
    const char* file;  // in the data folder
};

inline constexpr std::array<SoundFile, 16> kSoundFiles = {{
    {1, "stop1.wav"},
    {2, "stop2.wav"},
    {3, "bet.wav"},
    {4, "window.wav"},
    {5, "auto.wav"},
    {6, "payout.wav"},
    {7, "replay.wav"},
    {8, "start.wav"},
    {9, "vellora.wav"},
    {10, "chance.wav"},
    {11, "bonus.wav"},
    {12, "start2.wav"},
    {13, "drop.wav"},
    {14, "start5.wav"},
    {15, "start3.wav"},
    {16, "chance3.wav"},
}};

}  // namespace vellora
