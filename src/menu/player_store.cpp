#include "menu/player_store.h"

#include <sys/stat.h>

#include <charconv>
#include <utility>

#include "menu/cp932.h"
#include "menu/profile_text.h"
#include "platform/bmp_file.h"
#include "platform/file_io.h"

namespace vellora::menu {

namespace {

enum class KeyKind { Integer, Boolean, Name };

struct KeySpec {
    const char* key;
    KeyKind kind;
    std::int32_t PlayerRecord::*integer;
    bool PlayerRecord::*boolean;
    std::int32_t ifMissing;  // booleans: 1 or 0
};

// The twenty keys in the order a new section is written, with the value a missing key reads as. Lank is
// the one key whose missing value (3) differs from its fresh value (9).
const std::array<KeySpec, 20> kKeys = {{
    {"Speed", KeyKind::Integer, &PlayerRecord::Speed, nullptr, 10},
    {"Skip", KeyKind::Integer, &PlayerRecord::Skip, nullptr, 16},
    {"Dot", KeyKind::Integer, &PlayerRecord::Dot, nullptr, 8},
    {"Style", KeyKind::Integer, &PlayerRecord::Style, nullptr, 0},
    {"Window", KeyKind::Boolean, nullptr, &PlayerRecord::Window, 1},
    {"Assist", KeyKind::Boolean, nullptr, &PlayerRecord::Assist, 1},
    {"Sound", KeyKind::Boolean, nullptr, &PlayerRecord::Sound, 1},
    {"Name", KeyKind::Name, nullptr, nullptr, 0},
    {"Round", KeyKind::Integer, &PlayerRecord::Round, nullptr, 0},
    {"Coin", KeyKind::Integer, &PlayerRecord::Coin, nullptr, 1000},
    {"Play", KeyKind::Integer, &PlayerRecord::Play, nullptr, 0},
    {"Total", KeyKind::Integer, &PlayerRecord::Total, nullptr, 0},
    {"Lank", KeyKind::Integer, &PlayerRecord::Lank, nullptr, 3},
    {"Big", KeyKind::Integer, &PlayerRecord::Big, nullptr, 0},
    {"Reg", KeyKind::Integer, &PlayerRecord::Reg, nullptr, 0},
    {"Set", KeyKind::Boolean, nullptr, &PlayerRecord::Set, 0},
    {"Xps", KeyKind::Integer, &PlayerRecord::Xps, nullptr, 0},
    {"Yps", KeyKind::Integer, &PlayerRecord::Yps, nullptr, 88},
    {"Hln", KeyKind::Integer, &PlayerRecord::Hln, nullptr, 0},
    {"Okl", KeyKind::Boolean, nullptr, &PlayerRecord::Okl, 0},
}};

bool ValidSlot(int slot) {
    return slot >= 0 && slot < kPlayerCount;
}

// The settings file as the private-profile functions see it; an unreadable or missing file is empty.
// `whole` is false when the file exists but could not be read, or was read only in part (too large).
ProfileText ReadProfile(const std::string& path, bool* whole) {
    platform::FileRead read = platform::ReadFileLimited(path, PlayerStore::kMaxSettingsBytes);
    if (whole) *whole = read.status != platform::FileRead::Status::Failed && !read.truncated;
    if (read.status != platform::FileRead::Status::Ok) return ProfileText{};
    if (read.truncated) {
        // Keep whole lines only.
        const std::size_t lastBreak = read.bytes.find_last_of("\r\n");
        read.bytes.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    }
    return ProfileText::Parse(read.bytes);
}

// The name as the record holds it: the value up to a NUL byte (where the Windows reader stops), decoded.
std::string DecodeName(const std::string& value) {
    return Cp932ToUtf8(std::string_view(value).substr(0, value.find('\0')));
}

// The name's CP932 bytes; a character without a CP932 form (which name entry never lets in) becomes '?',
// as the Windows converter does.
std::string EncodeName(std::string_view utf8) {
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

void CopyWhole(platform::Picture& target, const platform::Picture& from) {
    const auto whole = platform::Rect::At(0, 0, from.Width(), from.Height());
    target.CopyRect(whole, from, whole);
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

PlayerStore::PlayerStore(PlayerRecords& records, SlotPictures pictures, platform::PictureFactory& factory,
                         StoreLocations where, WriteFailureBox failureBox, FileWriter writer)
    : records_(records),
      pictures_(pictures),
      factory_(factory),
      where_(std::move(where)),
      failureBox_(std::move(failureBox)),
      writer_(std::move(writer)) {}

std::string PlayerStore::SectionName(int slot) {
    std::string name(1, 'M');
    name += std::to_string(slot + 1);
    return name;
}

std::string PlayerStore::GraphPath(int slot) const {
    return where_.pictureFolder + "/" + std::to_string(slot + 1) + "-Graph.bmp";
}

std::string PlayerStore::HistoryPath(int slot) const {
    return where_.pictureFolder + "/" + std::to_string(slot + 1) + "-History.bmp";
}

void PlayerStore::ResetPlayerRecord(int slot) {
    if (!ValidSlot(slot)) return;
    records_[static_cast<std::size_t>(slot)] = PlayerRecord{};
    const auto s = static_cast<std::size_t>(slot);
    if (pictures_.history[s] && pictures_.blankHistory)
        CopyWhole(*pictures_.history[s], *pictures_.blankHistory);
    if (pictures_.graph[s] && pictures_.blankGraph) CopyWhole(*pictures_.graph[s], *pictures_.blankGraph);
}

void PlayerStore::LoadPlayerRecord(int slot) {
    if (!ValidSlot(slot)) return;
    const auto s = static_cast<std::size_t>(slot);
    const ProfileText profile = ReadProfile(SettingsPath(), nullptr);
    const std::string section = SectionName(slot);
    PlayerRecord& record = records_[s];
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
            case KeyKind::Name:
                record.Name = value ? DecodeName(*value) : std::string(kNoPlayerName);
                break;
        }
    }
    LoadPicture(HistoryPath(slot), pictures_.history[s], pictures_.blankHistory);
    LoadPicture(GraphPath(slot), pictures_.graph[s], pictures_.blankGraph);
}

bool PlayerStore::SavePlayerRecord(int slot) {
    if (!ValidSlot(slot)) return false;
    const auto s = static_cast<std::size_t>(slot);
    bool whole = true;
    ProfileText profile = ReadProfile(SettingsPath(), &whole);
    if (!whole) {
        // Writing now would replace what could not be read (all of it, or the part past the size limit).
        if (failureBox_) failureBox_(SettingsPath());
        return false;
    }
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
            case KeyKind::Name:
                profile.Set(section, entry.key, EncodeName(record.Name));
                break;
        }
    }
    if (!Write(SettingsPath(), profile.Serialize())) return false;
    if (!SavePicture(GraphPath(slot), pictures_.graph[s])) return false;
    return SavePicture(HistoryPath(slot), pictures_.history[s]);
}

void PlayerStore::LoadPicture(const std::string& path, platform::Picture* target,
                              const platform::Picture* blank) {
    if (!target) return;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uintmax_t>(st.st_size) <= kMaxPictureBytes) {
        const std::unique_ptr<platform::Picture> loaded = factory_.LoadBmp(path);
        // Only a picture of the slot picture's own size is taken: the graph and history are drawn at fixed
        // places and sizes, and anything else is not one of ours.
        if (loaded && loaded->Width() == target->Width() && loaded->Height() == target->Height()) {
            CopyWhole(*target, *loaded);
            return;
        }
    }
    if (blank) CopyWhole(*target, *blank);
}

bool PlayerStore::SavePicture(const std::string& path, const platform::Picture* picture) {
    if (!picture) return true;
    const std::string bmp = platform::EncodeBmp24(*picture);
    if (!bmp.empty()) return Write(path, bmp);
    // A picture without pixels has no BMP form: a failed save, never an empty file in the old one's place.
    if (failureBox_) failureBox_(path);
    return false;
}

bool PlayerStore::Write(const std::string& path, std::string_view bytes) {
    if (writer_ && writer_(path, bytes)) return true;
    if (failureBox_) failureBox_(path);
    return false;
}

}  // namespace vellora::menu
