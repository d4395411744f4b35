// SPDX-License-Identifier: GPL-3.0-or-later

// The one way input reaches the game: the keys and mouse buttons as the game's handlers see them, and the
// handlers a window calls with them (Window::SetInputHandlers). Every platform's window translates its own
// key codes into Key in one place and delivers only the keys named here.
#pragma once

#include <cstdint>
#include <functional>

namespace vellora::platform {

// The keys the game and its help page know: letters whatever the shift state, the digits of the main
// keyboard and F1..F12. A..Z, Digit0..Digit9 and F1..F12 are each contiguous.
enum class Key : std::uint8_t {
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    PageUp,
    PageDown,
    End,
    Home,
    Left,
    Up,
    Right,
    Down,
    Insert,
    Delete,
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // clang-format on
};

// The letter key of 'A'..'Z', the digit key of '0'..'9' and function key F<number> for 1..12.
constexpr Key Letter(char upper) {
    return static_cast<Key>(static_cast<int>(Key::A) + (upper - 'A'));
}
constexpr Key Digit(char digit) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (digit - '0'));
}
constexpr Key FunctionKey(int number) {
    return static_cast<Key>(static_cast<int>(Key::F1) + number - 1);
}
static_assert(Letter('Z') == Key::Z && Digit('9') == Key::Digit9 && FunctionKey(12) == Key::F12);

enum class MouseButton { Left, Right, Middle };

// A key going down: pressed, or repeated by the keyboard while it is held.
enum class KeyStroke { Press, Repeat };

// What a window reports to the code behind it, in client-area coordinates (in full screen, points of the
// 640 x 480 canvas). Every handler is optional; a key or button without a handler is dropped. A key repeat
// arrives as keyDown with KeyStroke::Repeat and no keyUp in between.
struct InputHandlers {
    std::function<void(Key, KeyStroke)> keyDown{};
    std::function<void(Key)> keyUp{};
    std::function<void(MouseButton, int x, int y)> mouseDown{};
    std::function<void(int x, int y)> mouseMove{};
    std::function<void(MouseButton, int x, int y)> mouseUp{};
};

}  // namespace vellora::platform
