// The cut-out table of the sprite sheet data/graphics.bmp (730 x 650): where every picture of the cabinet
// lies on the sheet. The table binds the sheet file, so the generator that draws the sheet and the cabinet
// that cuts it both read it from here. Rectangles are (left, top)-(right, bottom), right and bottom
// exclusive. A pure header: no Qt, usable by any layer.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vellora {

struct SheetRegion {
    const char* name;
    int left, top, right, bottom;

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
};

inline constexpr int kSheetWidth = 730;
inline constexpr int kSheetHeight = 650;

// The cabinet picture's source is 469 rows high; it is copied into 485 x 468 and the picture keeps the
// top 467 rows.
inline constexpr int kCabinetWidth = 485;
inline constexpr int kCabinetHeight = 467;
inline constexpr int kCabinetScaledHeight = 468;

// Cut-out pictures in the order the cabinet creates them. Indexed families are listed frame by frame
// (BetFrames0..4, PayoutFrames0..4, HistoryMarks0..2); GraphPictures and HistoryPictures share the
// WorkingGraph and WorkingHistory rectangles.
inline constexpr std::array<SheetRegion, 50> kSheetRegions = {{
    {"CabinetPicture", 161, 131, 646, 600},    {"BackgroundTile", 40, 470, 117, 512},
    {"WorkingGraph", 498, 402, 629, 492},      {"BlankGraph", 498, 402, 629, 492},
    {"GraphPictures", 498, 402, 629, 492},     {"WorkingHistory", 498, 282, 629, 381},
    {"BlankHistory", 498, 282, 629, 381},      {"HistoryPictures", 498, 282, 629, 381},
    {"SlotBack", 426, 407, 466, 447},          {"SlotWork", 426, 407, 466, 447},
    {"LeverManualReady", 680, 383, 718, 420},  {"LeverAutoReady", 680, 421, 718, 458},
    {"LeverAutoPulled", 680, 459, 718, 496},   {"LeverAutoSpin", 564, 600, 602, 637},
    {"LeverManualSpin", 525, 600, 563, 637},   {"LeverManualPulled", 122, 612, 160, 649},
    {"WindowButtonUp", 647, 497, 685, 539},    {"StopButtonOff", 686, 497, 729, 545},
    {"StopButtonPressed", 686, 546, 729, 594}, {"StopButtonLit", 603, 600, 646, 648},
    {"BetOverlay", 647, 449, 679, 481},        {"TopLampOn", 161, 0, 472, 40},
    {"TopLampOff", 161, 42, 472, 82},          {"NoticeLampsOn", 161, 83, 474, 106},
    {"NoticeLampsOff", 161, 107, 474, 130},    {"JacWinLampsOff", 485, 70, 615, 99},
    {"JacWinLampsOn", 485, 100, 615, 129},     {"JacInLampsOff", 0, 385, 53, 414},
    {"JacInLampsOn", 0, 415, 53, 444},         {"BetFrames0", 82, 385, 117, 401},
    {"BetFrames1", 82, 402, 117, 418},         {"BetFrames2", 82, 419, 117, 435},
    {"BetFrames3", 82, 436, 117, 452},         {"BetFrames4", 82, 453, 117, 469},
    {"PayoutFrames0", 118, 385, 158, 405},     {"PayoutFrames1", 118, 406, 158, 426},
    {"PayoutFrames2", 118, 427, 158, 447},     {"PayoutFrames3", 118, 448, 158, 468},
    {"PayoutFrames4", 118, 469, 158, 489},     {"HistoryMarks0", 54, 385, 80, 404},
    {"HistoryMarks1", 54, 405, 80, 424},       {"HistoryMarks2", 54, 425, 80, 444},
    {"DigitsLarge", 473, 0, 638, 19},          {"DigitsMedium", 473, 20, 638, 39},
    {"DigitsSmall", 473, 41, 605, 58},         {"AutoLampOff", 0, 445, 40, 459},
    {"AutoLampOn", 0, 460, 40, 474},           {"Emblem", 647, 337, 720, 382},
    {"DropBanner", 162, 600, 481, 649},        {"DropBannerSave", 162, 600, 481, 649},
}};

// The region of that name; a name not in the table is a compile error where used in a constant
// expression.
constexpr const SheetRegion& FindSheetRegion(std::string_view name) {
    for (const SheetRegion& region : kSheetRegions) {
        if (name == region.name) return region;
    }
    throw "unknown sheet region";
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
    return {"Symbol", x, kSymbolCellHeight * code, x + kSymbolWidth, kSymbolCellHeight * (code + 1)};
}

// Digit strips hold 11 glyphs side by side: 0..9, then the blank glyph.
inline constexpr int kDigitGlyphCount = 11;
inline constexpr int kBlankGlyph = 10;

}  // namespace vellora
