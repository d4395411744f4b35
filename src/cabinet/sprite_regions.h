// SPDX-License-Identifier: GPL-3.0-or-later

// The cut-out table of the sprite sheet data/graphics.bmp (730 x 650): where every picture of the cabinet
// lies on the sheet. The table binds the sheet file, so the generator that draws the sheet and the cabinet
// that cuts it both read it from here. Rectangles are (left, top)-(right, bottom), right and bottom
// exclusive. A pure header: no Qt, usable by any layer.
#pragma once

#include <array>
#include <cstddef>

#include "machine/cabinet_layout.h"
#include "machine/picture_id.h"

namespace vellora {

struct SheetRegion {
    int left, top, right, bottom;

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
};

inline constexpr int kSheetWidth = 730;
inline constexpr int kSheetHeight = 650;

// The cabinet picture's source is 469 rows high; it is copied into the cabinet's width x 468 and the
// picture keeps the top rows, as many as the window is high.
inline constexpr int kCabinetScaledHeight = 468;

// One picture of the sheet: its identifier, the identifier's name (for traces and test messages), where it
// lies and whether it is drawn with its transparent colour left out.
struct SheetPicture {
    PictureId id;
    const char* name;
    SheetRegion region;
    bool transparent = false;
};

// Every picture the rules and the cabinet name, in PictureId order. The per-slot graph and history pictures
// are cut from the WorkingGraph and WorkingHistory rectangles; the reel strips are built from the symbol
// cut-outs below.
inline constexpr std::array<SheetPicture, kPictureCount> kSheetPictures = {{
    {PictureId::CabinetPicture, "CabinetPicture", {161, 131, 646, 600}},
    {PictureId::BackgroundTile, "BackgroundTile", {40, 470, 117, 512}},
    {PictureId::WorkingGraph, "WorkingGraph", {498, 402, 629, 492}},
    {PictureId::BlankGraph, "BlankGraph", {498, 402, 629, 492}},
    {PictureId::WorkingHistory, "WorkingHistory", {498, 282, 629, 381}},
    {PictureId::BlankHistory, "BlankHistory", {498, 282, 629, 381}},
    {PictureId::SlotBack, "SlotBack", {426, 407, 466, 447}},
    {PictureId::SlotWork, "SlotWork", {426, 407, 466, 447}},
    {PictureId::LeverManualReady, "LeverManualReady", {680, 383, 718, 420}},
    {PictureId::LeverAutoReady, "LeverAutoReady", {680, 421, 718, 458}},
    {PictureId::LeverAutoPulled, "LeverAutoPulled", {680, 459, 718, 496}},
    {PictureId::LeverAutoSpin, "LeverAutoSpin", {564, 600, 602, 637}},
    {PictureId::LeverManualSpin, "LeverManualSpin", {525, 600, 563, 637}},
    {PictureId::LeverManualPulled, "LeverManualPulled", {122, 612, 160, 649}},
    {PictureId::WindowButtonUp, "WindowButtonUp", {647, 497, 685, 539}},
    {PictureId::StopButtonOff, "StopButtonOff", {686, 497, 729, 545}},
    {PictureId::StopButtonPressed, "StopButtonPressed", {686, 546, 729, 594}},
    {PictureId::StopButtonLit, "StopButtonLit", {603, 600, 646, 648}},
    {PictureId::BetOverlay, "BetOverlay", {647, 449, 679, 481}, true},
    {PictureId::TopLampOn, "TopLampOn", {161, 0, 472, 40}},
    {PictureId::TopLampOff, "TopLampOff", {161, 42, 472, 82}},
    {PictureId::NoticeLampsOn, "NoticeLampsOn", {161, 83, 474, 106}},
    {PictureId::NoticeLampsOff, "NoticeLampsOff", {161, 107, 474, 130}},
    {PictureId::JacWinLampsOff, "JacWinLampsOff", {485, 70, 615, 99}},
    {PictureId::JacWinLampsOn, "JacWinLampsOn", {485, 100, 615, 129}},
    {PictureId::JacInLampsOff, "JacInLampsOff", {0, 385, 53, 414}},
    {PictureId::JacInLampsOn, "JacInLampsOn", {0, 415, 53, 444}},
    {PictureId::BetFrame0, "BetFrame0", {82, 385, 117, 401}},
    {PictureId::BetFrame1, "BetFrame1", {82, 402, 117, 418}},
    {PictureId::BetFrame2, "BetFrame2", {82, 419, 117, 435}},
    {PictureId::BetFrame3, "BetFrame3", {82, 436, 117, 452}},
    {PictureId::BetFrame4, "BetFrame4", {82, 453, 117, 469}},
    {PictureId::PayoutFrame0, "PayoutFrame0", {118, 385, 158, 405}},
    {PictureId::PayoutFrame1, "PayoutFrame1", {118, 406, 158, 426}},
    {PictureId::PayoutFrame2, "PayoutFrame2", {118, 427, 158, 447}},
    {PictureId::PayoutFrame3, "PayoutFrame3", {118, 448, 158, 468}},
    {PictureId::PayoutFrame4, "PayoutFrame4", {118, 469, 158, 489}},
    {PictureId::HistoryMark0, "HistoryMark0", {54, 385, 80, 404}},
    {PictureId::HistoryMark1, "HistoryMark1", {54, 405, 80, 424}},
    {PictureId::HistoryMark2, "HistoryMark2", {54, 425, 80, 444}},
    {PictureId::DigitsLarge, "DigitsLarge", {473, 0, 638, 19}},
    {PictureId::DigitsMedium, "DigitsMedium", {473, 20, 638, 39}},
    {PictureId::DigitsSmall, "DigitsSmall", {473, 41, 605, 58}},
    {PictureId::AutoLampOff, "AutoLampOff", {0, 445, 40, 459}},
    {PictureId::AutoLampOn, "AutoLampOn", {0, 460, 40, 474}},
    {PictureId::Emblem, "Emblem", {647, 337, 720, 382}},
    {PictureId::DropBanner, "DropBanner", {162, 600, 481, 649}},
    {PictureId::DropBannerSave, "DropBannerSave", {162, 600, 481, 649}},
}};

namespace detail {
constexpr bool InPictureIdOrder() {
    for (std::size_t i = 0; i < kSheetPictures.size(); ++i) {
        if (static_cast<std::size_t>(kSheetPictures[i].id) != i || kSheetPictures[i].name == nullptr)
            return false;
    }
    return true;
}
}  // namespace detail
// A missing, extra or misplaced entry stops the build here.
static_assert(detail::InPictureIdOrder(), "kSheetPictures must list every PictureId once, in enum order");

constexpr const SheetPicture& SheetPictureOf(PictureId id) {
    return kSheetPictures[static_cast<std::size_t>(id)];
}
constexpr const SheetRegion& RegionOf(PictureId id) {
    return SheetPictureOf(id).region;
}
// The identifier's own name, for traces and test messages.
constexpr const char* PictureName(PictureId id) {
    return SheetPictureOf(id).name;
}

// Symbol pictures: for symbol code k (0..6) each variant is the 80 x 48 rectangle
// (x, 48k)-(x + 80, 48k + 48) of its column.
enum class SymbolVariant { Normal = 0, Dim = 1, Flash = 2 };
inline constexpr int kSymbolCount = 7;
inline constexpr int kSymbolWidth = 80;
inline constexpr int kSymbolCellHeight = 48;
inline constexpr std::array<int, 3> kSymbolColumnX = {0, 80, 647};

constexpr SheetRegion SymbolRegion(int code, SymbolVariant variant) {
    const int x = kSymbolColumnX[static_cast<std::size_t>(variant)];
    return {x, kSymbolCellHeight * code, x + kSymbolWidth, kSymbolCellHeight * (code + 1)};
}

// Digit strips hold 11 glyphs side by side: 0..9, then the blank glyph.
inline constexpr int kDigitGlyphCount = 11;
inline constexpr int kBlankGlyph = 10;

}  // namespace vellora
