// SPDX-License-Identifier: GPL-3.0-or-later

// Where everything sits on the cabinet: the window's size, the full-screen origin, the controls, lamps,
// panels, digit displays, reels and scroll bars, and the areas the mouse hits. Cabinet coordinates: (0, 0)
// is the cabinet picture's top-left corner, whether the window is windowed or full screen. The rules, the
// cabinet, the Qt window, the headless tool and the artwork generator all place things from here, so the
// artwork and the program cannot drift apart. A pure header: no Qt, usable by any layer.
#pragma once

#include <array>

#include "machine/reel.h"
#include "machine/tables.h"
#include "platform/geometry.h"

namespace vellora {

// The cabinet window, and the screen the full-screen mode shows it on.
inline constexpr int kCabinetWidth = 485;
inline constexpr int kCabinetHeight = 467;
inline constexpr int kFullScreenWidth = platform::kFullScreenCanvasWidth;
inline constexpr int kFullScreenHeight = platform::kFullScreenCanvasHeight;
// The cabinet's origin in full screen: centred across, near the top.
inline constexpr platform::Point kFullScreenOrigin{78, 6};

// Controls: the lever, the three stop buttons (one row), the window button and the auto lamp.
inline constexpr platform::Point kLeverAt{13, 297};
inline constexpr int kStopButtonY = 296;
inline constexpr std::array<platform::Point, kReelCount> kStopButtonAt = {
    {{83, kStopButtonY}, {141, kStopButtonY}, {198, kStopButtonY}}};
inline constexpr platform::Point kWindowButtonAt{269, 302};
inline constexpr platform::Point kAutoLampAt{431, 365};

// Lamp panels.
inline constexpr platform::Point kTopLampAt{4, 4};
inline constexpr platform::Point kNoticeLampsAt{4, 82};
// The notice lamp pictures hold the lamps of NoticeLamp left to right: lamp j at x kNoticeLampX[j], each
// kNoticeLampWidth wide.
inline constexpr int kNoticeLampCount = 6;
inline constexpr std::array<int, kNoticeLampCount> kNoticeLampX = {7, 57, 107, 157, 207, 257};
inline constexpr int kNoticeLampWidth = 48;
inline constexpr platform::Point kJacWinLampsAt{61, 50};
inline constexpr platform::Point kJacInLampsAt{260, 50};

// The coin graph and bonus history panels, the coin slot and the payout tray.
inline constexpr platform::Point kGraphAt{337, 270};
inline constexpr platform::Point kHistoryAt{337, 151};
inline constexpr platform::Point kSlotAt{265, 275};
// The slot picture is composed inside SlotWork: the bet frame at this offset, the overlay at the next.
inline constexpr platform::Point kBetFrameInSlot{0, 3};
inline constexpr platform::Point kBetOverlayInSlot{9, -1};
// Where the resting bet frame shows on the cabinet: the slot's frame position.
inline constexpr platform::Point kBetFrameAt{kSlotAt.x + kBetFrameInSlot.x, kSlotAt.y + kBetFrameInSlot.y};
inline constexpr platform::Point kPayoutAt{144, 420};

// The reel window: three symbol rows from kReelWindowTop, each reel kReelWidth wide, with a dim band of
// kReelShadeRows rows above and below.
inline constexpr int kReelWindowTop = 125;
inline constexpr int kReelWindowBottom = kReelWindowTop + 3 * kSymbolHeight;  // 269
inline constexpr int kReelShadeRows = 6;
constexpr int ReelX(Reel reel) {
    return 24 + 96 * IndexOf(reel);
}
// Top of window row r (0 top, 1 centre, 2 bottom).
constexpr int ReelRowTop(int row) {
    return kReelWindowTop + kSymbolHeight * row;
}

// The picture-digit displays: the top-left corner of each field's leftmost digit.
inline constexpr platform::Point kCoinDigitsAt{235, 444};
inline constexpr platform::Point kPlayDigitsAt{413, 95};
inline constexpr platform::Point kTotalDigitsAt{413, 114};
inline constexpr platform::Point kPaidDigitsAt{156, 444};
inline constexpr platform::Point kBonusGamesDigitsAt{53, 444};
inline constexpr platform::Point kBigDigitsAt{437, 56};
inline constexpr platform::Point kRegDigitsAt{437, 75};
inline constexpr platform::Point kSpeedDigitsAt{443, 397};
inline constexpr platform::Point kDotDigitsAt{443, 433};

// The two scroll bars, Speed and Dot.
inline constexpr platform::Rect kSpeedBarRect = platform::Rect::At(334, 397, 108, 19);
inline constexpr platform::Rect kDotBarRect = platform::Rect::At(334, 433, 108, 19);

// Where the mouse hits a control. Open rectangles: a point is inside when left < x < right and
// top < y < bottom.
struct HotArea {
    int left, right, top, bottom;
    constexpr bool Contains(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
};
inline constexpr HotArea kLeverArea{12, 51, 296, 336};
inline constexpr std::array<HotArea, kReelCount> kStopAreas = {
    {{81, 127, 295, 335}, {139, 185, 295, 335}, {196, 242, 295, 335}}};
// The three reels' windows as one area, with their dim bands.
inline constexpr HotArea kReelArea{ReelX(Reel::Left) - 1, ReelX(Reel::Right) + kReelWidth,
                                   kReelWindowTop - kReelShadeRows - 1, kReelWindowBottom + kReelShadeRows};
inline constexpr HotArea kWindowButtonArea{267, 303, 300, 331};
inline constexpr HotArea kAutoButtonArea{430, 471, 364, 379};
inline constexpr HotArea kSpeedBarArea{333, 442, 396, 416};
inline constexpr HotArea kDotBarArea{333, 442, 432, 452};

// Where the stop-order assist puts the pointer: on the lever, while it is pulled, and on each stop button.
inline constexpr platform::Point kLeverTarget{32, 306};
inline constexpr platform::Point kLeverPulledTarget{32, 315};
inline constexpr std::array<platform::Point, kReelCount> kStopTargets = {
    {{105, 315}, {163, 315}, {220, 315}}};

}  // namespace vellora
