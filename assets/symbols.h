// SPDX-License-Identifier: GPL-3.0-or-later

// The seven reel symbols in their three variants, 80 x 48 each.
#pragma once

#include <QImage>

#include "cabinet/sprite_regions.h"

namespace vellora::assets {

// The reel cell of symbol code 0..6 (BIG seven, REG bar, cherry, replay, bell, watermelon, plum) in the
// given variant, as an opaque 80 x 48 picture. The cell background shades left to right only, so cells
// stacked into a reel strip join without seams.
QImage SymbolPicture(int code, SymbolVariant variant);

// The symbol alone on a transparent background, scaled into a w x h picture (pay tables, help page).
QImage SymbolIcon(int code, int w, int h);

}  // namespace vellora::assets
