// The pictures the cabinet draws with, cut from the sprite sheet once at start-up and kept for the whole
// run, and the nine reel strip pictures built from the symbol cut-outs.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "machine/player_record.h"
#include "platform/picture.h"

namespace vellora {

inline constexpr int kStripPictureHeight = 1248;  // index 20, the 21 strip symbols, indices 0..3
inline constexpr int kStripVariantCount = 3;      // 0 normal, 1 dim, 2 flash

class CabinetPictures {
  public:
    using PicturePtr = std::unique_ptr<platform::Picture>;

    // Loads the sheet (730 x 650 BMP) and cuts it. Returns nullptr and a reason in `error` when the file is
    // missing, cannot be decoded or is smaller than 730 x 650.
    static std::unique_ptr<CabinetPictures> Load(platform::PictureFactory& factory,
                                                 const std::string& sheetPath, std::string& error);

    // Cuts an already loaded sheet; the same checks on its size.
    static std::unique_ptr<CabinetPictures> Cut(platform::PictureFactory& factory,
                                                const platform::Picture& sheet, std::string& error);

    CabinetPictures(const CabinetPictures&) = delete;  // owns every picture of the run
    CabinetPictures& operator=(const CabinetPictures&) = delete;

    PicturePtr CabinetPicture;
    PicturePtr BackgroundTile;
    PicturePtr WorkingGraph;
    PicturePtr BlankGraph;
    std::array<PicturePtr, kPlayerCount> GraphPictures;  // per player slot; loaded and saved by the menu
    PicturePtr WorkingHistory;
    PicturePtr BlankHistory;
    std::array<PicturePtr, kPlayerCount> HistoryPictures;
    PicturePtr SlotBack;
    PicturePtr SlotWork;
    PicturePtr LeverManualReady;
    PicturePtr LeverAutoReady;
    PicturePtr LeverAutoPulled;
    PicturePtr LeverAutoSpin;
    PicturePtr LeverManualSpin;
    PicturePtr LeverManualPulled;
    PicturePtr WindowButtonUp;
    PicturePtr StopButtonOff;
    PicturePtr StopButtonPressed;
    PicturePtr StopButtonLit;
    PicturePtr BetOverlay;  // marked transparent
    PicturePtr TopLampOn;
    PicturePtr TopLampOff;
    PicturePtr NoticeLampsOn;
    PicturePtr NoticeLampsOff;
    PicturePtr JacWinLampsOff;
    PicturePtr JacWinLampsOn;
    PicturePtr JacInLampsOff;
    PicturePtr JacInLampsOn;
    std::array<PicturePtr, 5> BetFrames;
    std::array<PicturePtr, 5> PayoutFrames;
    std::array<PicturePtr, 3> HistoryMarks;
    PicturePtr DigitsLarge;
    PicturePtr DigitsMedium;
    PicturePtr DigitsSmall;
    PicturePtr AutoLampOff;
    PicturePtr AutoLampOn;
    PicturePtr Emblem;
    PicturePtr DropBanner;
    PicturePtr DropBannerSave;

    // [reel][variant], 80 x 1248 each: strip index i at rows 48 (i + 1) .. 48 (i + 1) + 47, rows 0..47
    // repeat index 20 and rows 1056..1247 indices 0..3, so any reel window copy stays inside.
    std::array<std::array<PicturePtr, kStripVariantCount>, 3> ReelStripPictures;

  private:
    CabinetPictures() = default;
};

}  // namespace vellora
