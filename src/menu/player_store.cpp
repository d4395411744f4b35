// SPDX-License-Identifier: GPL-3.0-or-later

#include "menu/player_store.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>
#include <vector>

#include "menu/cp932.h"
#include "menu/profile_encoding.h"
#include "menu/profile_text.h"
#include "platform/bmp_file.h"
#include "platform/file_io.h"
#include "platform/memory_picture.h"

namespace vellora::menu {

namespace {

enum class KeyKind { Integer, Boolean, Name, Setting };

struct KeySpec {
    const char* key;
    KeyKind kind;
    std::int32_t PlayerRecord::*integer;
    bool PlayerRecord::*boolean;
    std::int32_t ifMissing;  // booleans: 1 or 0
};

// The twenty keys, each with the record field it holds, in the order a new section is written, and the value
// a missing key reads as. Lank, the setting, is the one key whose missing value (3, setting 4) differs from
// its fresh value (none).
const std::array<KeySpec, 20> kKeys = {{
    {"Speed", KeyKind::Integer, &PlayerRecord::speed, nullptr, 10},
    {"Skip", KeyKind::Integer, &PlayerRecord::reelStep, nullptr, 16},
    {"Dot", KeyKind::Integer, &PlayerRecord::dot, nullptr, 8},
    {"Style", KeyKind::Integer, &PlayerRecord::style, nullptr, 0},
    {"Window", KeyKind::Boolean, nullptr, &PlayerRecord::windowed, 1},
    {"Assist", KeyKind::Boolean, nullptr, &PlayerRecord::assist, 1},
    {"Sound", KeyKind::Boolean, nullptr, &PlayerRecord::sound, 1},
    {"Name", KeyKind::Name, nullptr, nullptr, 0},
    {"Round", KeyKind::Integer, &PlayerRecord::visits, nullptr, 0},
    {"Coin", KeyKind::Integer, &PlayerRecord::coins, nullptr, 1000},
    {"Play", KeyKind::Integer, &PlayerRecord::gamesSinceBonus, nullptr, 0},
    {"Total", KeyKind::Integer, &PlayerRecord::totalGames, nullptr, 0},
    {"Lank", KeyKind::Setting, nullptr, nullptr, 3},
    {"Big", KeyKind::Integer, &PlayerRecord::bigCount, nullptr, 0},
    {"Reg", KeyKind::Integer, &PlayerRecord::regCount, nullptr, 0},
    {"Set", KeyKind::Boolean, nullptr, &PlayerRecord::registered, 0},
    {"Xps", KeyKind::Integer, &PlayerRecord::graphPenX, nullptr, 0},
    {"Yps", KeyKind::Integer, &PlayerRecord::graphPenY, nullptr, 88},
    {"Hln", KeyKind::Integer, &PlayerRecord::historyRow, nullptr, 0},
    {"Okl", KeyKind::Boolean, nullptr, &PlayerRecord::historyWritten, 0},
}};

// Lank holds the setting's index (any number an edited file gives, kept as it is), and this for none.
constexpr std::int32_t kNoSettingLank = 9;

std::optional<Setting> SettingOfLank(std::int32_t lank) {
    if (lank == kNoSettingLank) return std::nullopt;
    return Setting::FromIndex(lank);
}

std::int32_t LankOf(const std::optional<Setting>& setting) {
    return setting ? setting->Index() : kNoSettingLank;
}

bool ValidSlot(int slot) {
    return slot >= 0 && slot < kPlayerCount;
}

// The settings file as the private-profile functions see it, with the form it was found in. A missing file
// is empty; `readable` is false when the file exists but could not be read (it is then empty too).
struct LoadedProfile {
    ProfileText text;
    ProfileEncoding encoding = ProfileEncoding::ShiftJis;
    std::string strayTail;
    bool readable = true;
};

LoadedProfile ReadProfile(const std::string& path) {
    LoadedProfile loaded;
    platform::FileRead read = platform::ReadWholeFile(path);
    loaded.readable = read.status != platform::FileRead::Status::Failed;
    if (read.status != platform::FileRead::Status::Ok) return loaded;
    DecodedProfile decoded = DecodeProfile(read.bytes);
    read.bytes = std::string();  // a large file is held once, not three times
    loaded.text = ProfileText::Parse(decoded.text, decoded.Form());
    loaded.encoding = decoded.encoding;
    loaded.strayTail = std::move(decoded.strayTail);
    return loaded;
}

// The name as the record holds it: the value up to a NUL byte (where the Windows reader stops), decoded.
std::string DecodeName(const std::string& value, ProfileTextForm form) {
    const std::string_view text = std::string_view(value).substr(0, value.find('\0'));
    return form == ProfileTextForm::Cp932 ? Cp932ToUtf8(text) : ValidUtf8(text);
}

// The name's CP932 bytes; a character without a CP932 form (which name entry never lets in) becomes '?',
// as the Windows converter does.
std::string EncodeCp932Name(std::string_view utf8) {
    if (auto whole = Utf8ToCp932(utf8)) return *whole;
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        length = std::min(length, utf8.size() - i);
        const auto one = Utf8ToCp932(utf8.substr(i, length));
        out += one ? *one : "?";
        i += length;
    }
    return out;
}

std::string EncodeName(std::string_view utf8, ProfileTextForm form) {
    return form == ProfileTextForm::Cp932 ? EncodeCp932Name(utf8) : ValidUtf8(utf8);
}

// Folder and name of a path ("." for a bare name).
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

bool SamePixels(const platform::Picture& a, const platform::Picture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.Pixel(x, y) == b.Pixel(x, y))) return false;
    return true;
}

// A fingerprint of the picture's size and pixels (FNV-1a), to tell whether it changed since it was read
// or written.
std::uint64_t Fingerprint(const platform::Picture& picture) {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(static_cast<std::uint64_t>(picture.Width()));
    mix(static_cast<std::uint64_t>(picture.Height()));
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const platform::Rgb c = picture.Pixel(x, y);
            mix((std::uint64_t{c.r} << 16) | (std::uint64_t{c.g} << 8) | c.b);
        }
    }
    return h;
}

// The image reduced to width x height, each pixel the mean of the image pixels that fall on it.
platform::MemoryPicture Reduced(const platform::BmpImage& image, int width, int height) {
    std::vector<std::array<std::uint64_t, 4>> sums(static_cast<std::size_t>(width) *
                                                   static_cast<std::size_t>(height));
    std::vector<std::size_t> column(static_cast<std::size_t>(image.width));
    for (int x = 0; x < image.width; ++x)
        column[static_cast<std::size_t>(x)] =
            static_cast<std::size_t>(static_cast<std::int64_t>(x) * width / image.width);
    for (int y = 0; y < image.height; ++y) {
        const auto row = static_cast<std::size_t>(static_cast<std::int64_t>(y) * height / image.height) *
                         static_cast<std::size_t>(width);
        const platform::Rgb* pixels =
            image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
        for (int x = 0; x < image.width; ++x) {
            auto& sum = sums[row + column[static_cast<std::size_t>(x)]];
            const platform::Rgb c = pixels[x];
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
            sum[3] += 1;
        }
    }
    platform::MemoryPicture reduced(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto& sum = sums[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x)];
            const std::uint64_t n = sum[3] == 0 ? 1 : sum[3];
            reduced.SetPixel(
                x, y,
                platform::Rgb{static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                              static_cast<std::uint8_t>(sum[2] / n)});
        }
    }
    return reduced;
}

std::string GraphName(int slot) {
    return std::to_string(slot + 1) + "-Graph.bmp";
}

std::string HistoryName(int slot) {
    return std::to_string(slot + 1) + "-History.bmp";
}

}  // namespace

std::int32_t ParseProfileInt(std::string_view text, std::int32_t fallback) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::string_view digits = text.substr(2);
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (error != std::errc{} || end != digits.data() + digits.size() || value > 0xFFFFFFFFull)
            return fallback;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));  // 0xFFFFFFFF is -1
    }
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return fallback;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (error != std::errc{} || end != text.data() + text.size()) return fallback;
    return value;
}

FileWriter AtomicFileWriter() {
    return [](const std::string& path, std::string_view bytes) {
        return platform::WriteFileAtomically(path, bytes);
    };
}

PlayerStore::PlayerStore(PlayerRecords& records, SlotPictures pictures, StoreLocations where,
                         FileFailureBox failureBox, FileWriter writer)
    : records_(records),
      pictures_(pictures),
      where_(std::move(where)),
      failureBox_(std::move(failureBox)),
      writer_(std::move(writer)) {}

std::string PlayerStore::SectionName(int slot) {
    std::string name(1, 'M');
    name += std::to_string(slot + 1);
    return name;
}

std::string PlayerStore::SettingsPath() const {
    const auto [folder, name] = SplitPath(where_.settingsFile);
    return platform::FindIgnoringCase(folder, name);
}

std::string PlayerStore::GraphPath(int slot) const {
    return platform::FindIgnoringCase(where_.pictureFolder, GraphName(slot));
}

std::string PlayerStore::HistoryPath(int slot) const {
    return platform::FindIgnoringCase(where_.pictureFolder, HistoryName(slot));
}

void PlayerStore::RemoveStaleTemporaryFiles() {
    const auto [settingsFolder, settingsName] = SplitPath(where_.settingsFile);
    auto ours = [&settingsName = settingsName](std::string_view target) {
        if (platform::SameIgnoringCase(target, settingsName)) return true;
        for (int slot = 0; slot < kPlayerCount; ++slot) {
            if (platform::SameIgnoringCase(target, GraphName(slot)) ||
                platform::SameIgnoringCase(target, HistoryName(slot)))
                return true;
        }
        return false;
    };
    std::vector<std::string> folders{settingsFolder};
    if (where_.pictureFolder != settingsFolder) folders.push_back(where_.pictureFolder);
    for (const std::string& folder : folders) {
        DIR* dir = ::opendir(folder.c_str());
        if (dir == nullptr) continue;
        std::vector<std::string> stale;
        while (const dirent* entry = ::readdir(dir)) {
            const auto target = platform::TemporaryFileTarget(entry->d_name);
            if (target && ours(*target)) stale.push_back(folder + "/" + entry->d_name);
        }
        ::closedir(dir);
        for (const std::string& path : stale) {
            struct stat st {};
            if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
        }
    }
}

void PlayerStore::ResetPlayerRecord(int slot) {
    if (!ValidSlot(slot)) return;
    records_[static_cast<std::size_t>(slot)] = PlayerRecord{};
    const auto s = static_cast<std::size_t>(slot);
    storedNames_[s].reset();
    // The next save writes the slot's pictures whatever the files hold (a deleted player's pictures go).
    graphFiles_[s].kept.reset();
    historyFiles_[s].kept.reset();
    // The blank pictures whole, also where a picture of another size was loaded before.
    if (pictures_.history[s] && pictures_.blankHistory) pictures_.history[s]->Assign(*pictures_.blankHistory);
    if (pictures_.graph[s] && pictures_.blankGraph) pictures_.graph[s]->Assign(*pictures_.blankGraph);
}

void PlayerStore::LoadPlayerRecord(int slot) {
    if (!ValidSlot(slot)) return;
    const auto s = static_cast<std::size_t>(slot);
    const LoadedProfile loaded = ReadProfile(SettingsPath());
    const ProfileText& profile = loaded.text;
    const std::string section = SectionName(slot);
    PlayerRecord& record = records_[s];
    storedNames_[s].reset();
    for (const KeySpec& entry : kKeys) {
        const std::optional<std::string> value = profile.Get(section, entry.key);
        switch (entry.kind) {
            case KeyKind::Integer:
                record.*entry.integer = value ? ParseProfileInt(*value, entry.ifMissing) : entry.ifMissing;
                break;
            case KeyKind::Boolean:
                record.*entry.boolean =
                    (value ? ParseProfileInt(*value, entry.ifMissing) : entry.ifMissing) != 0;
                break;
            case KeyKind::Setting:
                record.setting =
                    SettingOfLank(value ? ParseProfileInt(*value, entry.ifMissing) : entry.ifMissing);
                break;
            case KeyKind::Name:
                record.name = value ? DecodeName(*value, profile.Form()) : std::string(kNoPlayerName);
                if (value) storedNames_[s] = StoredName{*value, record.name, profile.Form()};
                break;
        }
    }
    LoadPicture(HistoryPath(slot), pictures_.history[s], pictures_.blankHistory, historyFiles_[s]);
    LoadPicture(GraphPath(slot), pictures_.graph[s], pictures_.blankGraph, graphFiles_[s]);
}

bool PlayerStore::SavePlayerRecord(int slot) {
    if (!ValidSlot(slot)) return false;
    const auto s = static_cast<std::size_t>(slot);
    const std::string settingsPath = SettingsPath();
    LoadedProfile loaded = ReadProfile(settingsPath);
    if (!loaded.readable) {
        // Writing now would replace what could not be read.
        if (failureBox_) failureBox_(settingsPath, FileFailure::Read);
        return false;
    }
    ProfileText& profile = loaded.text;
    const std::string section = SectionName(slot);
    const PlayerRecord& record = records_[s];
    for (const KeySpec& entry : kKeys) {
        switch (entry.kind) {
            case KeyKind::Integer:
                profile.Set(section, entry.key, std::to_string(record.*entry.integer));
                break;
            case KeyKind::Boolean:
                profile.Set(section, entry.key, record.*entry.boolean ? "1" : "0");
                break;
            case KeyKind::Setting:
                profile.Set(section, entry.key, std::to_string(LankOf(record.setting)));
                break;
            case KeyKind::Name: {
                // A name the player has not edited since it was read goes back byte for byte.
                const std::optional<StoredName>& stored = storedNames_[s];
                const bool unchanged =
                    stored && stored->form == profile.Form() && stored->shown == record.name;
                profile.Set(section, entry.key,
                            unchanged ? stored->bytes : EncodeName(record.name, profile.Form()));
                break;
            }
        }
    }
    if (!Write(settingsPath, EncodeProfile(loaded.encoding, profile.Serialize(), loaded.strayTail)))
        return false;
    if (!SavePicture(GraphPath(slot), pictures_.graph[s], pictures_.blankGraph, graphFiles_[s])) return false;
    return SavePicture(HistoryPath(slot), pictures_.history[s], pictures_.blankHistory, historyFiles_[s]);
}

void PlayerStore::LoadPicture(const std::string& path, platform::Picture* target,
                              const platform::Picture* blank, PictureFile& file) {
    file = PictureFile{};
    if (!target) return;
    // The project's own decoder, which refuses a file whose pixel rows are cut short; the picture takes the
    // file's size, within a sane bound read from the header before any pixel is. A picture larger than the
    // panel that shows it (the blank picture's size) is kept reduced to that size: memory goes with what is
    // shown, and the file itself is not written until the slot's picture changes.
    const auto size = platform::ReadBmpSize(path);
    if (size && size->width <= kMaxPictureSide && size->height <= kMaxPictureSide) {
        if (const auto image = platform::ReadBmp(path)) {
            if (blank && (image->width > blank->Width() || image->height > blank->Height())) {
                target->Assign(Reduced(*image, blank->Width(), blank->Height()));
            } else {
                platform::MemoryPicture loaded(image->width, image->height);
                for (int y = 0; y < image->height; ++y)
                    for (int x = 0; x < image->width; ++x) loaded.SetPixel(x, y, image->At(x, y));
                target->Assign(loaded);
            }
            file.kept = Fingerprint(*target);
            return;
        }
    }
    if (blank) target->Assign(*blank);
    struct stat st {};
    file.refused = ::stat(path.c_str(), &st) == 0;  // a file is there, but not one this program can show
}

bool PlayerStore::SavePicture(const std::string& path, const platform::Picture* picture,
                              const platform::Picture* blank, PictureFile& file) {
    if (!picture) return true;
    // A file the load refused stays as it is while the slot shows the blank picture in its place: nothing
    // would be saved over it but that blank.
    if (file.refused && blank && SamePixels(*picture, *blank)) return true;
    // A picture that has not changed since it was read or written is on the disk already.
    const std::uint64_t fingerprint = Fingerprint(*picture);
    if (file.kept == fingerprint) return true;
    const std::string bmp = platform::EncodeBmp24(*picture);
    if (!bmp.empty()) {
        if (!Write(path, bmp)) return false;
        file.refused = false;
        file.kept = fingerprint;
        return true;
    }
    // A picture without pixels has no BMP form: a failed save, never an empty file in the old one's place.
    if (failureBox_) failureBox_(path, FileFailure::Write);
    return false;
}

bool PlayerStore::Write(const std::string& path, std::string_view bytes) {
    if (writer_ && writer_(path, bytes)) return true;
    if (failureBox_) failureBox_(path, FileFailure::Write);
    return false;
}

}  // namespace vellora::menu
