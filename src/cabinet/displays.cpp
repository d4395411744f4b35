// SPDX-License-Identifier: GPL-3.0-or-later

// The picture-digit displays, the bonus history rows and the coin graph.
#include "cabinet/cabinet.h"
#include "cabinet/sprite_regions.h"
#include "machine/cabinet_layout.h"

namespace vellora {

using platform::Picture;
using platform::Point;
using platform::Rect;
using platform::Rgb;

namespace {

// Draws the cabinet's numbers, the bonus history and the coin graph. The number displays and the
// history rows share GlyphAt, which picks the strip cell for each digit position. History and
// graph are drawn into working pictures that keep the earlier entries, and these are then put on
// the cabinet. Their write positions live in the player record, so picture and record must stay in
// step.
struct DigitField {
    Point at;
    int digits;
    int strip;  // 0 large, 1 medium, 2 small
};

// The order must follow the DigitDisplay values, which index this table directly.
constexpr std::array<DigitField, 9> kDisplays = {{
    // by DigitDisplay
    {kCoinDigitsAt, 5, 1},        // 0 Coin
    {kPlayDigitsAt, 5, 2},        // 1 Play
    {kTotalDigitsAt, 5, 2},       // 2 Total
    {kPaidDigitsAt, 2, 1},        // 3 coins paid
    {kBonusGamesDigitsAt, 2, 1},  // 4 bonus games left
    {kBigDigitsAt, 3, 2},         // 5 Big
    {kRegDigitsAt, 3, 2},         // 6 Reg
    {kSpeedDigitsAt, 2, 0},       // 7 Speed
    {kDotDigitsAt, 2, 0},         // 8 Dot
}};

constexpr int kLargeGlyphW = 15, kLargeGlyphH = 19;
constexpr int kSmallGlyphW = 12, kSmallGlyphH = 17;

constexpr std::array<std::int32_t, 5> kPowers = {1, 10, 100, 1000, 10000};

// The glyph of position p (0 leftmost) of an n-digit field: leading positions stay blank until the value
// reaches them, the last position always shows; a digit outside 0..9 is blank.
int GlyphAt(std::int32_t value, int digits, int p) {
    const int place = digits - 1 - p;  // 0 units
    // With 305 in five digits, places 4 and 3 are blank (305 <= 9999 and 305 <= 999), then 3, 0
    // and 5 show; the inner zero stays because 305 > 9.
    if (place > 0 && value <= kPowers[place] - 1) return kBlankGlyph;
    // Place 4 is divided without a remainder because kPowers has no sixth entry, so 100000 gives
    // 10 there and shows blank. Narrower fields drop the higher digits: 1234 in three digits shows
    // 234.
    const std::int32_t digit = place == 4 ? value / 10000 : (value % kPowers[place + 1]) / kPowers[place];
    return (digit >= 0 && digit <= 9) ? digit : kBlankGlyph;
}

constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kFuchsia{255, 0, 255};
constexpr Rgb kAqua{0, 255, 255};

}  // namespace

void Cabinet::DrawDigitDisplay(std::int32_t value, DigitDisplay display) {
    const DigitField& d = kDisplays[static_cast<std::size_t>(display)];
    const Picture& strip =
        d.strip == 0 ? pics_[PictureId::DigitsLarge]
                     : (d.strip == 1 ? pics_[PictureId::DigitsMedium] : pics_[PictureId::DigitsSmall]);
    const int w = d.strip == 2 ? kSmallGlyphW : kLargeGlyphW;
    const int h = d.strip == 2 ? kSmallGlyphH : kLargeGlyphH;
    // The blank value is special for these two displays; the others draw it as an ordinary number.
    const bool blank =
        (display == DigitDisplay::Paid || display == DigitDisplay::BonusGames) && value == kBlankDisplayValue;
    for (int p = 0; p < d.digits; ++p) {
        const int glyph = blank ? kBlankGlyph : GlyphAt(value, d.digits, p);
        const int x = d.at.x + p * w;
        CopyTo(Rect{x, d.at.y, x + w, d.at.y + h}, strip, Rect{glyph * w, 0, glyph * w + w, h});
    }
}

void Cabinet::DrawBonusHistory(std::int32_t games, BonusKind kind, std::optional<std::int32_t> coins,
                               bool newRow) {
    PlayerRecord& p = player();
    Picture& history = pics_[PictureId::WorkingHistory];
    // The very first entry stays on row 0. Without newRow the current row is drawn over, so a row
    // can be completed later.
    if (newRow && p.historyWritten) p.historyRow += 1;
    // The picture holds rows 0..4 of 20 pixels. A sixth entry moves everything up one row, with
    // source and target overlapping, and reuses row 4.
    if (p.historyRow == 5) {
        history.CopyRect(Rect{0, 0, 131, 79}, history, Rect{0, 20, 131, 99});
        p.historyRow = 4;
    }
    p.historyWritten = true;
    const int y = 20 * p.historyRow;
    const Picture& large = pics_[PictureId::DigitsLarge];
    const Picture& medium = pics_[PictureId::DigitsMedium];
    auto glyph = [&](const Picture& strip, int x, int g) {
        history.CopyRect(Rect{x, y, x + kLargeGlyphW, y + kLargeGlyphH}, strip,
                         Rect{g * kLargeGlyphW, 0, g * kLargeGlyphW + kLargeGlyphW, kLargeGlyphH});
    };
    // After a scroll row 4 still holds the old figures, so missing coins must be blanked.
    if (!coins) {
        for (int x : {86, 101, 116}) glyph(medium, x, kBlankGlyph);
    }
    if (games < 10000) {
        for (int q = 0; q < 4; ++q) glyph(large, 15 * q, GlyphAt(games, 4, q));
    }
    if (coins && *coins < 1000) {
        for (int q = 0; q < 3; ++q) glyph(medium, 86 + 15 * q, GlyphAt(*coins, 3, q));
    }
    history.Draw(60, y, pics_[HistoryMark(static_cast<int>(kind))]);
    DrawAt(kHistoryAt, history);
}

void Cabinet::DrawCoinGraph() {
    MachineState& s = st();
    PlayerRecord& p = player();
    Picture& graph = pics_[PictureId::WorkingGraph];
    const bool normal = s.IsNormalGame();
    if (normal) s.graphGameCount += 1;
    // Normal games plot one point in five; any other game plots at once and restarts the count.
    if (s.graphGameCount == 5 || !normal) {
        s.graphGameCount = 0;
        Point pen{p.graphPenX == 129 ? p.graphPenX - 1 : p.graphPenX, s.graphPrevY + 90};
        // One graph row is 33 coins and the height wraps every 2970: 1000 coins give -30, drawn at
        // y = 60.
        p.graphPenY = -((p.coins / 33) % 90);
        const Rgb colour = s.inBig ? kFuchsia : (s.inJac ? kAqua : kYellow);
        // A jump of more than 30 rows is the credit wrapping past the top or bottom: no line across.
        const std::int32_t jump = s.graphPrevY - p.graphPenY;
        if (jump > 30 || jump < -30)
            pen = Point{p.graphPenX == 129 ? p.graphPenX - 1 : p.graphPenX, p.graphPenY + 90};
        // At the right edge the graph scrolls left one column, which is why the pen starts at 128.
        // Games that are not normal neither scroll nor advance, so before the edge their line is
        // vertical.
        if (p.graphPenX == 129 && normal) graph.CopyRect(Rect{0, 0, 130, 90}, graph, Rect{1, 0, 131, 90});
        if (p.graphPenX < 129 && normal) p.graphPenX += 1;
        graph.DrawLine(pen, Point{p.graphPenX, p.graphPenY + 90}, colour);
        s.graphPrevY = p.graphPenY;
    }
    DrawAt(kGraphAt, graph);
}

}  // namespace vellora
