// SPDX-License-Identifier: GPL-3.0-or-later

// The game's sounds: the numbered slots it plays and the files loaded into them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vellora::platform {

// The sixteen slots the game's sounds are loaded into; every other slot stays empty. SlotNumber gives the
// number a sound engine loads the slot's file into.
enum class SoundSlot : std::uint8_t {
    Stop1 = 1,          // a reel stop accepted
    Stop2 = 2,          // a bonus line; the closing click; a name confirmed in the menu
    Bet = 3,            // a coin is bet
    WindowClick = 4,    // a click on the cabinet's menus and buttons
    Selection = 5,      // auto.wav: a choice in the menu
    Payout = 6,         // one coin paid out
    Replay = 7,         // a replay lines up
    Start = 8,          // the lever start; a high line; a game started from the menu
    Title = 9,          // vellora.wav: leaving or deleting in the menu
    BigMusic = 10,      // chance.wav, looped through a big bonus
    JacMusic = 11,      // bonus.wav, looped through jac games
    SpecialStart = 12,  // start2.wav: a reel stop in a special spin; each step of the notice chase
    Drop = 13,          // the drop effect
    NoticeStart = 14,   // start5.wav: the lever start that shows a notice
    SpecialSpin = 15,   // start3.wav: the lever start of a special spin
    MenuMusic = 16,     // chance3.wav, looped while the menu is shown
};

constexpr int SlotNumber(SoundSlot slot) {
    return static_cast<int>(slot);
}

// The enumerator's name, for logs.
constexpr std::string_view SoundSlotName(SoundSlot slot) {
    constexpr std::array<std::string_view, 17> kNames = {"",
                                                         "Stop1",
                                                         "Stop2",
                                                         "Bet",
                                                         "WindowClick",
                                                         "Selection",
                                                         "Payout",
                                                         "Replay",
                                                         "Start",
                                                         "Title",
                                                         "BigMusic",
                                                         "JacMusic",
                                                         "SpecialStart",
                                                         "Drop",
                                                         "NoticeStart",
                                                         "SpecialSpin",
                                                         "MenuMusic"};
    return kNames[static_cast<std::size_t>(slot)];
}

struct SoundFile {
    SoundSlot slot;
    const char* file;  // in the data folder
};

// The sound files and the slots they are loaded into at start-up. The one list of them: the asset generator
// writes a file for each entry, and the build reads the names from this table (assets/sound_files.cmake), so
// each entry stays on a line of its own.
inline constexpr std::array<SoundFile, 16> kSoundFiles = {{
    {SoundSlot::Stop1, "stop1.wav"},
    {SoundSlot::Stop2, "stop2.wav"},
    {SoundSlot::Bet, "bet.wav"},
    {SoundSlot::WindowClick, "window.wav"},
    {SoundSlot::Selection, "auto.wav"},
    {SoundSlot::Payout, "payout.wav"},
    {SoundSlot::Replay, "replay.wav"},
    {SoundSlot::Start, "start.wav"},
    {SoundSlot::Title, "vellora.wav"},
    {SoundSlot::BigMusic, "chance.wav"},
    {SoundSlot::JacMusic, "bonus.wav"},
    {SoundSlot::SpecialStart, "start2.wav"},
    {SoundSlot::Drop, "drop.wav"},
    {SoundSlot::NoticeStart, "start5.wav"},
    {SoundSlot::SpecialSpin, "start3.wav"},
    {SoundSlot::MenuMusic, "chance3.wav"},
}};

}  // namespace vellora::platform
