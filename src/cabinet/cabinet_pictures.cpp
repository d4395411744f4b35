#include "cabinet/cabinet_pictures.h"

#include <string_view>

#include "cabinet/sprite_regions.h"
#include "machine/tables.h"

namespace vellora {

namespace {

using platform::Picture;
using platform::PictureFactory;
using platform::Rect;

Rect RegionRect(const SheetRegion& region) {
    return Rect{region.left, region.top, region.right, region.bottom};
}

CabinetPictures::PicturePtr CutRegion(PictureFactory& factory, const Picture& sheet,
                                      const SheetRegion& region) {
    auto picture = factory.Create(region.width(), region.height());
    picture->CopyRect(Rect::At(0, 0, region.width(), region.height()), sheet, RegionRect(region));
    return picture;
}

CabinetPictures::PicturePtr CutNamed(PictureFactory& factory, const Picture& sheet, std::string_view name) {
    return CutRegion(factory, sheet, FindSheetRegion(name));
}

// The strip of one reel in one variant, drawn straight from the sheet's symbol cut-outs.
CabinetPictures::PicturePtr BuildStrip(PictureFactory& factory, const Picture& sheet, int reel,
                                       SymbolVariant variant) {
    auto strip = factory.Create(kReelWidth, kStripPictureHeight);
    for (int i = 0; i < kStripLength; ++i) {
        const SheetRegion symbol = SymbolRegion(ReelStrip[reel][i], variant);
        strip->CopyRect(Rect::At(0, kSymbolHeight * (i + 1), kReelWidth, kSymbolHeight), sheet,
                        RegionRect(symbol));
    }
    strip->CopyRect(Rect{0, 0, kReelWidth, 48}, *strip, Rect{0, 1008, kReelWidth, 1056});
    strip->CopyRect(Rect{0, 1056, kReelWidth, 1248}, *strip, Rect{0, 48, kReelWidth, 240});
    return strip;
}

}  // namespace

std::unique_ptr<CabinetPictures> CabinetPictures::Load(PictureFactory& factory, const std::string& sheetPath,
                                                       std::string& error) {
    std::unique_ptr<Picture> sheet = factory.LoadBmp(sheetPath);
    if (!sheet) {
        error = "the sprite sheet " + sheetPath + " is missing or not a BMP picture";
        return nullptr;
    }
    return Cut(factory, *sheet, error);
}

std::unique_ptr<CabinetPictures> CabinetPictures::Cut(PictureFactory& factory, const Picture& sheet,
                                                      std::string& error) {
    if (sheet.Width() < kSheetWidth || sheet.Height() < kSheetHeight) {
        error = "the sprite sheet is " + std::to_string(sheet.Width()) + " x " +
                std::to_string(sheet.Height()) + " pixels, smaller than " + std::to_string(kSheetWidth) +
                " x " + std::to_string(kSheetHeight);
        return nullptr;
    }
    std::unique_ptr<CabinetPictures> p(new CabinetPictures());
    PictureFactory& f = factory;

    // The cabinet's source is one row higher than the picture: it is scaled into 468 rows, of which the
    // picture keeps the top 467.
    p->CabinetPicture = f.Create(kCabinetWidth, kCabinetHeight);
    p->CabinetPicture->CopyRect(Rect::At(0, 0, kCabinetWidth, kCabinetScaledHeight), sheet,
                                RegionRect(FindSheetRegion("CabinetPicture")));

    p->BackgroundTile = CutNamed(f, sheet, "BackgroundTile");
    p->WorkingGraph = CutNamed(f, sheet, "WorkingGraph");
    p->BlankGraph = CutNamed(f, sheet, "BlankGraph");
    for (auto& graph : p->GraphPictures) graph = CutNamed(f, sheet, "GraphPictures");
    p->WorkingHistory = CutNamed(f, sheet, "WorkingHistory");
    p->BlankHistory = CutNamed(f, sheet, "BlankHistory");
    for (auto& history : p->HistoryPictures) history = CutNamed(f, sheet, "HistoryPictures");
    p->SlotBack = CutNamed(f, sheet, "SlotBack");
    p->SlotWork = CutNamed(f, sheet, "SlotWork");
    p->LeverManualReady = CutNamed(f, sheet, "LeverManualReady");
    p->LeverAutoReady = CutNamed(f, sheet, "LeverAutoReady");
    p->LeverAutoPulled = CutNamed(f, sheet, "LeverAutoPulled");
    p->LeverAutoSpin = CutNamed(f, sheet, "LeverAutoSpin");
    p->LeverManualSpin = CutNamed(f, sheet, "LeverManualSpin");
    p->LeverManualPulled = CutNamed(f, sheet, "LeverManualPulled");
    p->WindowButtonUp = CutNamed(f, sheet, "WindowButtonUp");
    p->StopButtonOff = CutNamed(f, sheet, "StopButtonOff");
    p->StopButtonPressed = CutNamed(f, sheet, "StopButtonPressed");
    p->StopButtonLit = CutNamed(f, sheet, "StopButtonLit");
    p->BetOverlay = CutNamed(f, sheet, "BetOverlay");
    p->BetOverlay->SetTransparent(true);
    p->TopLampOn = CutNamed(f, sheet, "TopLampOn");
    p->TopLampOff = CutNamed(f, sheet, "TopLampOff");
    p->NoticeLampsOn = CutNamed(f, sheet, "NoticeLampsOn");
    p->NoticeLampsOff = CutNamed(f, sheet, "NoticeLampsOff");
    p->JacWinLampsOff = CutNamed(f, sheet, "JacWinLampsOff");
    p->JacWinLampsOn = CutNamed(f, sheet, "JacWinLampsOn");
    p->JacInLampsOff = CutNamed(f, sheet, "JacInLampsOff");
    p->JacInLampsOn = CutNamed(f, sheet, "JacInLampsOn");
    static constexpr std::array<std::string_view, 5> kBet = {"BetFrames0", "BetFrames1", "BetFrames2",
                                                             "BetFrames3", "BetFrames4"};
    static constexpr std::array<std::string_view, 5> kPayout = {
        "PayoutFrames0", "PayoutFrames1", "PayoutFrames2", "PayoutFrames3", "PayoutFrames4"};
    static constexpr std::array<std::string_view, 3> kMarks = {"HistoryMarks0", "HistoryMarks1",
                                                               "HistoryMarks2"};
    for (std::size_t k = 0; k < kBet.size(); ++k) p->BetFrames[k] = CutNamed(f, sheet, kBet[k]);
    for (std::size_t k = 0; k < kPayout.size(); ++k) p->PayoutFrames[k] = CutNamed(f, sheet, kPayout[k]);
    for (std::size_t k = 0; k < kMarks.size(); ++k) p->HistoryMarks[k] = CutNamed(f, sheet, kMarks[k]);
    p->DigitsLarge = CutNamed(f, sheet, "DigitsLarge");
    p->DigitsMedium = CutNamed(f, sheet, "DigitsMedium");
    p->DigitsSmall = CutNamed(f, sheet, "DigitsSmall");
    p->AutoLampOff = CutNamed(f, sheet, "AutoLampOff");
    p->AutoLampOn = CutNamed(f, sheet, "AutoLampOn");
    p->Emblem = CutNamed(f, sheet, "Emblem");
    p->DropBanner = CutNamed(f, sheet, "DropBanner");
    p->DropBannerSave = CutNamed(f, sheet, "DropBannerSave");

    for (int reel = 0; reel < 3; ++reel) {
        for (int v = 0; v < kStripVariantCount; ++v) {
            p->ReelStripPictures[reel][v] = BuildStrip(f, sheet, reel, static_cast<SymbolVariant>(v));
        }
    }
    return p;
}

}  // namespace vellora
