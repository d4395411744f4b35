// SPDX-License-Identifier: GPL-3.0-or-later

#include "preview.h"

#include <QPainter>
#include <array>

#include "art_common.h"
#include "cabinet/sprite_regions.h"
#include "cabinet_art.h"
#include "machine/cabinet_layout.h"
#include "machine/machine_state.h"
#include "machine/tables.h"
#include "parts_art.h"

namespace vellora::assets {

namespace {

// Composes pictures of the game window, and a contact sheet around them, from cut-outs of one
// sprite sheet. CabinetFrame does the main work: it paints the cabinet, then lamps, controls,
// history, graph, reels and numbers, so a later part covers an earlier one. Cut lifts out a
// region, Strip joins symbols into a reel and Digits sets a number from a glyph strip.
// BuildPreview takes one frame at rest and one in play and sets them beside the sheet, with
// samples and enlarged symbols below. Nothing is kept between calls; the sheet must have its
// regions where RegionOf and SymbolRegion say.
QImage Cut(const QImage& sheet, PictureId id) {
    const SheetRegion& r = RegionOf(id);
    return sheet.copy(r.left, r.top, r.width(), r.height());
}

// One reel strip picture (80 x 1248) of a variant, built the way start-up builds it.
QImage Strip(const QImage& sheet, int reel, SymbolVariant v) {
    // 1248 pixels are 26 rows of 48. The loop fills rows 1 to 21 with symbols 0 to 20 and leaves
    // row 0 and rows 22 to 25 for the wrap-around copies below.
    QImage strip(80, 1248, QImage::Format_RGB888);
    QPainter p(&strip);
    for (int i = 0; i < 21; ++i) {
        const SheetRegion r =
            SymbolRegion(ReelStrip[static_cast<std::size_t>(reel)][static_cast<std::size_t>(i)], v);
        p.drawImage(QPoint(0, 48 + 48 * i), sheet, QRect(r.left, r.top, 80, 48));
    }
    p.end();
    // The wrapped rows are read from a copy, so the strip is not source and target of the same
    // draw. Row 21 (symbol 20) goes to row 0, and rows 1 to 4 (symbols 0 to 3) go to rows 22 to
    // 25. A window at offset 1008 can then read symbols 20, 0 and 1 straight down without a
    // modulo.
    QImage copy = strip.copy();
    QPainter q(&strip);
    q.drawImage(QPoint(0, 0), copy, QRect(0, 1008, 80, 48));
    q.drawImage(QPoint(0, 1056), copy, QRect(0, 48, 80, 192));
    return strip;
}

// Draws `value` right-aligned in `digits` cells, with leading zeros as blank glyphs; `blank`
// empties the whole field. 127 in four cells gives blank, 1, 2, 7. A value too long for the field
// loses its high digits: 12345 in four cells shows 2345.
void Digits(QPainter& p, const QImage& sheet, PictureId strip, int x, int y, int digits, int value,
            bool blank) {
    const QImage s = Cut(sheet, strip);
    const int gw = s.width() / 11;
    int divisor = 1;
    for (int i = 1; i < digits; ++i) divisor *= 10;
    // The divisor starts at the highest place, 1000 for four cells, and loses a factor of ten per
    // cell. It reaches 0 only after the last cell, when the loop ends, so there is no division by
    // zero.
    for (int i = 0; i < digits; ++i, divisor /= 10) {
        int glyph = (value / divisor) % 10;
        // The last cell is exempt from zero blanking, so a value of 0 still shows one 0.
        if (blank || (i < digits - 1 && value < divisor)) glyph = kBlankGlyph;
        p.drawImage(QPoint(x + i * gw, y), s, QRect(glyph * gw, 0, gw, s.height()));
    }
}

void MockScrollBar(QPainter& p, const platform::Rect& bar, double pos) {
    const int x = bar.left;
    const int y = bar.top;
    p.fillRect(QRect(x, y, 108, 19), QColor(200, 200, 204));
    p.fillRect(QRect(x + 1, y + 1, 17, 17), QColor(226, 226, 230));
    p.fillRect(QRect(x + 90, y + 1, 17, 17), QColor(226, 226, 230));
    p.fillRect(QRect(static_cast<int>(x + 19 + pos * 54), y + 2, 16, 15), QColor(150, 150, 160));
}

QImage CabinetFrame(const QImage& sheet, bool inPlay) {
    QImage win(kCabinetWidth, kCabinetHeight, QImage::Format_RGB888);
    QPainter p(&win);
    const SheetRegion& cab = RegionOf(PictureId::CabinetPicture);
    p.drawImage(QRect(0, 0, kCabinetWidth, kCabinetScaledHeight), sheet,
                QRect(cab.left, cab.top, cab.width(), cab.height()));
    auto draw = [&](PictureId id, platform::Point at) { p.drawImage(ToQPoint(at), Cut(sheet, id)); };
    // Draws a region with its background removed. The bottom-left pixel gives the key colour, and
    // each pixel equal to it becomes transparent, inside the shape as well. The picture must
    // therefore keep background in that corner. The conversion to ARGB32 comes first because
    // transparency needs an alpha channel.
    auto keyed = [&](PictureId name, int x, int y) {
        QImage img = Cut(sheet, name).convertToFormat(QImage::Format_ARGB32);
        const QRgb key = img.pixel(0, img.height() - 1);
        for (int yy = 0; yy < img.height(); ++yy) {
            for (int xx = 0; xx < img.width(); ++xx) {
                if (img.pixel(xx, yy) == key) img.setPixel(xx, yy, qRgba(0, 0, 0, 0));
            }
        }
        p.drawImage(QPoint(x, y), img);
    };
    draw(PictureId::WindowButtonUp, kWindowButtonAt);
    draw(inPlay ? PictureId::TopLampOn : PictureId::TopLampOff, kTopLampAt);
    draw(inPlay ? vellora::PayoutFrame(1) : vellora::PayoutFrame(4), kPayoutAt);
    draw(PictureId::NoticeLampsOff, kNoticeLampsAt);
    draw(inPlay ? PictureId::AutoLampOn : PictureId::AutoLampOff, kAutoLampAt);
    draw(PictureId::JacInLampsOff, kJacInLampsAt);
    draw(PictureId::JacWinLampsOff, kJacWinLampsAt);
    if (inPlay) {
        const QImage on = Cut(sheet, PictureId::NoticeLampsOn);
        // Lights a single lamp: the unlit row is already in place, and one lamp's width is copied
        // from the lit row. The same x offset serves as source and target, so the two pictures
        // must have the same layout.
        const int lamp = kNoticeLampX[static_cast<std::size_t>(NoticeLamp::Mid)];
        p.drawImage(QPoint(kNoticeLampsAt.x + lamp, kNoticeLampsAt.y), on,
                    QRect(lamp, 0, kNoticeLampWidth, 23));
        // Only the left 33 of the 53 columns come from the lit picture, so the rest of the row
        // stays unlit.
        p.drawImage(ToQPoint(kJacInLampsAt), Cut(sheet, PictureId::JacInLampsOn), QRect(0, 0, 33, 29));
        draw(PictureId::JacWinLampsOn, kJacWinLampsAt);
        draw(PictureId::LeverAutoSpin, kLeverAt);
        draw(PictureId::StopButtonOff, kStopButtonAt[0]);
        draw(PictureId::StopButtonPressed, kStopButtonAt[1]);
        draw(PictureId::StopButtonLit, kStopButtonAt[2]);
        // The coin slot mid-bet.
        QImage work = Cut(sheet, PictureId::SlotBack);
        {
            // The slot is put together off screen in its own coordinates: back, then bet frame,
            // then keyed overlay on top. The inner block ends this painter before `work` is drawn
            // into the window.
            QPainter w(&work);
            w.drawImage(ToQPoint(kBetFrameInSlot), Cut(sheet, vellora::BetFrame(2)));
            QImage ov = Cut(sheet, PictureId::BetOverlay).convertToFormat(QImage::Format_ARGB32);
            const QRgb key = ov.pixel(0, ov.height() - 1);
            for (int yy = 0; yy < ov.height(); ++yy)
                for (int xx = 0; xx < ov.width(); ++xx)
                    if (ov.pixel(xx, yy) == key) ov.setPixel(xx, yy, qRgba(0, 0, 0, 0));
            w.drawImage(ToQPoint(kBetOverlayInSlot), ov);
        }
        p.drawImage(ToQPoint(kSlotAt), work);
    } else {
        draw(vellora::BetFrame(4), kBetFrameAt);
    }
    // History and graph.
    QImage history = Cut(sheet, PictureId::BlankHistory);
    QImage graph = Cut(sheet, PictureId::BlankGraph);
    if (inPlay) {
        QPainter h(&history);
        // Each row holds a four-digit number, the index of its mark (0 is BIG, 1 is REG) and a
        // three-digit number. 9999 means that the last field stays empty: its remainder 999 is
        // still passed to Digits, but the blank flag hides it.
        const int rows[3][3] = {{127, 0, 362}, {48, 1, 104}, {233, 0, 9999}};
        for (int r = 0; r < 3; ++r) {
            Digits(h, sheet, PictureId::DigitsLarge, 0, 20 * r, 4, rows[r][0], false);
            h.drawImage(QPoint(60, 20 * r), Cut(sheet, vellora::HistoryMark(rows[r][1])));
            Digits(h, sheet, PictureId::DigitsMedium, 86, 20 * r, 3, rows[r][2] % 1000, rows[r][2] == 9999);
        }
        QPainter g(&graph);
        int y = 60;
        for (int x = 0; x < 90; ++x) {
            // A fixed zigzag in place of real data. y grows downwards, so multiples of 5 move the
            // line down one pixel and other multiples of 7 move it up one. Over 90 columns that is
            // 18 down and 10 up, so y goes from 60 to 68, where the vertical line then starts.
            const int ny = y + ((x * 7) % 5 == 0 ? 1 : ((x * 3) % 7 == 0 ? -1 : 0));
            g.setPen(QColor(255, 255, 0));
            g.drawLine(x, y, x + 1, ny);
            y = ny;
        }
        g.setPen(QColor(255, 0, 255));
        g.drawLine(91, y, 91, y - 30);
    }
    p.drawImage(ToQPoint(kGraphAt), graph);
    p.drawImage(ToQPoint(kHistoryAt), history);
    // Reels at start-up offset 1008 (JAC games would show only the centre row normally).
    for (int r = 0; r < 3; ++r) {
        const int x0 = ReelX(ReelAt(r));
        const QImage normal = Strip(sheet, r, SymbolVariant::Normal);
        const QImage dim = Strip(sheet, r, SymbolVariant::Dim);
        // Offsets are multiples of 48, so that symbols line up with the window rows. In play the
        // three reels get 240, 576 and 912; at rest all use 1008, near the end of the strip, where
        // the wrapped rows are needed.
        const int off = inPlay ? 48 * (1 + (r * 7 + 4) % 21) : 1008;
        p.drawImage(QPoint(x0, kReelWindowTop), normal, QRect(0, off, 80, 144));
        // The rows just outside the window come from the dim strip at matching offsets, so a
        // symbol runs on across the window edge and only its brightness changes.
        p.drawImage(QPoint(x0, kReelWindowTop - kReelShadeRows), dim, QRect(0, off - 6, 80, kReelShadeRows));
        p.drawImage(QPoint(x0, kReelWindowBottom), dim, QRect(0, off + 144, 80, kReelShadeRows));
        // The flash picture replaces the middle symbol of the second reel. It has to come after
        // the normal strip, which would otherwise cover it.
        if (inPlay && r == 1) {
            const QImage flash = Strip(sheet, r, SymbolVariant::Flash);
            p.drawImage(QPoint(x0, ReelRowTop(1)), flash, QRect(0, off + 48, 80, 48));
        }
    }
    const auto digits = [&](PictureId strip, platform::Point at, int count, int value, bool blank) {
        Digits(p, sheet, strip, at.x, at.y, count, value, blank);
    };
    digits(PictureId::DigitsMedium, kCoinDigitsAt, 5, inPlay ? 12873 : 1000, false);
    digits(PictureId::DigitsSmall, kPlayDigitsAt, 5, 0, false);
    digits(PictureId::DigitsSmall, kTotalDigitsAt, 5, inPlay ? 2531 : 0, false);
    digits(PictureId::DigitsLarge, kSpeedDigitsAt, 2, 10, false);
    digits(PictureId::DigitsLarge, kDotDigitsAt, 2, 8, false);
    // At rest the blank flag clears this field and the next, so their numbers 24 and 15 show only
    // in play.
    digits(PictureId::DigitsMedium, kBonusGamesDigitsAt, 2, 24, !inPlay);
    digits(PictureId::DigitsMedium, kPaidDigitsAt, 2, 15, !inPlay);
    digits(PictureId::DigitsSmall, kBigDigitsAt, 3, inPlay ? 12 : 0, false);
    digits(PictureId::DigitsSmall, kRegDigitsAt, 3, inPlay ? 5 : 0, false);
    MockScrollBar(p, kSpeedBarRect, 0.05);
    MockScrollBar(p, kDotBarRect, 0.6);
    if (inPlay) {
        // The emblems are drawn last so that they fall in front of reels, digits and scroll bars.
        keyed(PictureId::Emblem, 40, 190);
        keyed(PictureId::Emblem, 200, 330);
    }
    p.end();
    return win;
}

}  // namespace

QImage CabinetAtStartup(const QImage& sheet) {
    return CabinetFrame(sheet, false);
}

QImage BuildPreview(const QImage& sheet) {
    // Three columns with 16-pixel margins: two cabinets and the sheet. The height is counted from
    // the sheet, so the cabinets and the samples under them must end above the symbol caption, or
    // the two would overlap.
    const int w = 16 + kCabinetWidth + 16 + kCabinetWidth + 16 + kSheetWidth + 16;
    const int h = 40 + kSheetHeight + 40 + 3 * 100 + 16;
    QImage out(w, h, QImage::Format_RGB888);
    out.fill(QColor(40, 40, 46));
    QPainter p;
    BeginPainter(p, out);
    const QFont font = UiFont(15, true);
    p.setFont(font);
    p.setPen(QColor(230, 230, 230));
    p.drawText(16, 26, QStringLiteral("起動時の筐体 (cabinet at start-up)"));
    p.drawText(16 + kCabinetWidth + 16, 26,
               QStringLiteral("プレイ中の例 (in play: BIG, lamps, flash, falling emblems)"));
    p.drawText(16 + 2 * (kCabinetWidth + 16), 26,
               QStringLiteral("graphics.bmp %1 × %2").arg(kSheetWidth).arg(kSheetHeight));
    p.drawImage(16, 40, CabinetAtStartup(sheet));
    p.drawImage(16 + kCabinetWidth + 16, 40, CabinetFrame(sheet, true));
    p.drawImage(16 + 2 * (kCabinetWidth + 16), 40, sheet);
    // Under the cabinets: the drop banner over the full-screen background tiles, and the menu wallpaper
    // with the emblem in its corners.
    const int y0 = 40 + kCabinetHeight + 36;
    p.drawText(16, y0 - 8, QStringLiteral("全画面の背景とドロップ演出 (full-screen tile, drop banner)"));
    p.drawText(16 + kCabinetWidth + 16, y0 - 8,
               QStringLiteral("メニュー壁紙とエンブレム (menu wallpaper, emblem)"));
    // Same corner-pixel rule as in CabinetFrame, but this one returns the picture, so the caller
    // chooses where to draw it.
    auto keyed = [](QImage img) {
        img = img.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = img.pixel(0, img.height() - 1);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == key) img.setPixel(x, y, qRgba(0, 0, 0, 0));
        return img;
    };
    const QImage tile = Cut(sheet, PictureId::BackgroundTile);
    p.save();
    // Three rows of 42-pixel tiles make 126 pixels; the clip cuts them to the 100-pixel sample and
    // keeps the tiles out of the next column.
    p.setClipRect(QRect(16, y0, kCabinetWidth, 100));
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 7; ++i) p.drawImage(16 + tile.width() * i, y0 + tile.height() * j, tile);
    p.drawImage(16 + 20, y0 + 8, keyed(Cut(sheet, PictureId::DropBanner)));
    p.drawImage(16 + 370, y0 + 40, keyed(Cut(sheet, PictureId::Emblem)));
    p.restore();
    const QImage wall = Wallpaper();
    // The saved state covers font and pen as well as the clip, so the menu text settings below end
    // with the matching restore.
    p.save();
    p.setClipRect(QRect(16 + kCabinetWidth + 16, y0, kCabinetWidth, 100));
    for (int i = 0; i < 3; ++i) p.drawImage(16 + kCabinetWidth + 16 + 200 * i, y0, wall);
    p.drawImage(16 + kCabinetWidth + 16 + 8, y0 + 14, keyed(Cut(sheet, PictureId::Emblem)));
    // 408 is two wallpaper widths past 8, so both emblems sit over the same part of the pattern.
    p.drawImage(16 + kCabinetWidth + 16 + 408, y0 + 14, keyed(Cut(sheet, PictureId::Emblem)));
    p.setFont(UiFont(13));
    p.setPen(QColor(0, 0, 255));
    p.drawText(
        QRect(16 + kCabinetWidth + 16 + 97, y0 + 9, 300, 55), Qt::TextWordWrap,
        QStringLiteral("｢選択｣をクリックか↑↓でプレーヤーを選択してください。名前入力 は｢ENTER｣で決定。"));
    p.setPen(Qt::white);
    p.drawText(16 + kCabinetWidth + 16 + 18, y0 + 90,
               QStringLiteral("選択   プレーヤー名        回数   コイン"));
    p.restore();
    p.setFont(font);
    p.setPen(QColor(230, 230, 230));
    p.drawText(16, 40 + kSheetHeight + 26, QStringLiteral("symbols: normal / dim / flash, ×2"));
    for (int code = 0; code < kSymbolCount; ++code) {
        for (int v = 0; v < 3; ++v) {
            // The cast needs SymbolVariant to count from 0 in the order that the caption names.
            const SheetRegion r = SymbolRegion(code, static_cast<SymbolVariant>(v));
            // Doubles an 80 x 48 symbol to 160 x 96. The default scaling of Qt does not smooth, so
            // single pixels stay sharp. Cells are 170 by 100 apart, which leaves gaps of 10 and 4
            // pixels.
            const QImage cell = sheet.copy(r.left, r.top, r.width(), r.height()).scaled(160, 96);
            p.drawImage(16 + code * 170, 40 + kSheetHeight + 40 + v * 100, cell);
        }
    }
    p.end();
    return out;
}

}  // namespace vellora::assets
