// SPDX-License-Identifier: GPL-3.0-or-later

#include "symbols.h"

#include <QPainterPath>
#include <cmath>

#include "art_common.h"

namespace vellora::assets {

namespace {

// Paints reel symbols from vector shapes and composes them into finished cells. SymbolLayer picks
// a drawing function by code and runs it on a transparent layer; SymbolPicture puts that layer
// over a reel background and applies the variant, while SymbolIcon scales the bare layer. The
// drawing functions use absolute coordinates for an 80 x 48 area, so changing kW or kH alone does
// not resize the symbols. Within each function, later shapes cover earlier ones, so the order of
// the steps is part of the picture.
constexpr int kW = 80;
constexpr int kH = 48;

// The digit's outline is measured and then scaled to a height of 40, so its size does not depend
// on the metrics of the font that was found.
void DrawSeven(QPainter& p) {
    QFont font = UiFont(50, true, false);
    QPainterPath path;
    path.addText(0, 0, font, QStringLiteral("7"));
    const QRectF b = path.boundingRect();
    // The last call acts on the points first: the glyph's centre moves to the origin, then it is
    // scaled, slanted and moved to the cell's centre. With y pointing down, the shear shifts the
    // top edge (y = -20) right by 3.6 and the bottom edge left by 3.6.
    QTransform t;
    t.translate(40, 24);
    t.shear(-0.18, 0);
    t.scale(40.0 / b.height(), 40.0 / b.height());
    t.translate(-b.center().x(), -b.center().y());
    const QPainterPath seven = t.map(path);
    // The same path is painted three times. The final fill hides the inner half of both strokes,
    // leaving a gold rim of 1.5 pixels and a brown one of 1.25 outside it (5.5 / 2 - 3.0 / 2).
    p.setPen(QPen(QColor(120, 70, 10), 5.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(seven);
    p.setPen(QPen(palette::kGoldLight, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(seven);
    QLinearGradient g(0, 4, 0, 44);
    g.setColorAt(0, QColor(255, 90, 70));
    g.setColorAt(0.5, QColor(220, 10, 20));
    g.setColorAt(1, QColor(140, 0, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(seven);
}

void DrawBar(QPainter& p) {
    const QRectF plate(9, 10, 62, 28);
    p.setPen(QPen(palette::kGold, 2));
    QLinearGradient g(plate.topLeft(), plate.bottomLeft());
    g.setColorAt(0, QColor(70, 70, 80));
    g.setColorAt(0.5, QColor(10, 10, 14));
    g.setColorAt(1, QColor(40, 40, 48));
    p.setBrush(g);
    p.drawRoundedRect(plate, 5, 5);
    QFont font = UiFont(22, true, false);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    // Adding 1 to both top and bottom moves the text box down a pixel without changing its height.
    DrawOutlinedText(p, plate.adjusted(0, 1, 0, 1), QStringLiteral("BAR"), font, QBrush(Qt::white),
                     QColor(0, 0, 0), 0, Qt::AlignCenter);
}

void DrawCherry(QPainter& p) {
    p.setPen(QPen(QColor(40, 120, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath stems;
    // Both stems end at (46, 7), where the leaf also starts and closes, so the three shapes meet
    // in one point. The lower ends lie inside the fruits, which are painted later and cover them.
    stems.moveTo(28, 30);
    stems.cubicTo(30, 20, 38, 12, 46, 7);
    stems.moveTo(52, 31);
    stems.cubicTo(50, 22, 48, 14, 46, 7);
    p.drawPath(stems);
    QPainterPath leaf;
    leaf.moveTo(46, 7);
    leaf.cubicTo(52, 0, 62, 2, 66, 8);
    leaf.cubicTo(58, 12, 51, 12, 46, 7);
    p.setPen(QPen(QColor(20, 80, 20), 1));
    p.setBrush(QColor(70, 170, 50));
    p.drawPath(leaf);
    for (const QPointF c : {QPointF(27, 33), QPointF(53, 34)}) {
        // The gradient's centre sits up and left of the fruit's centre, which puts the light side
        // there. Points beyond its radius of 13 keep the darkest colour.
        QRadialGradient g(c + QPointF(-3, -4), 13);
        g.setColorAt(0, QColor(255, 140, 140));
        g.setColorAt(0.35, QColor(230, 20, 40));
        g.setColorAt(1, QColor(120, 0, 10));
        p.setPen(QPen(QColor(90, 0, 10), 1));
        p.setBrush(g);
        p.drawEllipse(c, 10.5, 10.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(c + QPointF(-4, -4), 2.6, 2.0);
    }
}

void DrawReplay(QPainter& p) {
    const QRectF badge(6, 12, 68, 24);
    QLinearGradient g(badge.topLeft(), badge.bottomLeft());
    g.setColorAt(0, QColor(90, 170, 255));
    g.setColorAt(0.5, QColor(20, 80, 210));
    g.setColorAt(1, QColor(10, 40, 130));
    p.setPen(QPen(QColor(230, 240, 255), 2));
    p.setBrush(g);
    // The corner radius is half the badge's height of 24, so both ends become full half circles.
    p.drawRoundedRect(badge, 12, 12);
    QFont font = UiFont(15, true, false);
    DrawOutlinedText(p, badge.adjusted(2, 1, 0, 1), QStringLiteral("REPLAY"), font, QBrush(Qt::white),
                     QColor(0, 20, 80), 2.2);
}

void DrawBell(QPainter& p) {
    QPainterPath bell;
    // The right half is the mirror of the left about x = 40 (56 pairs with 24, 64 with 16), so a
    // change to one side needs the same change on the other.
    bell.moveTo(40, 5);
    bell.cubicTo(53, 5, 56, 16, 56, 25);
    bell.cubicTo(56, 31, 62, 34, 64, 38);
    bell.lineTo(16, 38);
    bell.cubicTo(18, 34, 24, 31, 24, 25);
    bell.cubicTo(24, 16, 27, 5, 40, 5);
    bell.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 100, 10));
    // The clapper is painted before the body, whose flat bottom at y = 38 then hides its upper
    // part.
    p.drawEllipse(QPointF(40, 40), 5, 5);
    QLinearGradient g(16, 0, 64, 0);
    g.setColorAt(0, QColor(180, 120, 10));
    g.setColorAt(0.35, QColor(255, 240, 120));
    g.setColorAt(0.7, QColor(245, 190, 30));
    g.setColorAt(1, QColor(160, 100, 0));
    p.setPen(QPen(QColor(110, 70, 0), 1.5));
    p.setBrush(g);
    p.drawPath(bell);
    p.setPen(QPen(QColor(140, 90, 0), 1.2));
    p.drawLine(QPointF(22, 33), QPointF(58, 33));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(34, 15), 2.5, 5);
}

void DrawWatermelon(QPainter& p) {
    const QPointF c(40, 12);
    QPainterPath rind;
    rind.moveTo(c.x() - 28, c.y());
    // Qt measures arc angles counter-clockwise from the right, so 180 plus a sweep of 180 runs
    // from the left end through the bottom to the right end. The three half discs have radii 28,
    // 25 and 23, which leaves 3 pixels of green and 2 of white around the flesh.
    rind.arcTo(QRectF(c.x() - 28, c.y() - 28, 56, 56), 180, 180);
    rind.closeSubpath();
    p.setPen(QPen(QColor(10, 70, 20), 1.2));
    p.setBrush(QColor(30, 140, 40));
    p.drawPath(rind);
    QPainterPath white;
    white.moveTo(c.x() - 25, c.y());
    white.arcTo(QRectF(c.x() - 25, c.y() - 25, 50, 50), 180, 180);
    white.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 245, 200));
    p.drawPath(white);
    QPainterPath flesh;
    flesh.moveTo(c.x() - 23, c.y());
    flesh.arcTo(QRectF(c.x() - 23, c.y() - 23, 46, 46), 180, 180);
    flesh.closeSubpath();
    QRadialGradient g(c, 23);
    g.setColorAt(0, QColor(255, 90, 90));
    g.setColorAt(1, QColor(220, 20, 40));
    p.setBrush(g);
    p.drawPath(flesh);
    p.setBrush(QColor(20, 10, 10));
    const QPointF seeds[] = {{30, 18}, {40, 22}, {50, 18}, {35, 27}, {45, 27}, {40, 31}, {26, 14}, {54, 14}};
    for (const QPointF s : seeds) p.drawEllipse(s, 1.4, 2.0);
    p.setPen(QPen(QColor(20, 90, 30), 1.2));
    for (int i = -2; i <= 2; ++i) {
        // Here the angle is used with y pointing down, so 90 degrees is straight below the centre.
        // The five stripes fall at 34, 62, 90, 118 and 146 degrees, and the radii 25.5 to 28 keep
        // them within the green rind.
        const double a = (90 + i * 28) * M_PI / 180.0;
        p.drawLine(QPointF(c.x() + 25.5 * std::cos(a), c.y() + 25.5 * std::sin(a)),
                   QPointF(c.x() + 28 * std::cos(a), c.y() + 28 * std::sin(a)));
    }
}

void DrawPlum(QPainter& p) {
    const QPointF c(40, 27);
    QRadialGradient g(c + QPointF(-6, -6), 20);
    g.setColorAt(0, QColor(240, 150, 230));
    g.setColorAt(0.4, QColor(160, 40, 170));
    g.setColorAt(1, QColor(70, 10, 90));
    p.setPen(QPen(QColor(50, 0, 60), 1.2));
    p.setBrush(g);
    p.drawEllipse(c, 17, 16);
    p.setPen(QPen(QColor(90, 20, 110), 1.4));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree. The arc runs from 100 to 260 degrees, the left
    // side of its rectangle, and forms the crease.
    p.drawArc(QRectF(c.x() - 4, c.y() - 15, 10, 30), 100 * 16, 160 * 16);
    p.setPen(QPen(QColor(90, 60, 20), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, 12), QPointF(42, 5));
    QPainterPath leaf;
    leaf.moveTo(42, 7);
    leaf.cubicTo(48, 0, 58, 1, 62, 6);
    leaf.cubicTo(55, 11, 48, 11, 42, 7);
    p.setPen(QPen(QColor(20, 80, 20), 1));
    p.setBrush(QColor(80, 180, 60));
    p.drawPath(leaf);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(c + QPointF(-8, -7), 3, 2.2);
}

// The symbol drawn on a transparent 80 x 48 layer.
QImage SymbolLayer(int code) {
    QImage layer(kW, kH, QImage::Format_ARGB32_Premultiplied);
    // The image starts with undefined pixels, which would show through around the symbol without
    // this fill.
    layer.fill(Qt::transparent);
    QPainter p;
    BeginPainter(p, layer);
    switch (code) {
        case 0:
            DrawSeven(p);
            break;
        case 1:
            DrawBar(p);
            break;
        case 2:
            DrawCherry(p);
            break;
        case 3:
            DrawReplay(p);
            break;
        case 4:
            DrawBell(p);
            break;
        case 5:
            DrawWatermelon(p);
            break;
        // Code 6 lands here, and so does any value outside 0..5.
        default:
            DrawPlum(p);
            break;
    }
    p.end();
    return layer;
}

// The reel cylinder behind a symbol: light in the middle, shaded toward both edges.
void DrawReelBackground(QPainter& p, const QColor& centre, const QColor& edge) {
    QLinearGradient g(0, 0, kW, 0);
    g.setColorAt(0, edge);
    g.setColorAt(0.5, centre);
    g.setColorAt(1, edge);
    p.fillRect(QRect(0, 0, kW, kH), g);
}

}  // namespace

QImage SymbolPicture(int code, SymbolVariant variant) {
    const QImage layer = SymbolLayer(code);
    // The cell needs no fill of its own, since both branches first paint the background over its
    // whole area.
    QImage cell(kW, kH, QImage::Format_ARGB32_Premultiplied);
    QPainter p;
    BeginPainter(p, cell);
    if (variant == SymbolVariant::Flash) {
        DrawReelBackground(p, QColor(255, 250, 190), QColor(255, 170, 40));
        // A white halo round the symbol: the layer's shape stamped in white around it.
        QImage halo = layer;
        {
            QPainter h(&halo);
            // SourceIn keeps the white in proportion to the alpha already there, so the symbol
            // becomes a white silhouette with the same smooth edges. The inner block ends this
            // painter before the halo is drawn.
            h.setCompositionMode(QPainter::CompositionMode_SourceIn);
            h.fillRect(halo.rect(), QColor(255, 255, 255));
        }
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                // The limit rounds the halo off: an offset of (2, 1) gives 5 and is stamped, (2,
                // 2) gives 8 and is not. That drops the four corners and leaves 21 stamps.
                if (dx * dx + dy * dy <= 5) p.drawImage(dx, dy, halo);
            }
        }
        p.drawImage(0, 0, Darkened(layer, 1.15, QColor(255, 255, 255), 0.08));
    } else {
        DrawReelBackground(p, QColor(252, 248, 236), QColor(196, 188, 172));
        p.drawImage(0, 0, layer);
    }
    p.end();
    QImage out = cell.convertToFormat(QImage::Format_RGB888);
    // Dimming comes after the cell is flattened, so symbol and background change together. The
    // result is converted again so that every variant returns RGB888.
    if (variant == SymbolVariant::Dim) {
        out = Darkened(out, 0.40, QColor(10, 14, 40), 0.12).convertToFormat(QImage::Format_RGB888);
    }
    return out;
}

// The aspect ratio is kept, so one side may come out smaller than asked: a request for 40 x 40
// gives 40 x 24. Callers that centre the icon need the returned size.
QImage SymbolIcon(int code, int w, int h) {
    const QImage layer = SymbolLayer(code);
    return layer.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace vellora::assets
