// SPDX-License-Identifier: GPL-3.0-or-later

// The sprite sheet data/graphics.bmp: every region of the cut-out table at its rectangle.
#pragma once

#include <QImage>

namespace vellora::assets {

// The 730 x 650 sheet, Format_RGB888 (saved as a 24-bit BMP).
QImage BuildSpriteSheet();

}  // namespace vellora::assets
