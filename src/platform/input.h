// Key codes and mouse buttons as the game's handlers see them: the virtual-key codes of the keys the game
// uses, letters in upper case whatever the shift state.
#pragma once

namespace vellora::platform {

namespace key {
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Up = 38;
inline constexpr int Down = 40;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112;
constexpr int Letter(char upper) {
    return static_cast<int>(upper);
}  // 'A'..'Z' are 65..90
}  // namespace key

enum class MouseButton { Left, Right, Middle };

}  // namespace vellora::platform
