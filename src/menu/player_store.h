// The ten player records on disk: the settings file (one section "M1".."M10" per slot, twenty keys each,
// CP932 text with CR LF line ends) and two BMP pictures per slot ("N-Graph.bmp", "N-History.bmp").
// Every save replaces its file whole (see platform::WriteFileAtomically); a failed write is shown in a box
// naming the file and ends that save; nothing here throws or stops the program.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "machine/player_record.h"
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

// Shows that the file at `path` could not be written.
using WriteFailureBox = std::function<void(const std::string& path)>;
// Replaces the file at `path` with `bytes` whole; false on failure. The store's only way to write.
using FileWriter = std::function<bool(const std::string& path, std::string_view bytes)>;

// The default writer: platform::WriteFileAtomically.
FileWriter AtomicFileWriter();

class PlayerStore {
  public:
    // The largest settings file read; a longer file is read up to its last whole line within the limit.
    static constexpr std::size_t kMaxSettingsBytes = 4u << 20;
    // A picture file larger than this is not decoded (the slot gets the blank picture).
    static constexpr std::size_t kMaxPictureBytes = 4u << 20;

    // `records`, `factory` and the pictures must outlive the store.
    PlayerStore(PlayerRecords& records, SlotPictures pictures, platform::PictureFactory& factory,
                StoreLocations where, WriteFailureBox failureBox, FileWriter writer = AtomicFileWriter());

    // Fresh values into the slot's record, blank pictures into its pictures. Touches no file.
    void ResetPlayerRecord(int slot);
    // The slot's twenty keys from the settings file, each missing or unreadable one taking its default, and
    // its two pictures from their files (a missing, undecodable or wrongly sized file gives the blank one).
    void LoadPlayerRecord(int slot);
    // Writes the slot's twenty keys, then its graph, then its history picture. Stops at the first file that
    // cannot be written, after showing the failure box for it; returns whether everything was written.
    bool SavePlayerRecord(int slot);

    std::string SettingsPath() const { return where_.settingsFile; }
    std::string GraphPath(int slot) const;
    std::string HistoryPath(int slot) const;
    static std::string SectionName(int slot);

  private:
    void LoadPicture(const std::string& path, platform::Picture* target, const platform::Picture* blank);
    bool SavePicture(const std::string& path, const platform::Picture* picture);
    bool Write(const std::string& path, std::string_view bytes);

    PlayerRecords& records_;
    SlotPictures pictures_;
    platform::PictureFactory& factory_;
    StoreLocations where_;
    WriteFailureBox failureBox_;
    FileWriter writer_;
};

// The settings-file rules for one value, shared by the store and its tests.
// An integer: "0x"/"0X" and 1..8 hex digits, or an optionally signed decimal that fits 32 bits; else
// `fallback`.
std::int32_t ParseProfileInt(std::string_view text, std::int32_t fallback);

}  // namespace vellora::menu
