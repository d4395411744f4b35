// SPDX-License-Identifier: GPL-3.0-or-later

// Small value types shared by the platform interfaces.
#pragma once

#include <cstdint>

namespace vellora::platform {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// (left, top)-(right, bottom) with right and bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;

    static constexpr Rect At(int x, int y, int w, int h) { return Rect{x, y, x + w, y + h}; }
};

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// The canvas a full-screen window shows scaled to the screen (Window::SetFullScreen).
inline constexpr int kFullScreenCanvasWidth = 640;
inline constexpr int kFullScreenCanvasHeight = 480;

}  // namespace vellora::platform
