#include "cabinet/sprite_regions.h"
#include "cabinet_fixture.h"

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

    struct Case {
        const platform::Picture* picture;
        const char* region;
    };
    const Case cases[] = {
        {pics->BackgroundTile.get(), "BackgroundTile"},
        {pics->GraphPictures[9].get(), "GraphPictures"},
        {pics->HistoryPictures[0].get(), "HistoryPictures"},
        {pics->LeverManualPulled.get(), "LeverManualPulled"},
        {pics->StopButtonLit.get(), "StopButtonLit"},
        {pics->BetFrames[4].get(), "BetFrames4"},
        {pics->PayoutFrames[2].get(), "PayoutFrames2"},
        {pics->HistoryMarks[1].get(), "HistoryMarks1"},
        {pics->DigitsSmall.get(), "DigitsSmall"},
        {pics->DropBannerSave.get(), "DropBannerSave"},
    };
    for (const Case& c : cases) {
        const SheetRegion& r = FindSheetRegion(c.region);
        ASSERT_EQ(c.picture->Width(), r.width()) << c.region;
        ASSERT_EQ(c.picture->Height(), r.height()) << c.region;
        EXPECT_EQ(c.picture->Pixel(0, 0), SheetColour(r.left, r.top)) << c.region;
        EXPECT_EQ(c.picture->Pixel(r.width() - 1, r.height() - 1), SheetColour(r.right - 1, r.bottom - 1))
            << c.region;
    }
    EXPECT_TRUE(pics->BetOverlay->Transparent());
    EXPECT_FALSE(pics->Emblem->Transparent());
    EXPECT_FALSE(pics->DropBanner->Transparent());

    // The cabinet's 469 source rows are scaled into 468, of which the picture keeps 467.
    EXPECT_EQ(pics->CabinetPicture->Width(), 485);
    EXPECT_EQ(pics->CabinetPicture->Height(), 467);
    EXPECT_EQ(pics->CabinetPicture->Pixel(0, 0), SheetColour(161, 131));
    EXPECT_EQ(pics->CabinetPicture->Pixel(484, 100), SheetColour(645, 231));
}

TEST(CabinetPicturesTest, ReelStripsRepeatTheirEndsAroundTheTwentyOneSymbols) {
    VirtualPictureFactory factory(PictureKind::Memory);
    std::string error;
    auto sheet = MakeSheet();
    auto pics = CabinetPictures::Cut(factory, *sheet, error);
    ASSERT_TRUE(pics) << error;
    const int columnX[3] = {0, 80, 647};
    for (int reel = 0; reel < 3; ++reel) {
        for (int v = 0; v < 3; ++v) {
            const platform::Picture& strip = *pics->ReelStripPictures[reel][v];
            ASSERT_EQ(strip.Width(), 80);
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
            expectIndex(1247, 3);
        }
    }
}

TEST(CabinetPicturesTest, MissingOrSmallSheetIsReportedNotCut) {
    VirtualPictureFactory factory(PictureKind::Memory);
    std::string error;
    EXPECT_FALSE(CabinetPictures::Load(factory, "/nonexistent/graphics.bmp", error));
    EXPECT_NE(error.find("graphics.bmp"), std::string::npos);

    for (auto [w, h] : {std::pair{729, 650}, std::pair{730, 649}, std::pair{1, 1}}) {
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
    EXPECT_EQ(pics->TopLampOn->Pixel(3, 2), SheetColour(164, 2));
}

}  // namespace
}  // namespace vellora::testing
