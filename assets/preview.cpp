#include "preview.h"

#include <QPainter>
#include <array>
#include <string_view>

#include "art_common.h"
#include "cabinet/sprite_regions.h"
#include "machine/tables.h"
#include "parts_art.h"

namespace vellora::assets {

namespace {

QImage Cut(const QImage& sheet, std::string_view name) {
    const SheetRegion& r = FindSheetRegion(name);
    return sheet.copy(r.left, r.top, r.width(), r.height());
}

// One reel strip picture (80 x 1248) of a variant, built the way start-up builds it.
QImage Strip(const QImage& sheet, int reel, SymbolVariant v) {
    QImage strip(80, 1248, QImage::Format_RGB888);
    QPainter p(&strip);
    for (int i = 0; i < 21; ++i) {
        const SheetRegion r =
            SymbolRegion(ReelStrip[static_cast<std::size_t>(reel)][static_cast<std::size_t>(i)], v);
        p.drawImage(QPoint(0, 48 + 48 * i), sheet, QRect(r.left, r.top, 80, 48));
    }
    p.end();
    QImage copy = strip.copy();
    QPainter q(&strip);
    q.drawImage(QPoint(0, 0), copy, QRect(0, 1008, 80, 48));
    q.drawImage(QPoint(0, 1056), copy, QRect(0, 48, 80, 192));
    return strip;
}

void Digits(QPainter& p, const QImage& sheet, std::string_view strip, int x, int y, int digits, int value,
            bool blank) {
    const QImage s = Cut(sheet, strip);
    const int gw = s.width() / 11;
    int divisor = 1;
    for (int i = 1; i < digits; ++i) divisor *= 10;
    for (int i = 0; i < digits; ++i, divisor /= 10) {
        int glyph = (value / divisor) % 10;
        if (blank || (i < digits - 1 && value < divisor)) glyph = kBlankGlyph;
        p.drawImage(QPoint(x + i * gw, y), s, QRect(glyph * gw, 0, gw, s.height()));
    }
}

void MockScrollBar(QPainter& p, int x, int y, double pos) {
    p.fillRect(QRect(x, y, 108, 19), QColor(200, 200, 204));
    p.fillRect(QRect(x + 1, y + 1, 17, 17), QColor(226, 226, 230));
    p.fillRect(QRect(x + 90, y + 1, 17, 17), QColor(226, 226, 230));
    p.fillRect(QRect(static_cast<int>(x + 19 + pos * 54), y + 2, 16, 15), QColor(150, 150, 160));
}

QImage CabinetFrame(const QImage& sheet, bool inPlay) {
    QImage win(kCabinetWidth, kCabinetHeight, QImage::Format_RGB888);
    QPainter p(&win);
    const SheetRegion& cab = FindSheetRegion("CabinetPicture");
    p.drawImage(QRect(0, 0, kCabinetWidth, kCabinetScaledHeight), sheet,
                QRect(cab.left, cab.top, cab.width(), cab.height()));
    auto draw = [&](std::string_view name, int x, int y) { p.drawImage(QPoint(x, y), Cut(sheet, name)); };
    auto keyed = [&](std::string_view name, int x, int y) {
        QImage img = Cut(sheet, name).convertToFormat(QImage::Format_ARGB32);
        const QRgb key = img.pixel(0, img.height() - 1);
        for (int yy = 0; yy < img.height(); ++yy) {
            for (int xx = 0; xx < img.width(); ++xx) {
                if (img.pixel(xx, yy) == key) img.setPixel(xx, yy, qRgba(0, 0, 0, 0));
            }
        }
        p.drawImage(QPoint(x, y), img);
    };
    draw("WindowButtonUp", 269, 302);
    draw(inPlay ? "TopLampOn" : "TopLampOff", 4, 4);
    draw(inPlay ? "PayoutFrames1" : "PayoutFrames4", 144, 420);
    draw("NoticeLampsOff", 4, 82);
    draw(inPlay ? "AutoLampOn" : "AutoLampOff", 431, 365);
    draw("JacInLampsOff", 260, 50);
    draw("JacWinLampsOff", 61, 50);
    if (inPlay) {
        const QImage on = Cut(sheet, "NoticeLampsOn");
        p.drawImage(QPoint(4 + 107, 82), on, QRect(107, 0, 48, 23));
        p.drawImage(QPoint(260, 50), Cut(sheet, "JacInLampsOn"), QRect(0, 0, 33, 29));
        p.drawImage(QPoint(61, 50), Cut(sheet, "JacWinLampsOn"));
        draw("LeverAutoSpin", 13, 297);
        draw("StopButtonOff", 83, 296);
        draw("StopButtonPressed", 141, 296);
        draw("StopButtonLit", 198, 296);
        // The coin slot mid-bet.
        QImage work = Cut(sheet, "SlotBack");
        {
            QPainter w(&work);
            w.drawImage(QPoint(0, 3), Cut(sheet, "BetFrames2"));
            QImage ov = Cut(sheet, "BetOverlay").convertToFormat(QImage::Format_ARGB32);
            const QRgb key = ov.pixel(0, ov.height() - 1);
            for (int yy = 0; yy < ov.height(); ++yy)
                for (int xx = 0; xx < ov.width(); ++xx)
                    if (ov.pixel(xx, yy) == key) ov.setPixel(xx, yy, qRgba(0, 0, 0, 0));
            w.drawImage(QPoint(9, -1), ov);
        }
        p.drawImage(QPoint(265, 275), work);
    } else {
        draw("BetFrames4", 265, 278);
    }
    // History and graph.
    QImage history = Cut(sheet, "BlankHistory");
    QImage graph = Cut(sheet, "BlankGraph");
    if (inPlay) {
        QPainter h(&history);
        const int rows[3][3] = {{127, 0, 362}, {48, 1, 104}, {233, 0, 9999}};
        for (int r = 0; r < 3; ++r) {
            Digits(h, sheet, "DigitsLarge", 0, 20 * r, 4, rows[r][0], false);
            h.drawImage(QPoint(60, 20 * r), Cut(sheet, rows[r][1] == 0 ? "HistoryMarks0" : "HistoryMarks1"));
            Digits(h, sheet, "DigitsMedium", 86, 20 * r, 3, rows[r][2] % 1000, rows[r][2] == 9999);
        }
        QPainter g(&graph);
        int y = 60;
        for (int x = 0; x < 90; ++x) {
            const int ny = y + ((x * 7) % 5 == 0 ? 1 : ((x * 3) % 7 == 0 ? -1 : 0));
            g.setPen(QColor(255, 255, 0));
            g.drawLine(x, y, x + 1, ny);
            y = ny;
        }
        g.setPen(QColor(255, 0, 255));
        g.drawLine(91, y, 91, y - 30);
    }
    p.drawImage(QPoint(337, 270), graph);
    p.drawImage(QPoint(337, 151), history);
    // Reels at start-up offset 1008 (JAC games would show only the centre row normally).
    for (int r = 0; r < 3; ++r) {
        const int x0 = 24 + 96 * r;
        const QImage normal = Strip(sheet, r, SymbolVariant::Normal);
        const QImage dim = Strip(sheet, r, SymbolVariant::Dim);
        const int off = inPlay ? 48 * (1 + (r * 7 + 4) % 21) : 1008;
        p.drawImage(QPoint(x0, 125), normal, QRect(0, off, 80, 144));
        p.drawImage(QPoint(x0, 119), dim, QRect(0, off - 6, 80, 6));
        p.drawImage(QPoint(x0, 269), dim, QRect(0, off + 144, 80, 6));
        if (inPlay && r == 1) {
            const QImage flash = Strip(sheet, r, SymbolVariant::Flash);
            p.drawImage(QPoint(x0, 173), flash, QRect(0, off + 48, 80, 48));
        }
    }
    Digits(p, sheet, "DigitsMedium", 235, 444, 5, inPlay ? 12873 : 1000, false);
    Digits(p, sheet, "DigitsSmall", 413, 95, 5, inPlay ? 0 : 0, false);
    Digits(p, sheet, "DigitsSmall", 413, 114, 5, inPlay ? 2531 : 0, false);
    Digits(p, sheet, "DigitsLarge", 443, 397, 2, 10, false);
    Digits(p, sheet, "DigitsLarge", 443, 433, 2, 8, false);
    Digits(p, sheet, "DigitsMedium", 53, 444, 2, 24, !inPlay);
    Digits(p, sheet, "DigitsMedium", 156, 444, 2, 15, !inPlay);
    Digits(p, sheet, "DigitsSmall", 437, 56, 3, inPlay ? 12 : 0, false);
    Digits(p, sheet, "DigitsSmall", 437, 75, 3, inPlay ? 5 : 0, false);
    MockScrollBar(p, 334, 397, 0.05);
    MockScrollBar(p, 334, 433, 0.6);
    if (inPlay) {
        keyed("Emblem", 40, 190);
        keyed("Emblem", 200, 330);
    }
    p.end();
    return win;
}

}  // namespace

QImage CabinetAtStartup(const QImage& sheet) {
    return CabinetFrame(sheet, false);
}

QImage BuildPreview(const QImage& sheet) {
    const int w = 16 + 485 + 16 + 485 + 16 + 730 + 16;
    const int h = 40 + 650 + 40 + 3 * 100 + 16;
    QImage out(w, h, QImage::Format_RGB888);
    out.fill(QColor(40, 40, 46));
    QPainter p;
    BeginPainter(p, out);
    const QFont font = UiFont(15, true);
    p.setFont(font);
    p.setPen(QColor(230, 230, 230));
    p.drawText(16, 26, QStringLiteral("起動時の筐体 (cabinet at start-up)"));
    p.drawText(16 + 485 + 16, 26,
               QStringLiteral("プレイ中の例 (in play: BIG, lamps, flash, falling emblems)"));
    p.drawText(16 + 2 * (485 + 16), 26, QStringLiteral("graphics.bmp 730 × 650"));
    p.drawImage(16, 40, CabinetAtStartup(sheet));
    p.drawImage(16 + 485 + 16, 40, CabinetFrame(sheet, true));
    p.drawImage(16 + 2 * (485 + 16), 40, sheet);
    // Under the cabinets: the drop banner over the full-screen background tiles, and the menu wallpaper
    // with the emblem in its corners.
    const int y0 = 40 + 467 + 36;
    p.drawText(16, y0 - 8, QStringLiteral("全画面の背景とドロップ演出 (full-screen tile, drop banner)"));
    p.drawText(16 + 485 + 16, y0 - 8, QStringLiteral("メニュー壁紙とエンブレム (menu wallpaper, emblem)"));
    auto keyed = [](QImage img) {
        img = img.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = img.pixel(0, img.height() - 1);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == key) img.setPixel(x, y, qRgba(0, 0, 0, 0));
        return img;
    };
    const QImage tile = Cut(sheet, "BackgroundTile");
    p.save();
    p.setClipRect(QRect(16, y0, 485, 100));
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 7; ++i) p.drawImage(16 + 77 * i, y0 + 42 * j, tile);
    p.drawImage(16 + 20, y0 + 8, keyed(Cut(sheet, "DropBanner")));
    p.drawImage(16 + 370, y0 + 40, keyed(Cut(sheet, "Emblem")));
    p.restore();
    const QImage wall = Wallpaper();
    p.save();
    p.setClipRect(QRect(16 + 485 + 16, y0, 485, 100));
    for (int i = 0; i < 3; ++i) p.drawImage(16 + 485 + 16 + 200 * i, y0, wall);
    p.drawImage(16 + 485 + 16 + 8, y0 + 14, keyed(Cut(sheet, "Emblem")));
    p.drawImage(16 + 485 + 16 + 408, y0 + 14, keyed(Cut(sheet, "Emblem")));
    p.setFont(UiFont(13));
    p.setPen(QColor(0, 0, 255));
    p.drawText(
        QRect(16 + 485 + 16 + 97, y0 + 9, 300, 55), Qt::TextWordWrap,
        QStringLiteral("｢選択｣をクリックか↑↓でプレーヤーを選択してください。名前入力 は｢ENTER｣で決定。"));
    p.setPen(Qt::white);
    p.drawText(16 + 485 + 16 + 18, y0 + 90, QStringLiteral("選択   プレーヤー名        回数   コイン"));
    p.restore();
    p.setFont(font);
    p.setPen(QColor(230, 230, 230));
    p.drawText(16, 40 + 650 + 26, QStringLiteral("symbols: normal / dim / flash, ×2"));
    for (int code = 0; code < kSymbolCount; ++code) {
        for (int v = 0; v < 3; ++v) {
            const SheetRegion r = SymbolRegion(code, static_cast<SymbolVariant>(v));
            const QImage cell = sheet.copy(r.left, r.top, r.width(), r.height()).scaled(160, 96);
            p.drawImage(16 + code * 170 + (v == 0 ? 0 : 0), 40 + 650 + 40 + v * 100, cell);
        }
    }
    p.end();
    return out;
}

}  // namespace vellora::assets
