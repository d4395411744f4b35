// SPDX-License-Identifier: GPL-3.0-or-later

// The cabinet front as the player sees it in the window (the cabinet's width x 468 rows, cabinet
// coordinates), with every control, lamp panel and display at its resting look.
#pragma once

#include <QImage>
#include <QRect>

#include "cabinet/sprite_regions.h"
#include "machine/cabinet_layout.h"

namespace vellora::assets {

// Rows of the window picture, top to bottom.
inline constexpr int kCabinetViewHeight = kCabinetScaledHeight;
// The sheet holds the cabinet 469 rows high and the window shrinks it to 468 by leaving out one source
// row; this is that row (source row 234 shows nowhere, 235 shows at 234). The sheet repeats the window's
// row 234 at source rows 234 and 235, so the shrunk copy is pixel-exact.
inline constexpr int kCabinetDroppedRow = 234;

QImage CabinetView();

// Where the controls sit in the window picture, and the cabinet pixels under them (the controls' pictures
// are drawn over these so they blend with the deck).
inline QPoint ToQPoint(platform::Point at) {
    return QPoint(at.x, at.y);
}
// Where picture id shows when placed at `at`: the layout's point and the sheet region's size.
inline QRect PlacedRect(platform::Point at, PictureId id) {
    return QRect(at.x, at.y, RegionOf(id).width(), RegionOf(id).height());
}
inline const QRect kLeverRect = PlacedRect(kLeverAt, PictureId::LeverManualReady);
inline const QRect kStopButtonRect = PlacedRect(kStopButtonAt[0], PictureId::StopButtonOff);
inline const QRect kWindowButtonRect = PlacedRect(kWindowButtonAt, PictureId::WindowButtonUp);
QImage CabinetBackdrop(const QRect& r);
// The 469-row source picture for the sheet, made from the window picture.
QImage CabinetSource(const QImage& view);

}  // namespace vellora::assets
