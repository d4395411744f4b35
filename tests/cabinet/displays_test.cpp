// SPDX-License-Identifier: GPL-3.0-or-later

#include "cabinet_fixture.h"

namespace vellora::testing {
namespace {

using platform::Rect;

class DisplaysTest : public CabinetFixture {
  protected:
    // Whether the glyphs from `at` on, of width w, are `glyphs` (10 blank) from the strip.
    ::testing::AssertionResult Shows(platform::Point at, const platform::Picture& strip, int w, int h,
                                     std::vector<int> glyphs) {
        for (std::size_t p = 0; p < glyphs.size(); ++p) {
            const int g = glyphs[p];
            // Glyph g fills columns g * w up to g * w + w of the strip, so with w = 15 the blank
            // glyph 10 is cut from x 150 to 165. Blanks are compared pixel by pixel like digits,
            // so a stale digit in a blank place fails too.
            auto r = CanvasShows(at.x + static_cast<int>(p) * w, at.y, strip, Rect{g * w, 0, g * w + w, h});
            // The first wrong glyph ends the check, and its place is appended to the canvas
            // coordinates already in the message.
            if (!r) return r << " (position " << p << ", glyph " << g << ")";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(DisplaysTest, DigitsShowWithLeadingBlanks) {
    constexpr int B = 10;
    cabinet->host().DrawDigitDisplay(7, DigitDisplay::Coin);
    EXPECT_TRUE(Shows(kCoinDigitsAt, Pic(PictureId::DigitsMedium), 15, 19, {B, B, B, B, 7}));
    // A zero keeps its units digit; just the four places before it are blank.
    cabinet->host().DrawDigitDisplay(0, DigitDisplay::Coin);
    EXPECT_TRUE(Shows(kCoinDigitsAt, Pic(PictureId::DigitsMedium), 15, 19, {B, B, B, B, 0}));
    cabinet->host().DrawDigitDisplay(98765, DigitDisplay::Coin);
    EXPECT_TRUE(Shows(kCoinDigitsAt, Pic(PictureId::DigitsMedium), 15, 19, {9, 8, 7, 6, 5}));
    // Blanking ends at the first nonzero digit, so the zeros inside 1005 stay visible.
    cabinet->host().DrawDigitDisplay(1005, DigitDisplay::Total);
    EXPECT_TRUE(Shows(kTotalDigitsAt, Pic(PictureId::DigitsSmall), 12, 17, {B, 1, 0, 0, 5}));
    cabinet->host().DrawDigitDisplay(40, DigitDisplay::Reg);
    EXPECT_TRUE(Shows(kRegDigitsAt, Pic(PictureId::DigitsSmall), 12, 17, {B, 4, 0}));
    // Too many digits or a negative value: the digits outside 0..9 are blank.
    cabinet->host().DrawDigitDisplay(123456, DigitDisplay::Coin);
    // The leftmost of the five places would have to hold 123456 / 10000 = 12, while the lower
    // places still read 3, 4, 5 and 6.
    EXPECT_TRUE(Shows(kCoinDigitsAt, Pic(PictureId::DigitsMedium), 15, 19, {B, 3, 4, 5, 6}));
    cabinet->host().DrawDigitDisplay(-5, DigitDisplay::Play);
    EXPECT_TRUE(Shows(kPlayDigitsAt, Pic(PictureId::DigitsSmall), 12, 17, {B, B, B, B, B}));
}

TEST_F(DisplaysTest, NinetyNineIsBlankOnlyOnPaidAndBonusGames) {
    constexpr int B = 10;
    cabinet->host().DrawDigitDisplay(99, DigitDisplay::Paid);
    EXPECT_TRUE(Shows(kPaidDigitsAt, Pic(PictureId::DigitsMedium), 15, 19, {B, B}));
    cabinet->host().DrawDigitDisplay(99, DigitDisplay::BonusGames);
    EXPECT_TRUE(Shows(kBonusGamesDigitsAt, Pic(PictureId::DigitsMedium), 15, 19, {B, B}));
    cabinet->host().DrawDigitDisplay(99, DigitDisplay::Speed);
    EXPECT_TRUE(Shows(kSpeedDigitsAt, Pic(PictureId::DigitsLarge), 15, 19, {9, 9}));
    // Big has three places, so 99 is an ordinary number there and gets one leading blank.
    cabinet->host().DrawDigitDisplay(99, DigitDisplay::Big);
    EXPECT_TRUE(Shows(kBigDigitsAt, Pic(PictureId::DigitsSmall), 12, 17, {B, 9, 9}));
}

TEST_F(DisplaysTest, DisplaysFollowTheCabinetOriginInFullScreen) {
    s().drawOffsetX = 78;
    s().drawOffsetY = 6;
    cabinet->host().DrawDigitDisplay(8, DigitDisplay::Dot);
    // The added 15 skips the first Dot cell, since a lone 8 stands in the second. The expected
    // place comes from kFullScreenOrigin, so the offsets set above have to agree with that
    // constant.
    EXPECT_TRUE(Shows({kFullScreenOrigin.x + kDotDigitsAt.x + 15, kFullScreenOrigin.y + kDotDigitsAt.y},
                      Pic(PictureId::DigitsLarge), 15, 19, {8}));
}

TEST_F(DisplaysTest, SixthBonusScrollsTheHistoryUpOneRow) {
    p().historyRow = 0;
    p().historyWritten = false;
    platform::Picture& history = Pic(PictureId::WorkingHistory);
    // Games 100 to 104 fill rows 0 to 4, each 20 pixels high, with a REG mark on the odd rows.
    for (int bonus = 0; bonus < 5; ++bonus)
        cabinet->host().DrawBonusHistory(100 + bonus, bonus % 2 ? BonusKind::Reg : BonusKind::Big,
                                         std::nullopt, true);
    EXPECT_EQ(p().historyRow, 4);
    // Row 1 holds games 101 ("101" at x 15..59) before the scroll.
    const platform::Rgb rowOneDigit = history.Pixel(15 + 3, 20 + 5);
    // Both samples are copied before the next bonus, because history refers to the live picture
    // that the scroll changes.
    const platform::Rgb rowFourMark = history.Pixel(60 + 2, 80 + 2);
    cabinet->host().DrawBonusHistory(2345, BonusKind::Reg, std::nullopt, true);
    EXPECT_EQ(p().historyRow, 4);
    EXPECT_TRUE(p().historyWritten);
    EXPECT_EQ(history.Pixel(15 + 3, 0 + 5), rowOneDigit);   // row 1 moved to row 0
    EXPECT_EQ(history.Pixel(60 + 2, 60 + 2), rowFourMark);  // row 4 moved to row 3
    // The new bottom row: 2345, the REG mark, a blank coins column; the panel is shown in its place.
    const platform::Picture& large = Pic(PictureId::DigitsLarge);
    // The game number has four cells of 15 pixels from x 0, so the 2 of 2345 is in the first and
    // the 5 starts at x 45.
    EXPECT_EQ(history.Pixel(0 + 4, 80 + 4), large.Pixel(2 * 15 + 4, 4));
    EXPECT_EQ(history.Pixel(45 + 4, 80 + 4), large.Pixel(5 * 15 + 4, 4));
    EXPECT_EQ(history.Pixel(60 + 4, 80 + 4), Pic(HistoryMark(1)).Pixel(4, 4));
    // The coins column has three cells, at x 86, 101 and 116. Without a coin count the middle one
    // shows glyph 10, the blank.
    EXPECT_EQ(history.Pixel(101 + 4, 80 + 4), Pic(PictureId::DigitsMedium).Pixel(10 * 15 + 4, 4));
    EXPECT_TRUE(CanvasShows(kHistoryAt, history, Rect{0, 0, 131, 99}));

    // During the bonus only the coins column changes.
    cabinet->host().DrawBonusHistory(2345, BonusKind::Reg, 57, false);
    EXPECT_EQ(p().historyRow, 4);
    // With 57 coins the tens cell at x 101 shows the 5, and the hundreds cell at x 86 stays blank.
    EXPECT_EQ(history.Pixel(101 + 4, 80 + 4), Pic(PictureId::DigitsMedium).Pixel(5 * 15 + 4, 4));
    EXPECT_EQ(history.Pixel(86 + 4, 80 + 4), Pic(PictureId::DigitsMedium).Pixel(10 * 15 + 4, 4));
}

TEST_F(DisplaysTest, FirstBonusOfAFreshHistoryUsesRowZero) {
    p().historyRow = 0;
    p().historyWritten = false;
    cabinet->host().DrawBonusHistory(12, BonusKind::Big, std::nullopt, true);
    // historyRow is 0 both before and after the first entry, so the row number alone cannot tell
    // an empty panel from one with a single bonus. The first bonus must not advance the row, the
    // second must.
    EXPECT_EQ(p().historyRow, 0);
    cabinet->host().DrawBonusHistory(3, BonusKind::Big, std::nullopt, true);
    EXPECT_EQ(p().historyRow, 1);
}

class CoinGraphTest : public CabinetFixture {
  protected:
    static constexpr platform::Rgb kYellow{255, 255, 0};
    // Works on black graphs, which each test fills first, so that the yellow found comes from its
    // own drawing.
    int YellowInColumn(int x) {
        int n = 0;
        for (int y = 0; y < 90; ++y) n += Pic(PictureId::WorkingGraph).Pixel(x, y) == kYellow ? 1 : 0;
        return n;
    }
};

TEST_F(CoinGraphTest, WrappingCreditJumpsInsteadOfDrawingAcross) {
    Pic(PictureId::WorkingGraph).Fill(Rect{0, 0, 131, 90}, platform::Rgb{0, 0, 0});
    p().graphPenX = 40;
    // One step is 33 coins: 2960 / 33 gives 89, and 2980 / 33 gives 90, which wraps to 0 on the
    // 90-row graph. Heights are stored as negative steps.
    p().coins = 2960;  // step 89
    s().graphPrevY = -89;
    // With the count at 4 the next call is the fifth normal game, the one that plots.
    s().graphGameCount = 4;
    p().coins = 2980;  // step 90 wraps to 0
    cabinet->host().DrawCoinGraph();
    EXPECT_EQ(p().graphPenY, 0);
    EXPECT_EQ(p().graphPenX, 41);
    EXPECT_EQ(s().graphPrevY, 0);
    // A line joining step 89 to step 0 would have left yellow in one of these columns over nearly
    // the full height.
    EXPECT_EQ(YellowInColumn(40), 0);
    EXPECT_EQ(YellowInColumn(41), 0);

    // A rise within range draws the segment.
    s().graphGameCount = 4;
    p().coins = 2980 + 33 * 10;
    cabinet->host().DrawCoinGraph();
    EXPECT_EQ(p().graphPenY, -10);
    // 3310 / 33 is 100, which wraps to step 10. The rise of ten rows may be split between the two
    // columns, so their sum is checked.
    EXPECT_GE(YellowInColumn(41) + YellowInColumn(42), 9);
}

TEST_F(CoinGraphTest, AFlatCreditDrawsOnePixelEveryFifthNormalGame) {
    Pic(PictureId::WorkingGraph).Fill(Rect{0, 0, 131, 90}, platform::Rgb{0, 0, 0});
    p().graphPenX = 10;
    p().coins = 330;
    s().graphPrevY = -10;
    s().graphGameCount = 0;
    for (int game = 0; game < 4; ++game) cabinet->host().DrawCoinGraph();
    EXPECT_EQ(p().graphPenX, 10);
    cabinet->host().DrawCoinGraph();
    EXPECT_EQ(p().graphPenX, 11);
    // Step 10 lies on row 90 - 10 = 80. The pixel goes to the column the pen stood on, and the pen
    // then moves right.
    EXPECT_EQ(Pic(PictureId::WorkingGraph).Pixel(10, 80), kYellow);
    EXPECT_EQ(YellowInColumn(11), 0);
    EXPECT_TRUE(CanvasShows(kGraphAt, Pic(PictureId::WorkingGraph), Rect{0, 0, 131, 90}));
}

TEST_F(CoinGraphTest, BonusGamesDrawVerticallyAndFullGraphScrolls) {
    Pic(PictureId::WorkingGraph).Fill(Rect{0, 0, 131, 90}, platform::Rgb{0, 0, 0});
    p().graphPenX = 129;
    p().coins = 330;
    s().graphPrevY = -10;
    s().inBig = true;
    s().inBigGame = true;
    // 495 / 33 is step 15, so the stroke runs upwards from step 10, which is row 80.
    p().coins = 330 + 33 * 5;
    cabinet->host().DrawCoinGraph();
    EXPECT_EQ(p().graphPenX, 129);  // no advance in a bonus game
    // The stroke stands one column left of the pen, where the last normal game would have plotted.
    EXPECT_EQ(Pic(PictureId::WorkingGraph).Pixel(128, 80), (platform::Rgb{255, 0, 255}));

    s().inBig = s().inBigGame = false;
    // A single marker pixel, far above the curve's rows, so that just a scroll can carry it to
    // column 49.
    Pic(PictureId::WorkingGraph).Fill(Rect{50, 3, 51, 4}, kYellow);
    s().graphGameCount = 4;
    cabinet->host().DrawCoinGraph();
    EXPECT_EQ(p().graphPenX, 129);
    EXPECT_EQ(Pic(PictureId::WorkingGraph).Pixel(49, 3), kYellow);  // scrolled left by one
}

}  // namespace
}  // namespace vellora::testing
