// SPDX-License-Identifier: GPL-3.0-or-later

// Shared drawing helpers of the asset generator: fonts, colours, bevels and the keyed-transparency
// conversion. Everything here is deterministic: no clock, no unseeded randomness, fonts loaded from
// fixed files.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace vellora::assets {

// Colour of pixels that transparent drawing leaves out (the cabinet takes a picture's bottom-left pixel
// as its transparent colour, so keyed pictures keep this colour there).
inline const QColor kKeyColour(255, 0, 255);

// Palette of the cabinet.
namespace palette {
inline const QColor kLacquerDark(18, 8, 14);
inline const QColor kLacquer(58, 14, 30);
inline const QColor kLacquerHigh(110, 32, 56);
inline const QColor kGold(212, 170, 72);
inline const QColor kGoldLight(255, 228, 140);
inline const QColor kGoldDark(120, 84, 24);
inline const QColor kChromeLight(236, 240, 246);
inline const QColor kChrome(160, 168, 182);
inline const QColor kChromeDark(60, 64, 76);
inline const QColor kPanel(10, 12, 26);  // the glass behind digit displays, history and graph
inline const QColor kLabel(236, 226, 200);
}  // namespace palette

// Loads the IPA Gothic fonts from their installed files; returns false when they are missing.
bool LoadFonts();
// Proportional (IPAPGothic) or monospaced (IPAGothic) font at a pixel size.
QFont UiFont(int pixelSize, bool bold = false, bool proportional = true);

// A painter on img with antialiasing switched on.
void BeginPainter(QPainter& p, QImage& img);

// Text centred in a rectangle, with a one-pixel dark shadow.
void DrawShadowText(QPainter& p, const QRectF& r, const QString& text, const QColor& colour,
                    const QFont& font, int flags = Qt::AlignCenter);
// Text with an outline of width w (as a filled path).
void DrawOutlinedText(QPainter& p, const QRectF& r, const QString& text, const QFont& font,
                      const QBrush& fill, const QColor& outline, qreal w, int flags = Qt::AlignCenter);

// A raised or sunken bevel frame of width w inside r.
void DrawBevel(QPainter& p, const QRectF& r, qreal w, const QColor& light, const QColor& dark);
// A polished metal frame (chrome or gold) of width w inside r, with rounded corners of radius rad.
void DrawMetalFrame(QPainter& p, const QRectF& r, qreal w, qreal rad, bool gold);
// A display window: metal frame around a dark glass inside `inner`.
void DrawDisplayWell(QPainter& p, const QRectF& inner, bool gold = false);

// Converts an ARGB picture to an opaque RGB888 one: pixels at least half opaque keep their colour
// (composited over `edge`), the others become kKeyColour.
QImage KeyedToRgb(const QImage& argb, const QColor& edge);

// Multiplies the colours of img by f and shifts them toward `tint` by t (0..1).
QImage Darkened(const QImage& img, double f, const QColor& tint, double t);

// Blends colour a toward b by t.
QColor Mix(const QColor& a, const QColor& b, double t);

}  // namespace vellora::assets
