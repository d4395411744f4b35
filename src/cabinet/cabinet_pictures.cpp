// SPDX-License-Identifier: GPL-3.0-or-later

#include "cabinet/cabinet_pictures.h"

#include "cabinet/sprite_regions.h"
#include "machine/tables.h"

namespace vellora {

namespace {

using platform::Picture;
using platform::PictureFactory;
using platform::Rect;

// Cuts one sprite sheet into the separate pictures the cabinet draws with. Load decodes the BMP
// and hands it to Cut, which checks the size and then copies out the sheet pictures, the
// per-player graphs and histories and the reel strips. On failure both return nullptr with a
// reason in error. The sheet is read only during the cutting, and the returned object owns the
// results.
Rect RegionRect(const SheetRegion& region) {
    return Rect{region.left, region.top, region.right, region.bottom};
}

CabinetPictures::PicturePtr CutRegion(PictureFactory& factory, const Picture& sheet,
                                      const SheetRegion& region) {
    auto picture = factory.Create(region.width(), region.height());
    picture->CopyRect(Rect::At(0, 0, region.width(), region.height()), sheet, RegionRect(region));
    return picture;
}

// The strip of one reel in one variant, drawn straight from the sheet's symbol cut-outs.
CabinetPictures::PicturePtr BuildStrip(PictureFactory& factory, const Picture& sheet, int reel,
                                       SymbolVariant variant) {
    auto strip = factory.Create(kReelWidth, kStripPictureHeight);
    // The symbols must go in first, because the two copies after the loop read their pixels back
    // out of the strip itself.
    for (int i = 0; i < kStripLength; ++i) {
        const SheetRegion symbol = SymbolRegion(ReelStrip[reel][i], variant);
        strip->CopyRect(Rect::At(0, kSymbolHeight * (i + 1), kReelWidth, kSymbolHeight), sheet,
                        RegionRect(symbol));
    }
    // Index 20 starts at row 48 * 21 = 1008, and its 48 rows are repeated above index 0. The next
    // copy repeats indices 0..3 below index 20, so a window running past either end of the reel
    // needs no second copy.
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
    // One short side is enough to refuse the sheet. A larger sheet passes and is still cut at the
    // same pixel positions.
    if (sheet.Width() < kSheetWidth || sheet.Height() < kSheetHeight) {
        error = "the sprite sheet is " + std::to_string(sheet.Width()) + " x " +
                std::to_string(sheet.Height()) + " pixels, smaller than " + std::to_string(kSheetWidth) +
                " x " + std::to_string(kSheetHeight);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<CabinetPictures> p(new CabinetPictures());
    PictureFactory& f = factory;

    for (const SheetPicture& entry : kSheetPictures) {
        auto& picture = p->pictures_[static_cast<std::size_t>(entry.id)];
        if (entry.id == PictureId::CabinetPicture) {
            // The cabinet's source is one row higher than the picture: it is scaled into 468 rows, of which
            // the picture keeps the top ones.
            picture = f.Create(kCabinetWidth, kCabinetHeight);
            picture->CopyRect(Rect::At(0, 0, kCabinetWidth, kCabinetScaledHeight), sheet,
                              RegionRect(entry.region));
        } else {
            picture = CutRegion(f, sheet, entry.region);
        }
        if (entry.transparent) picture->SetTransparent(true);
    }
    // Each player slot gets pictures of its own, so drawing into one player's graph leaves the
    // others unchanged.
    for (auto& graph : p->graphPictures) graph = CutRegion(f, sheet, RegionOf(PictureId::WorkingGraph));
    for (auto& history : p->historyPictures)
        history = CutRegion(f, sheet, RegionOf(PictureId::WorkingHistory));

    for (int reel = 0; reel < 3; ++reel) {
        for (int v = 0; v < kStripVariantCount; ++v) {
            // v is both the array index and the SymbolVariant value, so the enum must keep
            // matching 0..2.
            p->reelStripPictures[reel][v] = BuildStrip(f, sheet, reel, static_cast<SymbolVariant>(v));
        }
    }
    return p;
}

}  // namespace vellora
