// SPDX-License-Identifier: GPL-3.0-or-later

// The contact sheet build/assets-preview.png: the cabinet at start-up and in play, the sprite sheet, and
// every symbol large, so the art can be judged without running the game.
#pragma once

#include <QImage>

namespace vellora::assets {

QImage BuildPreview(const QImage& sheet);

// The cabinet window as it shows at the start of a visit, composed only from sheet cut-outs the way the
// game composes it (credit 1000, reels at their start-up position).
QImage CabinetAtStartup(const QImage& sheet);

}  // namespace vellora::assets
