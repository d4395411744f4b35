// SPDX-License-Identifier: GPL-3.0-or-later

#include "parts_art.h"

#include <QPainterPath>
#include <array>
#include <cmath>

#include "art_common.h"
#include "machine/cabinet_layout.h"
#include "machine/tables.h"
#include "symbols.h"

namespace vellora::assets {

namespace {

// Paints the cabinet's lamps, digits, controls, coin animations, emblem, banner and tiles in code,
// one function per picture. Each picture function makes a premultiplied canvas of fixed size,
// paints it from back to front, ends the painter and converts the result. Pictures that fill their
// rectangle leave through Opaque, while those with see-through surroundings leave through
// KeyedToRgb. The lever and buttons start from a piece of backdrop instead, so their corners match
// what lies behind them. The state or frame number passed in changes colours and positions but not
// the picture's size, so the variants of a part are interchangeable.
QImage NewArgb(int w, int h, const QColor& fill = Qt::transparent) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

QImage Opaque(const QImage& img) {
    // RGB888 has no alpha channel, so a pixel left fully transparent comes out black. Callers
    // therefore fill the whole canvas first. Wallpaper also depends on this format, because its
    // result goes straight to a BMP writer that refuses others.
    return img.convertToFormat(QImage::Format_RGB888);
}

QColor DeckColourAt() {
    return QColor(28, 24, 34);
}

// A w x h picture starting as a copy of the backdrop (or the flat deck colour).
QImage OnBackdrop(int w, int h, const QImage& backdrop) {
    // The backdrop must already be cropped so that its top left corner is the part's own corner,
    // because the copy starts at 0, 0. If it is smaller than w x h, QImage::copy fills the
    // remainder with zero pixels, which end up black. A null backdrop gives the same flat colour
    // that DeckColour reports, so the part still blends into a plain deck.
    if (backdrop.isNull()) return NewArgb(w, h, DeckColourAt());
    return backdrop.copy(0, 0, w, h).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A round lamp lens: lit lenses glow, dark ones show the coloured glass dimly.
void DrawLens(QPainter& p, const QRectF& r, const QColor& colour, bool on, qreal radius) {
    // The pen and brush are saved here and restored at the end, so callers can draw lenses in the
    // middle of other work. The radius rounds the corners: half the side makes a circle, as with
    // the 5 x 5 bulbs and radius 2.5 in TopLamp.
    p.save();
    if (on) {
        // The bright spot sits up and to the left of the centre, and the gradient reaches as far
        // as the longer side, so a wide lens still shades gradually towards its ends.
        QRadialGradient g(r.center() - QPointF(r.width() * 0.15, r.height() * 0.2),
                          std::max(r.width(), r.height()));
        g.setColorAt(0, QColor(255, 255, 240));
        g.setColorAt(0.35, colour.lighter(130));
        g.setColorAt(1, colour.darker(140));
        p.setBrush(g);
        p.setPen(QPen(colour.lighter(160), 1));
    } else {
        QRadialGradient g(r.center() - QPointF(r.width() * 0.15, r.height() * 0.2),
                          std::max(r.width(), r.height()));
        g.setColorAt(0, Mix(colour, QColor(0, 0, 0), 0.55));
        g.setColorAt(1, Mix(colour, QColor(0, 0, 0), 0.85));
        p.setBrush(g);
        p.setPen(QPen(Mix(colour, QColor(0, 0, 0), 0.5), 1));
    }
    p.drawRoundedRect(r, radius, radius);
    p.setPen(Qt::NoPen);
    // The white reflection is drawn on dark lenses too, at alpha 40 instead of 150, so an unlit
    // lamp still looks like glass.
    p.setBrush(QColor(255, 255, 255, on ? 150 : 40));
    p.drawEllipse(
        QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.12, r.width() * 0.35, r.height() * 0.22));
    p.restore();
}

// Segments a..g of a seven-segment digit.
constexpr std::array<std::uint8_t, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                    0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void DrawSevenSegment(QPainter& p, const QRectF& box, std::uint8_t lit, const QColor& on, const QColor& off,
                      qreal t) {
    // The box bounds the upright digit and t is the stroke thickness. Strokes run along centre
    // lines half a thickness inside the box, so their outer edges touch it before the slant is
    // applied.
    const qreal l = box.left(), r = box.right(), tp = box.top(), b = box.bottom();
    const qreal m = (tp + b) / 2;
    // The slant shifts points sideways in proportion to their height above the middle: half of it
    // to the right at the top, none at the middle, half to the left at the bottom. A small digit's
    // box is 8 wide, so the slant is 0.96 and its top moves by 0.48. The box needs that much room
    // on both sides, or digits would run into the next cell.
    const qreal slant = box.width() * 0.12;
    auto sx = [&](qreal x, qreal y) { return QPointF(x + slant * (m - y) / (b - tp) * 2 * 0.5, y); };
    const qreal lx = l + t / 2, rx = r - t / 2;
    const qreal g = 0.6;  // gap between neighbouring segments
    // A horizontal stroke is a hexagon with its points on the centre line, and vseg builds the
    // same shape upright. The pointed ends let strokes meet at a corner along a diagonal, with g
    // keeping them apart.
    auto hseg = [&](qreal y) {
        QPolygonF poly;
        poly << sx(lx + g, y) << sx(lx + g + t / 2, y - t / 2) << sx(rx - g - t / 2, y - t / 2)
             << sx(rx - g, y) << sx(rx - g - t / 2, y + t / 2) << sx(lx + g + t / 2, y + t / 2);
        return poly;
    };
    auto vseg = [&](qreal x, qreal y0, qreal y1) {
        QPolygonF poly;
        poly << sx(x, y0 + g) << sx(x + t / 2, y0 + g + t / 2) << sx(x + t / 2, y1 - g - t / 2)
             << sx(x, y1 - g) << sx(x - t / 2, y1 - g - t / 2) << sx(x - t / 2, y0 + g + t / 2);
        return poly;
    };
    // The order is fixed by the bit masks: bit s of lit switches entry s. It runs top, upper
    // right, lower right, bottom, lower left, upper left, middle. Reordering the entries without
    // changing the masks would garble the digits.
    const std::array<QPolygonF, 7> segs = {hseg(tp + t / 2), vseg(rx, tp + t / 2, m), vseg(rx, m, b - t / 2),
                                           hseg(b - t / 2),  vseg(lx, m, b - t / 2),  vseg(lx, tp + t / 2, m),
                                           hseg(m)};
    p.save();
    p.setPen(Qt::NoPen);
    for (int s = 0; s < 7; ++s) {
        const bool isLit = (lit >> s) & 1;
        // Unlit strokes are painted as well, in the off colour, so the whole figure stays faintly
        // visible as on a real display.
        p.setBrush(isLit ? on : off);
        p.drawPolygon(segs[static_cast<std::size_t>(s)]);
    }
    p.restore();
}

QColor LeverKnobColour(bool autoPlay) {
    return autoPlay ? QColor(40, 140, 255) : QColor(235, 30, 40);
}

}  // namespace

QColor DeckColour() {
    return DeckColourAt();
}

QImage TopLamp(bool on) {
    QImage img = NewArgb(311, 40);
    QPainter p;
    BeginPainter(p, img);
    QLinearGradient bg(0, 0, 0, 40);
    if (on) {
        bg.setColorAt(0, QColor(120, 20, 70));
        bg.setColorAt(0.5, QColor(200, 40, 110));
        bg.setColorAt(1, QColor(90, 10, 50));
    } else {
        bg.setColorAt(0, QColor(40, 10, 26));
        bg.setColorAt(0.5, QColor(56, 14, 36));
        bg.setColorAt(1, QColor(26, 6, 18));
    }
    p.fillRect(img.rect(), bg);
    DrawMetalFrame(p, QRectF(0, 0, 311, 40), 3, 5, true);
    // Chaser bulbs along the top and bottom edges.
    for (int i = 0; i < 25; ++i) {
        // The 25 bulbs run from x = 10 to x = 10 + 24 * 12.1 = 300.4, which leaves about the same
        // margin at both ends of the 311 wide picture.
        const qreal x = 10 + i * 12.1;
        for (const qreal y : {6.5, 33.5}) {
            const bool bright = on && (i % 2 == 0);
            DrawLens(p, QRectF(x - 2.5, y - 2.5, 5, 5), on ? QColor(255, 220, 90) : QColor(180, 150, 80),
                     on || bright, 2.5);
        }
    }
    QFont title = UiFont(25, true, false);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    const QRectF tr(8, 7, 295, 27);
    if (on) {
        // The glow is built from translucent outlines 8, 6 and 4 wide. They overlap near the
        // letters, so it is densest there and fades outwards. The solid title must follow, or the
        // glow would tint it.
        for (int w = 8; w >= 4; w -= 2) {
            DrawOutlinedText(p, tr, QStringLiteral("ヴェローラ"), title, QBrush(Qt::transparent),
                             QColor(255, 230, 120, 70), w);
        }
        QLinearGradient g(0, 9, 0, 33);
        g.setColorAt(0, QColor(255, 255, 230));
        g.setColorAt(1, QColor(255, 210, 90));
        DrawOutlinedText(p, tr, QStringLiteral("ヴェローラ"), title, QBrush(g), QColor(150, 40, 0), 2);
    } else {
        QLinearGradient g(0, 9, 0, 33);
        g.setColorAt(0, QColor(150, 120, 70));
        g.setColorAt(1, QColor(96, 70, 36));
        DrawOutlinedText(p, tr, QStringLiteral("ヴェローラ"), title, QBrush(g), QColor(20, 6, 10), 2);
    }
    p.end();
    return Opaque(img);
}

QImage NoticeLamps(bool on) {
    QImage img = NewArgb(313, 23, QColor(16, 12, 20));
    QPainter p;
    BeginPainter(p, img);
    // Lamp j announces what the lever start hinted at: replay, cherry, watermelon, plum, bell, and the
    // last one a chance (a bonus may be waiting).
    static const QColor kColours[6] = {QColor(60, 140, 255), QColor(255, 70, 80),  QColor(70, 220, 90),
                                       QColor(200, 90, 255), QColor(255, 210, 40), QColor(255, 120, 200)};
    // Symbol numbers for lamps 0 to 4, in the same order as kColours. Lamp 5 has no entry here and
    // takes the star branch below, so both tables must change together with the lamp count.
    static const int kSymbols[5] = {3, 2, 5, 6, 4};
    p.setPen(QPen(palette::kGoldDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 312, 22));
    for (int j = 0; j < kNoticeLampCount; ++j) {
        // Position and width come from the shared layout constants, less one pixel on each side,
        // so neighbouring lenses do not touch.
        const QRectF r(kNoticeLampX[static_cast<std::size_t>(j)] + 1, 1.5, kNoticeLampWidth - 2, 20);
        DrawLens(p, r, kColours[j], on, 6);
        QImage icon;
        if (j < 5) {
            icon = SymbolIcon(kSymbols[j], 36, 17);
        } else {
            icon = QImage(40, 17, QImage::Format_ARGB32_Premultiplied);
            icon.fill(Qt::transparent);
            // This second painter works on the icon while p stays active on the strip. It goes out
            // of scope at the end of the branch, before the icon is darkened or drawn.
            QPainter t;
            BeginPainter(t, icon);
            DrawOutlinedText(t, QRectF(0, 0, 40, 17), QStringLiteral("★"), UiFont(15, true, false),
                             QBrush(QColor(255, 240, 120)), QColor(120, 40, 0), 1.5);
        }
        // DrawLens dims only the glass, so the icon on top needs its own darkening, or it would
        // stand out on an unlit lamp.
        if (!on) icon = Darkened(icon, 0.35, QColor(20, 10, 20), 0.2);
        p.drawImage(QPointF(r.center().x() - icon.width() / 2.0, r.center().y() - icon.height() / 2.0), icon);
    }
    p.end();
    return Opaque(img);
}

QImage JacWinLamps(bool on) {
    const auto& kEdges = JacWinLampEdge;  // the lamps the evaluation lights and puts out one by one
    QImage img = NewArgb(130, 29, QColor(16, 12, 20));
    QPainter p;
    BeginPainter(p, img);
    for (int j = 0; j < 8; ++j) {
        // Lamp j spans edge j to edge j + 1, so eight lamps need nine edges. Taking 1.5 off each
        // side leaves a gap of 3 between lenses while the edges stay shared.
        const QRectF r(kEdges[j] + 1.5, 3, kEdges[j + 1] - kEdges[j] - 3, 23);
        DrawLens(p, r, QColor(80, 230, 90), on, 4);
        DrawShadowText(p, r.adjusted(0, 1, 0, 0), QString::number(j + 1),
                       on ? QColor(20, 60, 20) : QColor(70, 110, 70), UiFont(11, true, false));
    }
    p.end();
    return Opaque(img);
}

QImage JacInLamps(bool on) {
    // Built like JacWinLamps: three lamps between four shared edges, so moving an edge in the
    // table resizes the lamps on both sides of it.
    const auto& kEdges = JacInLampEdge;
    QImage img = NewArgb(53, 29, QColor(16, 12, 20));
    QPainter p;
    BeginPainter(p, img);
    for (int j = 0; j < 3; ++j) {
        const QRectF r(kEdges[j] + 1.5, 3, kEdges[j + 1] - kEdges[j] - 3, 23);
        DrawLens(p, r, QColor(60, 200, 255), on, 4);
        DrawShadowText(p, r.adjusted(0, 1, 0, 0), QString::number(j + 1),
                       on ? QColor(10, 40, 80) : QColor(60, 100, 130), UiFont(11, true, false));
    }
    p.end();
    return Opaque(img);
}

QImage DigitStrip(DigitStyle s) {
    // The large and medium styles share a 15 x 19 cell and differ only in colour, while the small
    // one uses 12 x 17. With eleven cells the strips are 165 or 132 pixels wide, and cell k starts
    // at k times the cell width.
    const int gw = s == DigitStyle::Small ? 12 : 15;
    const int gh = s == DigitStyle::Small ? 17 : 19;
    QColor on;
    switch (s) {
        case DigitStyle::Large:
            on = QColor(255, 176, 40);
            break;
        case DigitStyle::Medium:
            on = QColor(255, 58, 48);
            break;
        case DigitStyle::Small:
            on = QColor(110, 255, 130);
            break;
    }
    const QColor off = Mix(palette::kPanel, on, 0.13);
    QImage img = NewArgb(gw * 11, gh, palette::kPanel);
    QPainter p;
    BeginPainter(p, img);
    const qreal t = s == DigitStyle::Small ? 2.0 : 2.4;
    for (int k = 0; k < 11; ++k) {
        const QRectF box(k * gw + 2, 1.5, gw - 4, gh - 3);
        // Cells 0 to 9 hold the digits. Cell 10 has no stroke lit and serves as the blank, so an
        // empty position still shows the faint figure.
        const std::uint8_t lit = k < 10 ? kSegments[static_cast<std::size_t>(k)] : 0;
        DrawSevenSegment(p, box, lit, on, off, t);
    }
    p.end();
    return Opaque(img);
}

QImage AutoLamp(bool on) {
    QImage img = NewArgb(40, 14, QColor(16, 12, 20));
    QPainter p;
    BeginPainter(p, img);
    DrawLens(p, QRectF(1, 1, 38, 12), QColor(70, 240, 110), on, 5);
    DrawShadowText(p, QRectF(0, 0, 40, 14), QStringLiteral("AUTO"),
                   on ? QColor(10, 60, 20) : QColor(70, 110, 80), UiFont(10, true, false));
    p.end();
    return Opaque(img);
}

QImage Lever(LeverState s, const QImage& backdrop) {
    // The state is split into three independent questions: whose colour, knob up or down, and
    // glowing or not. A state in none of these lists is drawn as a manual lever, up and dim.
    // AutoSpin is in the first list only, so it gives a dim blue knob at the top.
    const bool autoPlay =
        s == LeverState::AutoReady || s == LeverState::AutoPulled || s == LeverState::AutoSpin;
    const bool pulled = s == LeverState::AutoPulled || s == LeverState::ManualPulled;
    const bool ready = s == LeverState::AutoReady || s == LeverState::ManualReady;
    QImage img = OnBackdrop(38, 37, backdrop);
    QPainter p;
    BeginPainter(p, img);
    // Base: a chrome hub on a dark slot.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 6, 10));
    p.drawRoundedRect(QRectF(13, 4, 12, 30), 5, 5);
    // The highlight's centre is two pixels up and left of the hub's own centre. The knob below is
    // lit from the same side.
    QRadialGradient hub(QPointF(17, 27), 9);
    hub.setColorAt(0, palette::kChromeLight);
    hub.setColorAt(1, palette::kChromeDark);
    p.setBrush(hub);
    p.drawEllipse(QPointF(19, 29), 7.5, 6);
    // Ready levers sit in a glowing ring.
    if (ready) {
        const QColor glow = autoPlay ? QColor(80, 200, 255) : QColor(255, 170, 40);
        // The widest and faintest ring goes first: width 6 at alpha 60, then 4 at 120, then 2 at
        // 180. Each narrower ring lies over the last, so the glow is strongest along its middle.
        for (int i = 3; i >= 1; --i) {
            QColor c = glow;
            c.setAlpha(60 * (4 - i));
            p.setPen(QPen(c, i * 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(19, pulled ? 25 : 9), 9, 9);
        }
    }
    // Shaft and knob.
    const QPointF knob = pulled ? QPointF(19, 25) : QPointF(19, 9);
    p.setPen(QPen(palette::kChrome, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 29), knob);
    p.setPen(QPen(palette::kChromeLight, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 29), knob + QPointF(-1, 0));
    // Only ready and pulled levers get the full colour; otherwise the knob is darkened, which
    // shows that the lever is not waiting for a pull.
    const QColor kc = ready || pulled ? LeverKnobColour(autoPlay) : LeverKnobColour(autoPlay).darker(170);
    QRadialGradient kg(knob + QPointF(-2.5, -2.5), 8);
    kg.setColorAt(0, QColor(255, 255, 255));
    kg.setColorAt(0.3, kc.lighter(120));
    kg.setColorAt(1, kc.darker(180));
    p.setPen(QPen(kc.darker(250), 1));
    p.setBrush(kg);
    p.drawEllipse(knob, 6.5, 6.5);
    p.end();
    return Opaque(img);
}

QImage StopButton(StopButtonState s, const QImage& backdrop) {
    QImage img = OnBackdrop(43, 48, backdrop);
    QPainter p;
    BeginPainter(p, img);
    const QPointF c(21.5, 22);
    // Chrome bezel.
    QConicalGradient ring(c, 45);
    // The first and last stops have the same colour, because a conical gradient meets itself at
    // its start angle and would show a seam there otherwise.
    ring.setColorAt(0, palette::kChromeLight);
    ring.setColorAt(0.25, palette::kChromeDark);
    ring.setColorAt(0.5, palette::kChromeLight);
    ring.setColorAt(0.75, palette::kChromeDark);
    ring.setColorAt(1, palette::kChromeLight);
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(ring);
    p.drawEllipse(c, 19.5, 19.5);
    p.setBrush(QColor(10, 8, 12));
    p.drawEllipse(c, 15.5, 15.5);
    const bool pressed = s == StopButtonState::Pressed;
    // A pressed lens moves down 1.5 and shrinks from radius 14 to 13. Its lower edge is then at 22
    // + 1.5 + 13 = 36.5, still inside the dark well, which ends at 37.5. A larger shift would run
    // over the bezel.
    const QPointF lc = pressed ? c + QPointF(0, 1.5) : c;
    const qreal lr = pressed ? 13.0 : 14.0;
    QRadialGradient lens(lc + QPointF(-4, -5), 18);
    if (s == StopButtonState::Lit) {
        lens.setColorAt(0, QColor(255, 255, 230));
        lens.setColorAt(0.3, QColor(255, 90, 60));
        lens.setColorAt(1, QColor(170, 10, 10));
    } else if (pressed) {
        lens.setColorAt(0, QColor(150, 90, 90));
        lens.setColorAt(1, QColor(50, 10, 14));
    } else {
        lens.setColorAt(0, QColor(120, 60, 64));
        lens.setColorAt(1, QColor(60, 14, 20));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(lens);
    p.drawEllipse(lc, lr, lr);
    if (s == StopButtonState::Lit) {
        // The glow has radius 18, so it spills over the well onto the chrome but stays inside the
        // outer rim at 19.5. It comes before the caption, which would be tinted otherwise.
        p.setBrush(QColor(255, 120, 80, 70));
        p.drawEllipse(c, 18, 18);
    }
    // The caption is placed from lc, not c, so it sinks together with the lens.
    DrawShadowText(p, QRectF(lc.x() - 14, lc.y() - 7, 28, 14), QStringLiteral("STOP"),
                   s == StopButtonState::Lit ? QColor(255, 255, 240) : QColor(190, 150, 150),
                   UiFont(9, true, false));
    // A pressed button sits deeper: its bezel shadow falls on the lens.
    if (pressed) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0, 150), 2.5));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // arc runs from 20 to 160 degrees, across the top of the lens, where the bezel would cast
        // its shadow.
        p.drawArc(QRectF(c.x() - 14, c.y() - 14, 28, 28), 20 * 16, 140 * 16);
    }
    p.end();
    return Opaque(img);
}

QImage WindowButton(const QImage& backdrop) {
    QImage img = OnBackdrop(38, 42, backdrop);
    QPainter p;
    BeginPainter(p, img);
    const QRectF key(3, 3, 32, 34);
    QLinearGradient g(key.topLeft(), key.bottomLeft());
    g.setColorAt(0, QColor(200, 206, 220));
    g.setColorAt(1, QColor(90, 96, 112));
    p.setPen(QPen(QColor(20, 20, 26), 1));
    p.setBrush(g);
    p.drawRoundedRect(key, 5, 5);
    p.setBrush(QColor(40, 60, 110));
    p.setPen(QPen(QColor(230, 236, 255), 1.2));
    p.drawRect(QRectF(9.5, 9.5, 19, 14));
    // The title bar of the miniature window goes over the rectangle drawn just before, so this
    // order matters. fillRect ignores the pen and adds no second outline.
    p.fillRect(QRectF(10, 10, 18.5, 3), QColor(230, 236, 255));
    DrawShadowText(p, QRectF(3, 24, 32, 13), QStringLiteral("F"), QColor(30, 30, 40),
                   UiFont(10, true, false));
    p.end();
    return Opaque(img);
}

QImage BetFrame(int k) {
    QImage img = NewArgb(35, 16);
    QPainter p;
    BeginPainter(p, img);
    // The frame shows on the slot plate: its own dark window with the BET legend and a coin sliding in.
    p.fillRect(img.rect(), QColor(20, 14, 26));
    p.setPen(QPen(palette::kGoldDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 34, 15));
    // Frames 0 to 3 show the moving coin over a dimmed legend. From 4 upwards the frame is the
    // resting one, with a bright legend and no coin.
    const bool rest = k >= 4;
    DrawShadowText(p, QRectF(1, 1, 22, 14), QStringLiteral("BET"),
                   rest ? QColor(255, 200, 80) : QColor(120, 90, 40), UiFont(9, true, false));
    if (!rest) {
        // The coin advances 5.5 pixels per frame: x is 4, 9.5, 15 and 20.5. It is 11 wide, so in
        // frame 3 it ends at 31.5, still within the 35 wide window.
        const qreal x = 4 + 5.5 * k;
        QRadialGradient coin(QPointF(x + 5, 6), 8);
        coin.setColorAt(0, QColor(255, 250, 200));
        coin.setColorAt(0.5, QColor(240, 190, 60));
        coin.setColorAt(1, QColor(150, 100, 10));
        p.setPen(QPen(QColor(110, 70, 0), 1));
        p.setBrush(coin);
        p.drawEllipse(QRectF(x, 2, 11, 12));
        p.setPen(QPen(QColor(150, 100, 20), 1));
        p.drawEllipse(QRectF(x + 2.5, 4.5, 6, 7));
    }
    p.end();
    return Opaque(img);
}

QImage BetOverlay() {
    QImage img = NewArgb(32, 32);
    QPainter p;
    BeginPainter(p, img);
    // The coin slot's chrome hood, right of the bet window: the coin disappears under it.
    const QRectF hood(17, 2, 12, 22);
    QLinearGradient g(hood.topLeft(), hood.topRight());
    g.setColorAt(0, palette::kChromeLight);
    g.setColorAt(0.5, palette::kChrome);
    g.setColorAt(1, palette::kChromeDark);
    p.setPen(QPen(QColor(20, 20, 26), 1));
    p.setBrush(g);
    p.drawRoundedRect(hood, 3, 3);
    p.setBrush(QColor(8, 6, 10));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(21.5, 6, 3, 14), 1.5, 1.5);
    p.end();
    // The area around the hood is transparent and has to stay see-through. Opaque would turn it
    // into a black square over the bet window.
    return KeyedToRgb(img, QColor(40, 40, 48));
}

QImage PayoutFrame(int k) {
    QImage img = NewArgb(40, 20);
    QPainter p;
    BeginPainter(p, img);
    p.fillRect(img.rect(), QColor(20, 14, 26));
    p.setPen(QPen(palette::kGoldDark, 1));
    p.drawRect(QRectF(0.5, 0.5, 39, 19));
    // A tray along the bottom; coins fall into it in frames 0..3.
    p.fillRect(QRectF(3, 14, 34, 4), QColor(150, 156, 170));
    p.fillRect(QRectF(3, 14, 34, 1), QColor(230, 234, 244));
    if (k < 4) {
        for (int c = 0; c < 3; ++c) {
            const qreal x = 6 + 11 * c;
            // The three coins are one step apart in the same four-step fall, with y at 1, 4.2, 7.4
            // or 10.6. In frame 2 they stand at 7.4, 10.6 and 1. The remainder restarts a coin at
            // the top after its lowest step, so frames 0 to 3 can repeat as a loop. The tray is
            // painted first, and the lowest coins lie over it.
            const qreal y = 1 + ((k + c) % 4) * 3.2;
            QRadialGradient coin(QPointF(x + 3, y + 3), 6);
            coin.setColorAt(0, QColor(255, 250, 200));
            coin.setColorAt(0.5, QColor(240, 190, 60));
            coin.setColorAt(1, QColor(150, 100, 10));
            p.setPen(QPen(QColor(110, 70, 0), 0.8));
            p.setBrush(coin);
            p.drawEllipse(QRectF(x, y, 8, 8));
        }
    } else {
        DrawShadowText(p, QRectF(0, 1, 40, 13), QStringLiteral("PAY"), QColor(255, 200, 80),
                       UiFont(9, true, false));
    }
    p.end();
    return Opaque(img);
}

QImage HistoryMark(int k) {
    QImage img = NewArgb(26, 19, palette::kPanel);
    QPainter p;
    BeginPainter(p, img);
    // Both tables are indexed by k without a check, so k must be 0, 1 or 2. Their entries belong
    // together in this order.
    static const QColor kColours[3] = {QColor(230, 40, 50), QColor(40, 110, 240), QColor(40, 180, 80)};
    static const char* const kTexts[3] = {"BIG", "REG", "JAC"};
    QLinearGradient g(0, 2, 0, 17);
    g.setColorAt(0, kColours[k].lighter(140));
    g.setColorAt(1, kColours[k].darker(130));
    p.setPen(QPen(kColours[k].lighter(170), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 2.5, 23, 14), 3, 3);
    DrawShadowText(p, QRectF(1, 2, 24, 15), QString::fromLatin1(kTexts[k]), QColor(255, 255, 255),
                   UiFont(10, true, false));
    p.end();
    return Opaque(img);
}

QImage Emblem() {
    QImage img = NewArgb(73, 45);
    QPainter p;
    BeginPainter(p, img);
    // Wings.
    for (int side = -1; side <= 1; side += 2) {
        // Both wings come from one outline, mirrored about x = 36.5, the middle of the 73 wide
        // picture; side takes the values -1 and 1. The roots lie 10 from the middle, behind the
        // shield painted afterwards, so their straight ends do not show.
        QPainterPath wing;
        wing.moveTo(36.5 + side * 10, 16);
        wing.cubicTo(36.5 + side * 22, 6, 36.5 + side * 30, 8, 36.5 + side * 35, 12);
        wing.cubicTo(36.5 + side * 28, 18, 36.5 + side * 26, 24, 36.5 + side * 30, 28);
        wing.cubicTo(36.5 + side * 22, 30, 36.5 + side * 16, 30, 36.5 + side * 10, 28);
        wing.closeSubpath();
        QLinearGradient g(0, 6, 0, 30);
        g.setColorAt(0, palette::kGoldLight);
        g.setColorAt(1, palette::kGoldDark);
        p.setPen(QPen(QColor(90, 60, 10), 1));
        p.setBrush(g);
        p.drawPath(wing);
    }
    // Shield with the V.
    QPainterPath shield;
    // The shield is symmetrical about the same middle line: its top corners at 22 and 51 are both
    // 14.5 away from it. A changed point needs its mirror image changed too.
    shield.moveTo(22, 4);
    shield.lineTo(51, 4);
    shield.cubicTo(51, 24, 46, 35, 36.5, 42);
    shield.cubicTo(27, 35, 22, 24, 22, 4);
    shield.closeSubpath();
    QLinearGradient sg(0, 4, 0, 42);
    sg.setColorAt(0, QColor(200, 30, 60));
    sg.setColorAt(1, QColor(90, 0, 30));
    p.setPen(QPen(palette::kGoldLight, 2.4));
    p.setBrush(sg);
    p.drawPath(shield);
    DrawOutlinedText(p, QRectF(22, 3, 29, 32), QStringLiteral("V"), UiFont(24, true, false),
                     QBrush(palette::kGoldLight), QColor(80, 40, 0), 2);
    p.end();
    // The program icon is made from this picture by matching the key colour exactly, so the
    // surroundings must leave here as that pure colour.
    return KeyedToRgb(img, QColor(60, 30, 20));
}

QImage DropBanner() {
    QImage img = NewArgb(319, 49);
    QPainter p;
    BeginPainter(p, img);
    QPainterPath ribbon;
    // The ends are notched like a ribbon: the points at x = 303 and x = 16 lie 12 inside the
    // corners, at y = 24.5, halfway between the edges at 8 and 41. The notches stay unpainted and
    // are keyed out with the border.
    ribbon.moveTo(4, 8);
    ribbon.lineTo(315, 8);
    ribbon.lineTo(303, 24.5);
    ribbon.lineTo(315, 41);
    ribbon.lineTo(4, 41);
    ribbon.lineTo(16, 24.5);
    ribbon.closeSubpath();
    QLinearGradient g(0, 8, 0, 41);
    g.setColorAt(0, QColor(255, 80, 90));
    g.setColorAt(0.5, QColor(200, 0, 40));
    g.setColorAt(1, QColor(110, 0, 20));
    p.setPen(QPen(palette::kGoldLight, 3));
    p.setBrush(g);
    p.drawPath(ribbon);
    QLinearGradient tg(0, 12, 0, 38);
    tg.setColorAt(0, QColor(255, 255, 220));
    tg.setColorAt(1, QColor(255, 200, 60));
    DrawOutlinedText(p, QRectF(0, 6, 319, 37), QStringLiteral("★ チャンス到来！ ★"), UiFont(24, true, true),
                     QBrush(tg), QColor(90, 0, 10), 3);
    p.end();
    return KeyedToRgb(img, QColor(60, 10, 20));
}

QImage BackgroundTile() {
    QImage img = NewArgb(77, 42, QColor(14, 8, 14));
    QPainter p;
    BeginPainter(p, img);
    // A lattice of small gold diamonds; the pattern's period divides the tile so tiles join.
    p.setPen(Qt::NoPen);
    for (int i = 0; i <= 1; ++i) {
        for (int j = 0; j <= 1; ++j) {
            // The second row is shifted by a quarter of the tile width, half the spacing between
            // diamonds. The four centres are (0, 0), (38.5, 0), (19.25, 21) and (57.75, 21).
            const QPointF c(i * 77.0 / 2 + (j % 2) * 77.0 / 4, j * 21.0);
            for (const QPointF off : {QPointF(0, 0), QPointF(77, 0), QPointF(0, 42), QPointF(77, 42)}) {
                QPolygonF d;
                const QPointF cc = c + off - QPointF(77, 42) * 0;
                // Each diamond is repeated one tile to the right, one down and both. The one at
                // (0, 0) thus also paints the pieces in the other three corners, and without the
                // copies it would be cut off at the joins.
                d << cc + QPointF(0, -4) << cc + QPointF(5, 0) << cc + QPointF(0, 4) << cc + QPointF(-5, 0);
                p.setBrush(QColor(90, 60, 30));
                p.drawPolygon(d);
            }
        }
    }
    p.end();
    return Opaque(img);
}

QImage Wallpaper() {
    // A mid-light satin lattice: the menu writes blue instructions and white headings straight onto it,
    // so the tile stays in the middle of the lightness range and free of strong contrasts.
    QImage img = NewArgb(200, 120, QColor(184, 176, 206));
    QPainter p;
    BeginPainter(p, img);
    // Diagonal lattice with a period of 40 x 40 (divides 200 x 120), so the tile joins on every side.
    p.setPen(QPen(QColor(198, 191, 218), 1.0));
    for (int x = -120; x <= 200; x += 40) {
        // Starting at x = -120 covers the left side: the falling line from x = -80, for example,
        // enters the tile at y = 80. Each step also adds a rising line across the same span.
        p.drawLine(QPointF(x, 0), QPointF(x + 120, 120));
        p.drawLine(QPointF(x + 120, 0), QPointF(x, 120));
    }
    p.setPen(Qt::NoPen);
    for (int y = 0; y <= 120; y += 40) {
        for (int x = 0; x <= 200; x += 40) {
            // The diamonds sit exactly where the lines cross, on multiples of 40 and halfway
            // between them. The loops include 200 and 120, so a diamond on an edge has its other
            // half on the opposite edge. They are painted after the lines to cover the crossings.
            for (const QPointF c : {QPointF(x, y), QPointF(x + 20, y + 20)}) {
                QPolygonF d;
                d << c + QPointF(0, -3) << c + QPointF(3, 0) << c + QPointF(0, 3) << c + QPointF(-3, 0);
                p.setBrush(QColor(168, 146, 118));
                p.drawPolygon(d);
            }
        }
    }
    p.end();
    return Opaque(img);
}

}  // namespace vellora::assets
