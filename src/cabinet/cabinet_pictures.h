// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures the cabinet draws with, cut from the sprite sheet once at start-up and kept for the whole
// run: one per PictureId, the per-slot graph and history pictures, and the nine reel strip pictures built
// from the symbol cut-outs.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "machine/picture_id.h"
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

    // The picture of a sheet identifier.
    platform::Picture& operator[](PictureId id) { return *pictures_[static_cast<std::size_t>(id)]; }
    const platform::Picture& operator[](PictureId id) const {
        return *pictures_[static_cast<std::size_t>(id)];
    }

    // Per player slot, cut from the WorkingGraph and WorkingHistory rectangles; loaded and saved by the menu.
    std::array<PicturePtr, kPlayerCount> graphPictures;
    std::array<PicturePtr, kPlayerCount> historyPictures;

    // [reel][variant], 80 x 1248 each: strip index i at rows 48 (i + 1) .. 48 (i + 1) + 47, rows 0..47
    // repeat index 20 and rows 1056..1247 indices 0..3, so any reel window copy stays inside.
    std::array<std::array<PicturePtr, kStripVariantCount>, 3> reelStripPictures;

  private:
    CabinetPictures() = default;

    std::array<PicturePtr, kPictureCount> pictures_;
};

}  // namespace vellora
