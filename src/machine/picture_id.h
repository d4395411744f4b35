// SPDX-License-Identifier: GPL-3.0-or-later

// Names of the pictures cut from the sprite sheet. The rules name pictures by these identifiers; the cabinet
// owns the pictures themselves. Each identifier's sheet rectangle and printable name are its entry in the
// sheet's cut-out table (cabinet/sprite_regions.h), whose order the build checks against this enum.
#pragma once

#include <cstdint>

namespace vellora {

enum class PictureId : std::uint8_t {
    CabinetPicture,
    BackgroundTile,
    WorkingGraph,
    BlankGraph,
    WorkingHistory,
    BlankHistory,
    SlotBack,
    SlotWork,
    LeverManualReady,
    LeverAutoReady,
    LeverAutoPulled,
    LeverAutoSpin,
    LeverManualSpin,
    LeverManualPulled,
    WindowButtonUp,
    StopButtonOff,
    StopButtonPressed,
    StopButtonLit,
    BetOverlay,
    TopLampOn,
    TopLampOff,
    NoticeLampsOn,
    NoticeLampsOff,
    JacWinLampsOff,
    JacWinLampsOn,
    JacInLampsOff,
    JacInLampsOn,
    BetFrame0,
    BetFrame1,
    BetFrame2,
    BetFrame3,
    BetFrame4,
    PayoutFrame0,
    PayoutFrame1,
    PayoutFrame2,
    PayoutFrame3,
    PayoutFrame4,
    HistoryMark0,
    HistoryMark1,
    HistoryMark2,
    DigitsLarge,
    DigitsMedium,
    DigitsSmall,
    AutoLampOff,
    AutoLampOn,
    Emblem,
    DropBanner,
    DropBannerSave,
};

inline constexpr int kPictureCount = static_cast<int>(PictureId::DropBannerSave) + 1;
inline constexpr int kBetFrameCount = 5;
inline constexpr int kPayoutFrameCount = 5;
inline constexpr int kHistoryMarkCount = 3;

// Frame k (0..4) of the coin-insertion animation; frame 4 is the resting picture.
constexpr PictureId BetFrame(int k) {
    return static_cast<PictureId>(static_cast<int>(PictureId::BetFrame0) + k);
}
// Frame k (0..4) of the payout animation; frame 4 is the resting picture.
constexpr PictureId PayoutFrame(int k) {
    return static_cast<PictureId>(static_cast<int>(PictureId::PayoutFrame0) + k);
}
// History mark k: 0 BIG, 1 REG, 2 the third mark of the sheet.
constexpr PictureId HistoryMark(int k) {
    return static_cast<PictureId>(static_cast<int>(PictureId::HistoryMark0) + k);
}
static_assert(BetFrame(kBetFrameCount - 1) == PictureId::BetFrame4 &&
              PayoutFrame(kPayoutFrameCount - 1) == PictureId::PayoutFrame4 &&
              HistoryMark(kHistoryMarkCount - 1) == PictureId::HistoryMark2);

}  // namespace vellora
