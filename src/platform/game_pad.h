// SPDX-License-Identifier: GPL-3.0-or-later

// Game pads: the buttons the game knows, in the layout of the common pad (A at the bottom of the four face
// buttons, B on the right, X on the left, Y on top), and the service that reports their presses. Like the
// keys, every press reaches the game through one handler, which the program routes to the window that is
// in use (the menu or the cabinet).
#pragma once

#include <cstdint>
#include <functional>

namespace vellora::platform {

enum class PadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,   // also called Select or View
    Start,  // also called Menu
    Up,     // the d-pad
    Down,
    Left,
    Right,
};

// Every connected pad, as one. A press of a button the game knows calls the handler once (no repeat while
// it is held, nothing on release). Pads come and go at any time: a pad plugged in is used from its first
// press, one unplugged is dropped, and nothing else changes either way. Presses arrive on the event thread,
// between other events, never inside a handler of the same service.
class GamePads {
  public:
    virtual ~GamePads() = default;

    // From now on presses go to `pressed` (an empty function: presses are dropped).
    virtual void SetButtonHandler(std::function<void(PadButton)> pressed) = 0;
    // How many pads are connected and open now.
    virtual int ConnectedCount() const = 0;
};

}  // namespace vellora::platform
