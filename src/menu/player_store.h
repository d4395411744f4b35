// SPDX-License-Identifier: GPL-3.0-or-later

// The ten player records on disk: the settings file (one section "M1".."M10" per slot, twenty keys each,
// CR LF line ends, Shift-JIS (CP932) text or UTF-8 / UTF-16 text with a byte-order mark, kept in the form
// it was found in) and two BMP pictures per slot ("N-Graph.bmp", "N-History.bmp"). Existing files are
// found whatever the letter case of their names, and keep their names. Every save replaces its file whole
// (see platform::WriteFileAtomically); a failed write, and a settings file that exists but cannot be read, is
// shown in a box naming the file and ends that save; nothing here throws or stops the program.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "machine/player_record.h"
#include "menu/profile_text.h"
#include "platform/picture.h"

namespace vellora::menu {

// The per-slot pictures and the blank ones, owned by the cabinet. A missing picture (nullptr) is skipped:
// its file is neither read nor written.
struct SlotPictures {
    std::array<platform::Picture*, kPlayerCount> graph{};    // 131 x 90 coin graphs
    std::array<platform::Picture*, kPlayerCount> history{};  // 131 x 99 bonus histories
    const platform::Picture* blankGraph = nullptr;
    const platform::Picture* blankHistory = nullptr;
};

struct StoreLocations {
    std::string settingsFile = "data/vellora.ini";  // beside the program
    std::string pictureFolder = "data";             // relative to the working folder
};

enum class FileFailure {
    Read,   // the file exists but could not be read, so it is not saved over
    Write,  // the file could not be written (a read-only file or folder, a full disk)
};
// Shows that the file at `path` could not be read or written.
using FileFailureBox = std::function<void(const std::string& path, FileFailure failure)>;
// Replaces the file at `path` with `bytes` whole; false on failure. The store's only way to write.
using FileWriter = std::function<bool(const std::string& path, std::string_view bytes)>;

// The default writer: platform::WriteFileAtomically.
FileWriter AtomicFileWriter();

class PlayerStore {
  public:
    // A picture file wider or higher than this is not decoded (the slot gets the blank picture).
    static constexpr int kMaxPictureSide = 4096;

    // `records` and the pictures must outlive the store.
    PlayerStore(PlayerRecords& records, SlotPictures pictures, StoreLocations where,
                FileFailureBox failureBox, FileWriter writer = AtomicFileWriter());

    // Fresh values into the slot's record, blank pictures into its pictures. Touches no file.
    void ResetPlayerRecord(int slot);
    // The slot's twenty keys from the settings file, each missing or unreadable one taking its default, and
    // its two pictures from their files at the files' own size, or reduced to the blank picture's size when
    // larger (a missing or undecodable file, or one larger than kMaxPictureSide, gives the blank one; such a
    // file is saved over only once the slot's picture is no longer blank, after a visit). A name whose bytes
    // the file's form cannot show is shown with '?' and written back as it was read until the slot is reset.
    void LoadPlayerRecord(int slot);
    // Writes the slot's twenty keys, then its graph, then its history picture; a picture whose file already
    // holds it (unchanged since it was read or written) is not written again. Stops at the first file that
    // cannot be written, after showing the failure box for it; returns whether everything was written.
    bool SavePlayerRecord(int slot);

    // Removes the temporary files that a save killed half-way left in the data folders: only names the
    // writer gives the temporary files of the settings file and the slots' pictures.
    void RemoveStaleTemporaryFiles();

    // The paths used now: an existing file whatever the case of its name, else the name as written here.
    std::string SettingsPath() const;
    std::string GraphPath(int slot) const;
    std::string HistoryPath(int slot) const;
    static std::string SectionName(int slot);

  private:
    // The Name value as read from the file and the name it gave the record.
    struct StoredName {
        std::string bytes;
        std::string shown;
        ProfileTextForm form;
    };

    // What the store knows of a slot's picture file.
    struct PictureFile {
        bool refused = false;  // a file is there that the load refused (undecodable, too large)
        std::optional<std::uint64_t>
            kept;  // the fingerprint of the picture as last read from or written to it
    };

    // Loads the picture file (reduced to the blank picture's size when larger), or gives the blank picture.
    void LoadPicture(const std::string& path, platform::Picture* target, const platform::Picture* blank,
                     PictureFile& file);
    // Saves the picture unless the file holds it already, or leaves a refused file as it is while the picture
    // is the blank one.
    bool SavePicture(const std::string& path, const platform::Picture* picture,
                     const platform::Picture* blank, PictureFile& file);
    bool Write(const std::string& path, std::string_view bytes);

    PlayerRecords& records_;
    SlotPictures pictures_;
    StoreLocations where_;
    FileFailureBox failureBox_;
    FileWriter writer_;
    std::array<std::optional<StoredName>, kPlayerCount> storedNames_{};
    std::array<PictureFile, kPlayerCount> graphFiles_{};
    std::array<PictureFile, kPlayerCount> historyFiles_{};
};

// The settings-file rules for one value, shared by the store and its tests.
// An integer: "0x"/"0X" and 1..8 hex digits, or an optionally signed decimal that fits 32 bits; else
// `fallback`.
std::int32_t ParseProfileInt(std::string_view text, std::int32_t fallback);

}  // namespace vellora::menu
