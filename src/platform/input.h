// SPDX-License-Identifier: GPL-3.0-or-later

// Key codes and mouse buttons as the game's handlers see them: the virtual-key codes of the keys the game
// uses, letters in upper case whatever the shift state.
#pragma once

namespace vellora::platform {

namespace key {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Alt = 18;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112;  // F1..F12 are 112..123
constexpr int Letter(char upper) {
    return static_cast<int>(upper);
}  // 'A'..'Z' are 65..90
constexpr int Digit(char digit) {
    return static_cast<int>(digit);
}  // '0'..'9' are 48..57
}  // namespace key

enum class MouseButton { Left, Right, Middle };

// A key going down: pressed, or repeated by the keyboard while it is held.
enum class KeyStroke { Press, Repeat };

}  // namespace vellora::platform
