// SPDX-License-Identifier: GPL-3.0-or-later

#include "cabinet/sprite_regions.h"
#include "cabinet_fixture.h"
#include "machine/cabinet_layout.h"

namespace vellora::testing {
namespace {

using platform::PictureKind;
using platform::VirtualPictureFactory;

TEST(CabinetPicturesTest, CutOutsHaveTheTableSizesAndContents) {
    VirtualPictureFactory factory(PictureKind::Memory);
    std::string error;
    auto sheet = MakeSheet();
    auto pics = CabinetPictures::Cut(factory, *sheet, error);
    ASSERT_TRUE(pics) << error;

    // Every picture but the cabinet is its table rectangle, pixel for pixel, with the table's transparency.
    const auto expectCut = [](const platform::Picture& picture, const SheetRegion& r, const char* what) {
        // A failed ASSERT leaves only this lambda, so the loop below still goes on to the
        // remaining pictures; `what` tells which one failed.
        ASSERT_EQ(picture.Width(), r.width()) << what;
        ASSERT_EQ(picture.Height(), r.height()) << what;
        EXPECT_EQ(picture.Pixel(0, 0), SheetColour(r.left, r.top)) << what;
        // The right and bottom edges of a region are exclusive. {82, 453, 117, 469} is 35 by 16,
        // so its last pixel (34, 15) comes from sheet pixel (116, 468).
        EXPECT_EQ(picture.Pixel(r.width() - 1, r.height() - 1), SheetColour(r.right - 1, r.bottom - 1))
            << what;
    };
    for (const SheetPicture& entry : kSheetPictures) {
        EXPECT_EQ((*pics)[entry.id].Transparent(), entry.transparent) << entry.name;
        // The cabinet is scaled rather than copied, so its size and corners do not follow from its
        // region; it is checked separately below.
        if (entry.id != PictureId::CabinetPicture) expectCut((*pics)[entry.id], entry.region, entry.name);
    }
    EXPECT_TRUE((*pics)[PictureId::BetOverlay].Transparent());
    expectCut(*pics->graphPictures[9], RegionOf(PictureId::WorkingGraph), "graphPictures[9]");
    expectCut(*pics->historyPictures[0], RegionOf(PictureId::WorkingHistory), "historyPictures[0]");
    expectCut((*pics)[BetFrame(4)], {82, 453, 117, 469}, "BetFrame(4)");

    // The cabinet's 469 source rows are scaled into 468, of which the picture keeps the window's height.
    const platform::Picture& cabinet = (*pics)[PictureId::CabinetPicture];
    EXPECT_EQ(cabinet.Width(), kCabinetWidth);
    EXPECT_EQ(cabinet.Height(), kCabinetHeight);
    EXPECT_EQ(cabinet.Pixel(0, 0), SheetColour(161, 131));
    // This far down the scaling has not yet shifted the rows: 161 + 484 = 645 and 131 + 100 = 231,
    // a plain offset from the sheet position of pixel (0, 0).
    EXPECT_EQ(cabinet.Pixel(484, 100), SheetColour(645, 231));
}

TEST(CabinetPicturesTest, ReelStripsRepeatTheirEndsAroundTheTwentyOneSymbols) {
    VirtualPictureFactory factory(PictureKind::Memory);
    std::string error;
    auto sheet = MakeSheet();
    auto pics = CabinetPictures::Cut(factory, *sheet, error);
    ASSERT_TRUE(pics) << error;
    // Left edge on the sheet of the symbol column for each variant. The three reels share these
    // columns and differ only in the order ReelStrip gives.
    const int columnX[3] = {0, 80, 647};
    for (int reel = 0; reel < 3; ++reel) {
        for (int v = 0; v < 3; ++v) {
            const platform::Picture& strip = *pics->reelStripPictures[reel][v];
            ASSERT_EQ(strip.Width(), 80);
            // 26 symbols of 48 rows: one repeated before the 21 of the reel and four after them.
            ASSERT_EQ(strip.Height(), 1248);
            // Row 48 (i + 1) + dy shows symbol ReelStrip[reel][i] row dy; rows 0..47 index 20; 1056.. 0..3.
            auto expectIndex = [&](int row, int index) {
                const int dy = row % 48;
                const int code = ReelStrip[reel][index];
                EXPECT_EQ(strip.Pixel(7, row), SheetColour(columnX[v] + 7, 48 * code + dy))
                    << "reel " << reel << " variant " << v << " row " << row;
            };
            for (int i = 0; i < 21; ++i) expectIndex(48 * (i + 1) + 13, i);
            expectIndex(5, 20);
            expectIndex(1056 + 40, 0);
            // The very last row: 1247 = 25 * 48 + 47, the bottom row of the fourth repeated
            // symbol, index 3.
            expectIndex(1247, 3);
        }
    }
}

TEST(CabinetPicturesTest, MissingOrSmallSheetIsReportedNotCut) {
    VirtualPictureFactory factory(PictureKind::Memory);
    std::string error;
    EXPECT_FALSE(CabinetPictures::Load(factory, "/nonexistent/graphics.bmp", error));
    EXPECT_NE(error.find("graphics.bmp"), std::string::npos);

    // The first two sizes fall short by one pixel in one dimension only, so width and height must
    // each be checked.
    for (auto [w, h] : {std::pair{kSheetWidth - 1, kSheetHeight}, std::pair{kSheetWidth, kSheetHeight - 1},
                        std::pair{1, 1}}) {
        // Emptied on each pass, so that a message left by an earlier failure cannot satisfy the
        // check below.
        error.clear();
        auto small = MakeSheet(w, h);
        EXPECT_FALSE(CabinetPictures::Cut(factory, *small, error)) << w << " x " << h;
        EXPECT_FALSE(error.empty());
    }

    // A real BMP file of the right size loads.
    auto sheet = MakeSheet();
    const std::string path = ::testing::TempDir() + "/cabinet_sheet.bmp";
    ASSERT_TRUE(sheet->SaveBmp(path));
    auto pics = CabinetPictures::Load(factory, path, error);
    ASSERT_TRUE(pics) << error;
    // The lamp's region starts at (161, 0) on the sheet, so its pixel (3, 2) is sheet pixel (164,
    // 2), with the colour unchanged by saving and loading.
    EXPECT_EQ((*pics)[PictureId::TopLampOn].Pixel(3, 2), SheetColour(164, 2));
}

}  // namespace
}  // namespace vellora::testing
