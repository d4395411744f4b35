// SPDX-License-Identifier: GPL-3.0-or-later

#include "cabinet_art.h"

#include <QPainterPath>
#include <algorithm>
#include <cstring>
#include <utility>

#include "art_common.h"
#include "cabinet/sprite_regions.h"
#include "parts_art.h"
#include "symbols.h"

namespace vellora::assets {

namespace {

// Paints the cabinet front in layers and converts it for the sprite sheet. CabinetBase draws the
// fixed parts once, from the lacquer up to the settings panel, and keeps the result for later
// calls, so fonts must be loaded before the first one. CabinetBackdrop cuts pieces from that base,
// and CabinetView uses them to blend the lever, stop buttons and window button onto a copy.
// CabinetSource then adds one repeated row to the finished view. Coordinates are picture pixels,
// partly literals and partly points from the cabinet layout.
constexpr int kW = kCabinetWidth;
constexpr int kH = kCabinetViewHeight;

const QColor kPanelBack(22, 16, 30);

// Fills the full picture with opaque colour, so it has to be the first layer. It leaves its last
// pen and brush set on the painter; the later layers set their own before they stroke.
void DrawLacquer(QPainter& p) {
    QLinearGradient g(0, 0, 0, kH);
    g.setColorAt(0, QColor(52, 12, 28));
    g.setColorAt(0.45, QColor(34, 8, 20));
    g.setColorAt(1, QColor(16, 4, 10));
    p.fillRect(QRect(0, 0, kW, kH), g);
    // A soft diagonal sheen across the lacquer.
    QLinearGradient sheen(0, 0, kW, kH);
    // The highlight rises from clear at 0 to its peak at 0.30 and is gone again at 0.38, so it
    // shows as one band with a soft and a sharp side. An alpha of 22 out of 255 keeps it faint.
    sheen.setColorAt(0.0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.30, QColor(255, 220, 230, 22));
    sheen.setColorAt(0.38, QColor(255, 255, 255, 0));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRect(0, 0, kW, kH), sheen);
    DrawMetalFrame(p, QRectF(0, 0, kW, kH), 3, 6, false);
    p.setPen(QPen(palette::kGold, 1));
    p.setBrush(Qt::NoBrush);
    // The chrome frame fills the outer 3 pixels; 3.5 is the centre of the fourth, which puts the
    // gold line directly against it.
    p.drawRoundedRect(QRectF(3.5, 3.5, kW - 7, kH - 7), 4, 4);
}

// Goes through DrawShadowText, which restores the painter, so a label can be placed between other
// strokes without disturbing their pen.
void Label(QPainter& p, const QRectF& r, const QString& text, int px, int flags = Qt::AlignCenter,
           const QColor& colour = palette::kLabel, bool bold = false) {
    DrawShadowText(p, r, text, colour, UiFont(px, bold, true), flags);
}

// A digit well: dark glass of the digit background behind `digits` glyphs at (x, y).
void DigitWell(QPainter& p, int x, int y, int digits, int gw, int gh, const QImage& strip) {
    p.save();
    p.setPen(QPen(palette::kGoldDark, 1));
    p.setBrush(Qt::NoBrush);
    // The border lies 2.5 pixels outside the glyphs. Two 15-pixel digits at x = 100 cover 100 to
    // 130 and the border runs from 97.5 to 132.5, so neighbouring items must leave that margin
    // free.
    p.drawRoundedRect(QRectF(x - 2.5, y - 2.5, digits * gw + 5, gh + 5), 2, 2);
    p.restore();
    for (int i = 0; i < digits; ++i) {
        // Copies the blank cell out of the strip for each position. The strip's cells must really
        // be gw by gh, otherwise the source rectangle cuts into a neighbouring glyph.
        p.drawImage(QPoint(x + i * gw, y), strip, QRect(kBlankGlyph * gw, 0, gw, gh));
    }
}

void DrawReelArea(QPainter& p) {
    // Recess and metal frame round the three reels.
    p.fillRect(QRectF(16, 112, 288, 166), QColor(8, 6, 10));
    // The 5-pixel band covers x 14 to 19 and the recess fill starts at 16, so the two overlap and
    // no lacquer shows between them. The frame must follow the fill to stay on top.
    DrawMetalFrame(p, QRectF(14, 110, 292, 170), 5, 6, true);
    for (Reel reel : kReels) {
        const int x0 = ReelX(reel);
        // The gradient starts at this reel's own left edge, which gives the three reels the same
        // shading: dark at both sides and bright in the middle, like a cylinder.
        QLinearGradient cyl(x0, 0, x0 + kReelWidth, 0);
        cyl.setColorAt(0, QColor(150, 144, 132));
        cyl.setColorAt(0.5, QColor(250, 246, 234));
        cyl.setColorAt(1, QColor(150, 144, 132));
        p.fillRect(QRect(x0, kReelWindowTop, kReelWidth, kReelWindowBottom - kReelWindowTop), cyl);
        // Flat dark strips of kReelShadeRows rows sit directly above and below the window, outside
        // the gradient area.
        p.fillRect(QRect(x0, kReelWindowTop - kReelShadeRows, kReelWidth, kReelShadeRows),
                   QColor(70, 66, 60));
        p.fillRect(QRect(x0, kReelWindowBottom, kReelWidth, kReelShadeRows), QColor(70, 66, 60));
    }
    // Mullions between the reels.
    for (const int x : {104, 200}) {
        QLinearGradient m(x, 0, x + 16, 0);
        m.setColorAt(0, QColor(20, 16, 22));
        m.setColorAt(0.5, QColor(70, 60, 76));
        m.setColorAt(1, QColor(20, 16, 22));
        p.fillRect(QRect(x, 116, 16, 162), m);
    }
    // These side strips fit the frame's inner edges: the left one starts at 14 + 5 = 19 and the
    // right one ends at 306 - 5 = 301.
    p.fillRect(QRect(19, 116, 5, 162), QColor(20, 16, 22));
    p.fillRect(QRect(296, 116, 5, 162), QColor(20, 16, 22));
    // Payline markers: three rows on each side, at the rows' middles.
    for (const int y : {ReelRowTop(0) + kSymbolHeight / 2, ReelRowTop(1) + kSymbolHeight / 2,
                        ReelRowTop(2) + kSymbolHeight / 2}) {
        for (const int side : {0, 1}) {
            QPolygonF tri;
            if (side == 0) {
                // The left marker points right and its partner points left. They mirror about x =
                // 160, so paired x values add up to 320, as in 5 and 315 or 12 and 308.
                tri << QPointF(5, y - 5) << QPointF(12, y) << QPointF(5, y + 5);
            } else {
                tri << QPointF(315, y - 5) << QPointF(308, y) << QPointF(315, y + 5);
            }
            p.setPen(QPen(palette::kGoldDark, 1));
            p.setBrush(palette::kGoldLight);
            p.drawPolygon(tri);
        }
    }
    // Diagonal-line markers in the corners.
    p.setPen(QPen(palette::kGoldLight, 1.5));
    p.drawLine(QPointF(5, 116), QPointF(11, 122));
    p.drawLine(QPointF(5, 278), QPointF(11, 272));
    p.drawLine(QPointF(315, 116), QPointF(309, 122));
    p.drawLine(QPointF(315, 278), QPointF(309, 272));
}

void DrawTopArea(QPainter& p) {
    // The JAC lamp row and its labels.
    p.fillRect(QRectF(4, 47, 314, 35), kPanelBack);
    p.setPen(QPen(palette::kGoldDark, 1));
    p.setBrush(Qt::NoBrush);
    // Half-pixel coordinates put the one-pixel line on pixel centres; a width of 313 from 4.5 ends
    // at 317.5, still inside the fill that ends at 318.
    p.drawRect(QRectF(4.5, 47.5, 313, 34));
    Label(p, QRectF(6, 50, 53, 14), QStringLiteral("JAC"), 11, Qt::AlignCenter, QColor(140, 240, 140), true);
    Label(p, QRectF(6, 64, 53, 14), QStringLiteral("入賞"), 11, Qt::AlignCenter, QColor(140, 240, 140));
    Label(p, QRectF(193, 50, 66, 14), QStringLiteral("JAC IN"), 11, Qt::AlignCenter, QColor(130, 220, 255),
          true);
    Label(p, QRectF(193, 64, 66, 14), QStringLiteral("▶ 残り"), 11, Qt::AlignCenter, QColor(130, 220, 255));
    // The lamp pictures come after the panel fill, because an opaque fill painted later would hide
    // any lamp lying within it.
    p.drawImage(ToQPoint(kJacWinLampsAt), JacWinLamps(false));
    p.drawImage(ToQPoint(kJacInLampsAt), JacInLamps(false));
    p.drawImage(ToQPoint(kTopLampAt), TopLamp(false));
    p.drawImage(ToQPoint(kNoticeLampsAt), NoticeLamps(false));
    // The title plate on the right.
    const QRectF plate(324, 4, 157, 43);
    QLinearGradient g(plate.topLeft(), plate.bottomLeft());
    g.setColorAt(0, QColor(90, 14, 40));
    g.setColorAt(1, QColor(40, 4, 18));
    p.fillRect(plate, g);
    DrawMetalFrame(p, plate, 2, 4, true);
    Label(p, QRectF(330, 6, 145, 14), QStringLiteral("ぱちすろ"), 12, Qt::AlignCenter, palette::kGoldLight);
    // This gradient is given in picture coordinates, not relative to the text. If the title
    // rectangle below moves up or down, 19 and 40 have to move with it or the letters lose their
    // shading.
    QLinearGradient tg(0, 19, 0, 40);
    tg.setColorAt(0, QColor(255, 250, 220));
    tg.setColorAt(1, palette::kGold);
    QFont title = UiFont(18, true, false);
    // The spacing is set on the font before DrawOutlinedText measures it, so the centring takes
    // the wider text into account.
    title.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    DrawOutlinedText(p, QRectF(324, 19, 157, 24), QStringLiteral("VELLORA"), title, QBrush(tg),
                     QColor(60, 0, 20), 2);
}

// Expects a strip with cells of 12 by 17 pixels, the size used for the blank digits below.
void DrawCounters(QPainter& p, const QImage& small) {
    const QRectF panel(328, 51, 150, 82);
    p.fillRect(panel, kPanelBack);
    DrawMetalFrame(p, panel.adjusted(-2, -2, 2, 2), 2, 3, false);
    Label(p, QRectF(334, 56, 96, 17), QStringLiteral("BIG"), 13, Qt::AlignLeft | Qt::AlignVCenter,
          QColor(255, 110, 110), true);
    Label(p, QRectF(334, 75, 96, 17), QStringLiteral("REG"), 13, Qt::AlignLeft | Qt::AlignVCenter,
          QColor(120, 170, 255), true);
    Label(p, QRectF(334, 95, 76, 17), QStringLiteral("ゲーム数"), 12, Qt::AlignLeft | Qt::AlignVCenter);
    Label(p, QRectF(334, 114, 76, 17), QStringLiteral("総ゲーム数"), 12, Qt::AlignLeft | Qt::AlignVCenter);
    // One glass for the four counters, blank digits where they show.
    p.fillRect(QRectF(410, 54, 66, 78), palette::kPanel);
    p.setPen(QPen(palette::kGoldDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(409.5, 53.5, 67, 79), 2, 2);
    p.setPen(QPen(QColor(40, 40, 64), 1));
    // Separates the two bonus counters above from the two game counters below; its half-pixel y
    // keeps it one pixel thick under antialiasing.
    p.drawLine(QPointF(411, 93.5), QPointF(475, 93.5));
    // Three cells make 36 pixels for the bonus counts, while the game counts below get five cells
    // and 60 pixels.
    for (const platform::Point at : {kBigDigitsAt, kRegDigitsAt}) {
        for (int i = 0; i < 3; ++i)
            p.drawImage(QPoint(at.x + 12 * i, at.y), small, QRect(kBlankGlyph * 12, 0, 12, 17));
    }
    for (const platform::Point at : {kPlayDigitsAt, kTotalDigitsAt}) {
        for (int i = 0; i < 5; ++i)
            p.drawImage(QPoint(at.x + 12 * i, at.y), small, QRect(kBlankGlyph * 12, 0, 12, 17));
    }
}

void DrawHistoryAndGraph(QPainter& p) {
    // Bonus history: five rows of 20 pixels; thin separators in each row's spare 20th line.
    Label(p, QRectF(335, 135, 135, 13), QStringLiteral("ボーナス履歴"), 11, Qt::AlignCenter,
          palette::kGoldLight);
    // Position comes from the layout and size from the sheet region, so the well fits the history
    // picture that belongs there even if either is changed.
    const QRect history = PlacedRect(kHistoryAt, PictureId::BlankHistory);
    DrawMetalFrame(p, QRectF(history).adjusted(-3, -3, 3, 3), 3, 3, false);
    p.fillRect(history, palette::kPanel);
    // Five rows need four separators, at offsets 19, 39, 59 and 79 from the top; the last row has
    // none below it.
    for (int r = 0; r < 4; ++r) {
        p.fillRect(QRect(history.x(), history.y() + 20 * r + 19, history.width(), 1), QColor(34, 36, 60));
    }
    // Coin graph: horizontal guide lines only, so the graph's sideways scroll leaves them intact.
    Label(p, QRectF(335, 252, 135, 14), QStringLiteral("コイングラフ"), 11, Qt::AlignCenter,
          palette::kGoldLight);
    const QRect graph = PlacedRect(kGraphAt, PictureId::BlankGraph);
    DrawMetalFrame(p, QRectF(graph).adjusted(-3, -3, 3, 3), 3, 3, false);
    p.fillRect(graph, QColor(6, 10, 24));
    // Guides fall at 15, 30, 45 and so on. The one at offset 0 takes the background colour and
    // therefore does not show at the top edge.
    for (int y = 0; y < graph.height(); y += 15) {
        p.fillRect(QRect(graph.x(), graph.y() + y, graph.width(), 1),
                   y == 0 ? QColor(6, 10, 24) : QColor(26, 36, 64));
    }
}

void DrawSettings(QPainter& p, const QImage& large) {
    Label(p, QRectF(334, 365, 94, 14), QStringLiteral("自動運転 (A)"), 12, Qt::AlignRight | Qt::AlignVCenter);
    p.drawImage(ToQPoint(kAutoLampAt), AutoLamp(false));
    Label(p, QRectF(334, 381, 108, 15), QStringLiteral("ウェイト"), 12, Qt::AlignLeft | Qt::AlignVCenter);
    Label(p, QRectF(334, 417, 108, 15), QStringLiteral("リール速度"), 12, Qt::AlignLeft | Qt::AlignVCenter);
    // Pairing a bar with its digits lets one loop draw both settings alike; a further setting
    // would need just another pair here.
    const std::pair<platform::Rect, platform::Point> settings[] = {{kSpeedBarRect, kSpeedDigitsAt},
                                                                   {kDotBarRect, kDotDigitsAt}};
    for (const auto& [bar, digits] : settings) {
        // The track under the scroll bar widget.
        const QRect track(bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top);
        p.fillRect(track, QColor(10, 8, 14));
        p.setPen(QPen(palette::kGoldDark, 1));
        p.setBrush(Qt::NoBrush);
        // Growing by half a pixel places the outline in the ring of pixels round the track, where
        // a widget that fills the track does not cover it.
        p.drawRect(QRectF(track).adjusted(-0.5, -0.5, 0.5, 0.5));
        DigitWell(p, digits.x, digits.y, 2, 15, 19, large);
    }
    Label(p, QRectF(334, 454, 140, 11), QStringLiteral("Ver. 2.2"), 9, Qt::AlignRight | Qt::AlignVCenter,
          palette::kGold);
}

// The control deck: a brushed, dark metal shelf. It shades top to bottom only, so the three stop buttons,
// which share one picture, sit on identical backgrounds.
void DrawDeck(QPainter& p) {
    for (int y = 280; y < 358; ++y) {
        // Runs from 0 at row 280 to 77/78 at row 357, so the last row stops just short of the
        // darker colour.
        const double t = (y - 280) / 78.0;
        QColor c = Mix(QColor(52, 46, 62), QColor(20, 16, 26), t);
        // Turns the row number into a repeatable offset from -3 to 3, so the grain is the same on
        // each run. The product wraps as unsigned, is shifted by 13 and reduced modulo 7. Row 280
        // wraps to 212670872, shifts to 25960, leaves 4 and so gets +1, turning (52, 46, 62) into
        // (53, 47, 63).
        const int grain = static_cast<int>((static_cast<unsigned>(y) * 2654435761u >> 13) % 7) - 3;
        c = QColor(std::clamp(c.red() + grain, 0, 255), std::clamp(c.green() + grain, 0, 255),
                   std::clamp(c.blue() + grain, 0, 255));
        // One fill per row, from x 4 up to 320, where the gold divider begins. Varying the colour
        // along x would break the shared stop button background.
        p.fillRect(QRect(4, y, 316, 1), c);
    }
    p.setPen(QPen(palette::kChromeLight, 1));
    p.drawLine(QPointF(4, 279.5), QPointF(320, 279.5));
    p.setPen(QPen(palette::kGoldDark, 1));
    p.drawLine(QPointF(4, 358.5), QPointF(320, 358.5));
    p.drawImage(ToQPoint(kBetFrameAt), BetFrame(4));
    Label(p, QRectF(4, 335, 56, 13), QStringLiteral("スタート"), 10);
    Label(p, QRectF(4, 345, 56, 12), QStringLiteral("SPACE"), 9, Qt::AlignCenter, palette::kGold);
    static const char* const kKeys[3] = {"左  B", "中  N", "右  M"};
    for (int i = 0; i < kReelCount; ++i) {
        // The text centre lies 21.5 pixels right of the button's left edge (-4 + 51 / 2), so the
        // two literals depend on the button picture's width.
        Label(p, QRectF(kStopButtonAt[i].x - 4, 344, 51, 13), QString::fromUtf8(kKeys[i]), 10);
    }
    Label(p, QRectF(258, 344, 60, 13), QStringLiteral("窓 F"), 10);
}

void DrawPayTable(QPainter& p) {
    const QRectF plate(6, 362, 312, 53);
    p.fillRect(plate, QColor(14, 10, 20));
    DrawMetalFrame(p, plate.adjusted(-1, -1, 1, 1), 2, 3, true);
    struct Entry {
        int code;
        const char* pay;
    };
    // Listed in display order, four to a row. Code 3 appears twice because the same symbol stands
    // for the replay and for the JAC win.
    static const Entry kEntries[8] = {{0, "BIG"}, {1, "REG"}, {4, "15"},     {5, "10"},
                                      {6, "6"},   {2, "2/4"}, {3, "再遊技"}, {3, "JAC15"}};
    for (int k = 0; k < 8; ++k) {
        // Columns are 77.5 pixels apart and rows 24.5. Entry 6 falls in column 2 of row 1, which
        // gives x = 9 + 155 = 164 and y = 364.5 + 24.5 = 389.
        const qreal x = 9 + (k % 4) * 77.5;
        const int row = k / 4;
        const qreal y = 364.5 + row * 24.5;
        const QImage icon = SymbolIcon(kEntries[k].code, 36, 22);
        // Uses the icon's actual size to centre it in its 36 by 22 cell: an icon 30 wide moves 3
        // pixels to the right.
        p.drawImage(QPointF(x + (36 - icon.width()) / 2.0, y + (22 - icon.height()) / 2.0), icon);
        const bool bonus = k < 2;
        QColor c = bonus ? QColor(255, 120, 120) : palette::kGoldLight;
        // These overrides go by position in kEntries, not by symbol code, so reordering the table
        // means changing the indices here and in the font size below.
        if (k == 1) c = QColor(130, 180, 255);
        if (k == 7) c = QColor(140, 240, 140);
        Label(p, QRectF(x + 37, y, 38, 22), QString::fromUtf8(kEntries[k].pay), k == 7 ? 10 : 12,
              Qt::AlignLeft | Qt::AlignVCenter, c, true);
    }
}

// Expects cells of 15 by 19 pixels in the strip. The panel fill comes first, as it would otherwise
// erase the wells and the payout picture placed on it.
void DrawBottom(QPainter& p, const QImage& medium) {
    const QRectF strip(6, 418, 312, 47);
    p.fillRect(strip, kPanelBack);
    DrawMetalFrame(p, strip.adjusted(-1, -1, 1, 1), 2, 3, false);
    Label(p, QRectF(10, 424, 90, 16), QStringLiteral("ボーナスゲーム"), 11, Qt::AlignCenter,
          palette::kGoldLight);
    DigitWell(p, kBonusGamesDigitsAt.x, kBonusGamesDigitsAt.y, 2, 15, 19, medium);
    Label(p, QRectF(100, 444, 52, 19), QStringLiteral("払出"), 12, Qt::AlignRight | Qt::AlignVCenter,
          palette::kGoldLight);
    DigitWell(p, kPaidDigitsAt.x, kPaidDigitsAt.y, 2, 15, 19, medium);
    p.drawImage(ToQPoint(kPayoutAt), PayoutFrame(4));
    Label(p, QRectF(230, 423, 85, 17), QStringLiteral("クレジット"), 12, Qt::AlignCenter,
          palette::kGoldLight);
    // Five cells give 75 pixels, enough for a credit of 99999.
    DigitWell(p, kCoinDigitsAt.x, kCoinDigitsAt.y, 5, 15, 19, medium);
}

// Everything but the controls, which are drawn over it.
const QImage& CabinetBase() {
    // The lambda runs on the first call and its result stays for the life of the program. Whatever
    // fonts are in force at that moment are baked in, and callers must not expect later changes to
    // show.
    static const QImage base = [] {
        QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so it is filled before the painter blends onto it.
        img.fill(Qt::black);
        QPainter p;
        BeginPainter(p, img);
        // The strips are made once here and handed down to the layers, and they are needed for
        // nothing but their blank cells.
        const QImage large = DigitStrip(DigitStyle::Large);
        const QImage medium = DigitStrip(DigitStyle::Medium);
        const QImage small = DigitStrip(DigitStyle::Small);
        DrawLacquer(p);
        // A gold strip divides the machine face from the player's panel.
        p.fillRect(QRectF(320, 8, 2, kH - 16), palette::kGoldDark);
        DrawTopArea(p);
        DrawReelArea(p);
        DrawDeck(p);
        DrawPayTable(p);
        DrawBottom(p, medium);
        DrawCounters(p, small);
        DrawHistoryAndGraph(p);
        DrawSettings(p, large);
        p.end();
        // The painter has ended by now, so the drawing is complete. Dropping alpha gives three
        // bytes per pixel, the layout that CabinetSource copies.
        return img.convertToFormat(QImage::Format_RGB888);
    }();
    return base;
}

}  // namespace

// Cuts from the base and not from the finished view, so a control is blended over bare cabinet and
// not over an earlier picture of itself.
QImage CabinetBackdrop(const QRect& r) {
    return CabinetBase().copy(r);
}

QImage CabinetView() {
    // An explicit copy keeps the painting below away from the cached base, which CabinetBackdrop
    // goes on reading in this function.
    QImage img = CabinetBase().copy();
    QPainter p(&img);
    p.drawImage(ToQPoint(kLeverAt), Lever(LeverState::ManualReady, CabinetBackdrop(kLeverRect)));
    // One picture serves the three buttons although its backdrop comes from the first position.
    // That holds as long as the buttons share one height and the deck behind them does not vary
    // sideways.
    const QImage off = StopButton(StopButtonState::Off, CabinetBackdrop(kStopButtonRect));
    for (const platform::Point at : kStopButtonAt) p.drawImage(ToQPoint(at), off);
    p.drawImage(ToQPoint(kWindowButtonAt), WindowButton(CabinetBackdrop(kWindowButtonRect)));
    p.end();
    return img;
}

// Needs a view of kW by kH pixels in RGB888, as CabinetView returns; another format or a smaller
// picture would make the row copy read the wrong bytes.
QImage CabinetSource(const QImage& view) {
    QImage src(kW, kH + 1, QImage::Format_RGB888);
    for (int y = 0; y < kH + 1; ++y) {
        // Rows up to 234 map to themselves and later ones shift by one: 234 takes 234, 235 takes
        // 234 again, 236 takes 235, and the last row, 468, takes 467.
        const int from = y <= kCabinetDroppedRow ? y : y - 1;
        // Copies just the pixel bytes of a row. Going through scanLine row by row allows for
        // padding at the row ends.
        memcpy(src.scanLine(y), view.constScanLine(from), static_cast<size_t>(kW) * 3);
    }
    return src;
}

}  // namespace vellora::assets
