// The cabinet front as the player sees it in the window (485 x 468, window coordinates), with every
// control, lamp panel and display at its resting look.
#pragma once

#include <QImage>
#include <QRect>

namespace vellora::assets {

// Rows of the window picture, top to bottom.
inline constexpr int kCabinetViewHeight = 468;
// The sheet holds the cabinet 469 rows high and the window shrinks it to 468 by leaving out one source
// row; this is that row (source row 234 shows nowhere, 235 shows at 234). The sheet repeats the window's
// row 234 at source rows 234 and 235, so the shrunk copy is pixel-exact.
inline constexpr int kCabinetDroppedRow = 234;

QImage CabinetView();

// Where the controls sit in the window picture, and the cabinet pixels under them (the controls' pictures
// are drawn over these so they blend with the deck).
inline const QRect kLeverRect(13, 297, 38, 37);
inline const QRect kStopButtonRect(83, 296, 43, 48);
inline const QRect kWindowButtonRect(269, 302, 38, 42);
QImage CabinetBackdrop(const QRect& r);
// The 469-row source picture for the sheet, made from the window picture.
QImage CabinetSource(const QImage& view);

}  // namespace vellora::assets
