// SPDX-License-Identifier: GPL-3.0-or-later

// The player records through the settings file and the picture files.
#include "menu/player_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "menu/cp932.h"
#include "menu/profile_text.h"
#include "platform/bmp_file.h"
#include "platform/file_io.h"
#include "platform/memory_picture.h"
#include "settings_file_bytes.h"
#include "test_support.h"

namespace vellora::menu {
// Readable failures.
void PrintTo(const PlayerRecord& r, std::ostream* os) {
    *os << "{Name=" << r.name << " Round=" << r.visits << " Coin=" << r.coins << " Play=" << r.gamesSinceBonus
        << " Total=" << r.totalGames << " Lank=" << (r.setting ? std::to_string(r.setting->Index()) : "none")
        << " Big=" << r.bigCount << " Reg=" << r.regCount << " Set=" << r.registered << " Xps=" << r.graphPenX
        << " Yps=" << r.graphPenY << " Hln=" << r.historyRow << " Okl=" << r.historyWritten
        << " Speed=" << r.speed << " Skip=" << r.reelStep << " Dot=" << r.dot << " Style=" << r.style
        << " Window=" << r.windowed << " Assist=" << r.assist << " Sound=" << r.sound << "}";
}

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using platform::MemoryPicture;

platform::BmpImage ReadBmpOf(const fs::path& path) {
    return platform::ReadBmp(path.string()).value_or(platform::BmpImage{});
}

bool Same(const MemoryPicture& a, const MemoryPicture& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && a.Pixels() == b.Pixels();
}

using test::ReadAll;

void WriteAll(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Sjis(std::string_view utf8) {
    return *Utf8ToCp932(utf8);
}

// A program folder and a working folder in a fresh temporary folder, the ten slots' pictures and a store.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root_ / "program/data");
        fs::create_directories(root_ / "work/data");
        for (int i = 0; i < kPlayerCount; ++i) {
            graphs_.push_back(std::make_unique<MemoryPicture>(131, 90));
            histories_.push_back(std::make_unique<MemoryPicture>(131, 99));
        }
        store_ = MakeStore(records_);
    }

    std::unique_ptr<PlayerStore> MakeStore(PlayerRecords& records, FileWriter writer = AtomicFileWriter()) {
        SlotPictures pictures;
        for (std::size_t i = 0; i < kPlayerCount; ++i) {
            pictures.graph[i] = graphs_[i].get();
            pictures.history[i] = histories_[i].get();
        }
        pictures.blankGraph = &blankGraph_;
        pictures.blankHistory = &blankHistory_;
        StoreLocations where{(root_ / "program/data/vellora.ini").string(), (root_ / "work/data").string()};
        return std::make_unique<PlayerStore>(
            records, pictures, where,
            [this](const std::string& path, FileFailure failure) {
                failures_.push_back(path);
                failureKinds_.push_back(failure);
            },
            std::move(writer));
    }

    fs::path Ini() const { return root_ / "program/data/vellora.ini"; }
    fs::path Pic(const std::string& name) const { return root_ / "work/data" / name; }

    void LoadAll() {
        for (int i = 0; i < kPlayerCount; ++i) store_->LoadPlayerRecord(i);
    }

    test::TempDir tmp_{"vellora-store"};
    const fs::path root_ = tmp_.path();
    MemoryPicture blankGraph_{131, 90, {10, 20, 30}};
    MemoryPicture blankHistory_{131, 99, {40, 50, 60}};
    std::vector<std::unique_ptr<MemoryPicture>> graphs_;
    std::vector<std::unique_ptr<MemoryPicture>> histories_;
    PlayerRecords records_;
    std::vector<std::string> failures_;
    std::vector<FileFailure> failureKinds_;
    std::unique_ptr<PlayerStore> store_;
};

PlayerRecord Unusual(std::string name) {
    PlayerRecord r;
    r.name = std::move(name);
    r.visits = 12;
    r.coins = 99998;
    r.gamesSinceBonus = 345;
    r.totalGames = 67890;
    r.setting = Setting::FromNumber(6);
    r.bigCount = 999;
    r.regCount = 7;
    r.registered = true;
    r.graphPenX = 129;
    r.graphPenY = -3;
    r.historyRow = 4;
    r.historyWritten = true;
    r.speed = 99;
    r.reelStep = 48;
    r.dot = 10;
    r.style = 1;
    r.windowed = false;
    r.assist = false;
    r.sound = false;
    return r;
}

TEST_F(StoreTest, EveryFieldAndBothPicturesSurviveTheFile) {
    // Shift-JIS names including the characters plain Shift-JIS lacks, an empty name, and names that look
    // like file structure.
    const std::vector<std::string> names = {"髙橋①～ソ表", "",           "[M1]", "a=b=c",
                                            " spaced ",    "\"quoted\"", "'x'",  "Non Player"};
    for (std::size_t n = 0; n < names.size(); ++n) {
        const int slot = static_cast<int>(n) + 2;
        records_[static_cast<std::size_t>(slot)] = Unusual(names[n]);
        records_[static_cast<std::size_t>(slot)].coins = static_cast<std::int32_t>(n);
        graphs_[static_cast<std::size_t>(slot)]->Fill(platform::Rect::At(3, 4, 5, 6),
                                                      {200, static_cast<std::uint8_t>(n), 1});
        histories_[static_cast<std::size_t>(slot)]->Fill(platform::Rect::At(0, 98, 131, 1),
                                                         {1, 2, static_cast<std::uint8_t>(n)});
        ASSERT_TRUE(store_->SavePlayerRecord(slot));
    }
    std::vector<MemoryPicture> graphsBefore, historiesBefore;
    for (std::size_t i = 0; i < kPlayerCount; ++i) {
        graphsBefore.push_back(*graphs_[i]);
        historiesBefore.push_back(*histories_[i]);
        graphs_[i]->Fill(platform::Rect::At(0, 0, 131, 99), {});
        histories_[i]->Fill(platform::Rect::At(0, 0, 131, 99), {});
    }

    PlayerRecords loaded;
    auto other = MakeStore(loaded);
    for (int i = 0; i < kPlayerCount; ++i) other->LoadPlayerRecord(i);
    for (std::size_t i = 2; i < kPlayerCount; ++i) EXPECT_EQ(loaded[i], records_[i]) << "slot " << i;
    for (std::size_t i = 2; i < kPlayerCount; ++i) {
        EXPECT_TRUE(Same(*graphs_[i], graphsBefore[i])) << "slot " << i;
        EXPECT_TRUE(Same(*histories_[i], historiesBefore[i])) << "slot " << i;
    }
    EXPECT_TRUE(failures_.empty());
}

TEST_F(StoreTest, WritesWindowsFormInKeyOrderWithShiftJisNames) {
    records_[9] = Unusual("髙橋");
    records_[9].graphPenY = 88;
    ASSERT_TRUE(store_->SavePlayerRecord(9));
    const std::string expected =
        "[M10]\r\nSpeed=99\r\nSkip=48\r\nDot=10\r\nStyle=1\r\nWindow=0\r\nAssist=0\r\n"
        "Sound=0\r\nName=" +
        Sjis("髙橋") +
        "\r\nRound=12\r\nCoin=99998\r\nPlay=345\r\nTotal=67890\r\nLank=5\r\nBig=999\r\n"
        "Reg=7\r\nSet=1\r\nXps=129\r\nYps=88\r\nHln=4\r\nOkl=1\r\n";
    EXPECT_EQ(ReadAll(Ini()), expected);
    EXPECT_TRUE(fs::exists(Pic("10-Graph.bmp")));
    EXPECT_TRUE(fs::exists(Pic("10-History.bmp")));
    EXPECT_EQ(ReadAll(Pic("10-Graph.bmp")).size(), 54u + 396u * 90u);  // 24-bit, rows padded to 4 bytes

    // A second section follows after a blank line; the first is left as it was.
    ASSERT_TRUE(store_->SavePlayerRecord(0));
    const std::string both = ReadAll(Ini());
    EXPECT_EQ(both.substr(0, expected.size()), expected);
    EXPECT_EQ(both.substr(expected.size(), 13), "\r\n[M1]\r\nSpeed");
}

TEST_F(StoreTest, MissingFilesGiveTheDefaultsAndBlankPictures) {
    for (auto& r : records_) r = Unusual("x");
    LoadAll();
    PlayerRecord expected;
    expected.setting = Setting::FromIndex(3);  // a missing Lank reads 3, unlike a fresh record's none
    for (std::size_t i = 0; i < kPlayerCount; ++i) {
        EXPECT_EQ(records_[i], expected);
        EXPECT_TRUE(Same(*graphs_[i], blankGraph_));
        EXPECT_TRUE(Same(*histories_[i], blankHistory_));
    }
}

TEST_F(StoreTest, ValuesFollowThePrivateProfileRules) {
    struct Case {
        const char* line;
        std::int32_t coin;
    };
    const Case cases[] = {
        {"Coin=abc", 1000},
        {"Coin=0x10", 16},
        {"Coin=0X1f", 31},
        {"Coin=-25", -25},
        {"Coin=+7", 7},
        {"Coin=", 1000},
        {"Coin=0x", 1000},
        {"Coin=12abc", 1000},
        {"Coin= \t 42  ", 42},
        {"Coin=\"5\"", 5},
        {"Coin=2147483647", 2147483647},
        {"Coin=2147483648", 1000},
        {"Coin=0xFFFFFFFF", -1},
        {"Coin=0x100000000", 1000},
        {"coin=9", 9},
        {"  COIN  =  8", 8},
        {"Coin", 1000},
        {"Coin=1 2", 1000},
        {"Coin=$10", 1000},
        {"Coin=--1", 1000},
        {"Coin=-0x10", 1000},
    };
    for (const Case& c : cases) {
        WriteAll(Ini(),
                 std::string("[m4]\r\nSet=1\r\n") + c.line + "\r\nSound=2\r\nWindow=abc\r\nAssist=0x0\r\n");
        store_->LoadPlayerRecord(3);
        EXPECT_EQ(records_[3].coins, c.coin) << c.line;
        EXPECT_TRUE(records_[3].registered);
        EXPECT_TRUE(records_[3].sound);                         // 2 is true
        EXPECT_TRUE(records_[3].windowed);                      // not a number: its default, 1
        EXPECT_FALSE(records_[3].assist);                       // hexadecimal 0
        EXPECT_EQ(records_[3].setting, Setting::FromIndex(3));  // missing
    }
    ASSERT_TRUE(store_->SavePlayerRecord(3));
    const std::string text = ReadAll(Ini());
    EXPECT_NE(text.find("\r\nSound=1\r\n"), std::string::npos);  // written back as 1
    EXPECT_NE(text.find("\r\nLank=3\r\n"), std::string::npos);
}

TEST_F(StoreTest, WindowsFileKeepsEverythingButOurValues) {
    // Written by hand as on Windows: Shift-JIS, CR LF, comments, foreign sections and keys, our keys in
    // another order and spelling, a section name in lower case, a later duplicate section.
    const std::string before =
        "; settings\r\n[Other]\r\nfoo = bar \r\nName=" + Sjis("よそ") +
        "\r\n\r\n[m2]\r\n  coin = 50\r\nExtra=keep me\r\n; note\r\nNAME=" + Sjis("太郎") +
        "\r\nset=1\r\n\r\n[Tail]\r\nx=y\r\n[M2]\r\nCoin=7\r\n";
    WriteAll(Ini(), before);
    store_->LoadPlayerRecord(1);
    EXPECT_EQ(records_[1].name, "太郎");
    EXPECT_EQ(records_[1].coins, 50);  // the first section of a name counts
    EXPECT_TRUE(records_[1].registered);

    records_[1].coins = 51;
    records_[1].name = "次郎";
    ASSERT_TRUE(store_->SavePlayerRecord(1));
    const std::string after =
        "; settings\r\n[Other]\r\nfoo = bar \r\nName=" + Sjis("よそ") +
        "\r\n\r\n[m2]\r\ncoin=51\r\nExtra=keep me\r\n; note\r\nNAME=" + Sjis("次郎") +
        "\r\nset=1\r\nSpeed=10\r\nSkip=16\r\nDot=8\r\nStyle=0\r\nWindow=1\r\nAssist=1\r\n"
        "Sound=1\r\nRound=0\r\nPlay=0\r\nTotal=0\r\nLank=3\r\nBig=0\r\nReg=0\r\nXps=0\r\n"
        "Yps=88\r\nHln=0\r\nOkl=0\r\n\r\n[Tail]\r\nx=y\r\n[M2]\r\nCoin=7\r\n";
    EXPECT_EQ(ReadAll(Ini()), after);
}

TEST_F(StoreTest, LoadSaveCycleOfOurFileIsByteIdentical) {
    for (std::size_t i = 0; i < kPlayerCount; ++i) {
        if (i % 3 == 0) records_[i] = Unusual("名前" + std::to_string(i));
        ASSERT_TRUE(store_->SavePlayerRecord(static_cast<int>(i)));
    }
    const std::string first = ReadAll(Ini());
    const std::string graph = ReadAll(Pic("4-Graph.bmp"));
    PlayerRecords again;
    auto other = MakeStore(again);
    for (int i = 0; i < kPlayerCount; ++i) other->LoadPlayerRecord(i);
    for (int i = 0; i < kPlayerCount; ++i) ASSERT_TRUE(other->SavePlayerRecord(i));
    EXPECT_EQ(ReadAll(Ini()), first);
    EXPECT_EQ(ReadAll(Pic("4-Graph.bmp")), graph);
    EXPECT_EQ(again, records_);
}

TEST_F(StoreTest, ResetChangesOnlyMemoryUntilTheNextSave) {
    records_[9] = Unusual("消す");
    graphs_[9]->Fill(platform::Rect::At(0, 0, 10, 10), {255, 0, 0});
    ASSERT_TRUE(store_->SavePlayerRecord(9));
    const std::string saved = ReadAll(Ini());
    const std::string savedGraph = ReadAll(Pic("10-Graph.bmp"));

    store_->ResetPlayerRecord(9);
    EXPECT_EQ(records_[9], PlayerRecord{});
    EXPECT_EQ(records_[9].setting, std::nullopt);
    EXPECT_TRUE(Same(*graphs_[9], blankGraph_));
    EXPECT_TRUE(Same(*histories_[9], blankHistory_));
    EXPECT_EQ(ReadAll(Ini()), saved);
    EXPECT_EQ(ReadAll(Pic("10-Graph.bmp")), savedGraph);

    ASSERT_TRUE(store_->SavePlayerRecord(9));
    PlayerRecords loaded;
    auto other = MakeStore(loaded);
    other->LoadPlayerRecord(9);
    EXPECT_EQ(loaded[9], PlayerRecord{});
    EXPECT_TRUE(Same(*graphs_[9], blankGraph_));
}

TEST_F(StoreTest, DamagedFilesLoadWhatTheyCan) {
    // Not text: NUL bytes, stray CP932 lead bytes, lone CRs, a section header without its bracket.
    std::string junk("\x00\xff\xfe[M1\r\x81", 8);
    junk +=
        "\r[M1]\rCoin=12\rName=ab\x00"
        "cd\n\x81\x0a\x82=1\r\n[M1\r\nDot=3\r\nLank=\x81\x40\r\n"s;
    WriteAll(Ini(), junk);
    store_->LoadPlayerRecord(0);
    EXPECT_EQ(records_[0].coins, 12);
    EXPECT_EQ(records_[0].name, "ab");                      // the value ends at the NUL
    EXPECT_EQ(records_[0].dot, 3);                          // a broken header line does not end the section
    EXPECT_EQ(records_[0].setting, Setting::FromIndex(3));  // not a number

    // A pipe in the file's place neither blocks the load nor is replaced by a save.
    fs::remove(Ini());
    ASSERT_EQ(::mkfifo(Ini().c_str(), 0644), 0);
    store_->LoadPlayerRecord(0);
    EXPECT_EQ(records_[0].coins, 1000);
    EXPECT_FALSE(store_->SavePlayerRecord(0));
    EXPECT_TRUE(fs::is_fifo(Ini()));
    EXPECT_EQ(failures_, std::vector<std::string>{Ini().string()});
    EXPECT_EQ(failureKinds_, std::vector<FileFailure>{FileFailure::Read});  // the box says "read"
    failures_.clear();
}

TEST_F(StoreTest, FailedWriteShowsOneBoxAndStopsThatSave) {
    records_[4] = Unusual("守る");
    ASSERT_TRUE(store_->SavePlayerRecord(4));
    const std::string oldHistory = ReadAll(Pic("5-History.bmp"));
    records_[4].coins = 5;

    // The graph cannot be written: the settings file is, the history picture is not tried.
    std::vector<std::string> written;
    auto failing = MakeStore(records_, [&](const std::string& path, std::string_view bytes) {
        written.push_back(path);
        if (path.find("Graph") != std::string::npos) return false;
        return platform::WriteFileAtomically(path, bytes);
    });
    EXPECT_FALSE(failing->SavePlayerRecord(4));
    EXPECT_EQ(failures_, std::vector<std::string>{Pic("5-Graph.bmp").string()});
    EXPECT_EQ(written.size(), 2u);
    EXPECT_NE(ReadAll(Ini()).find("Coin=5\r\n"), std::string::npos);
    EXPECT_EQ(ReadAll(Pic("5-History.bmp")), oldHistory);

    // The settings file can be neither read nor replaced (its name is taken by a folder): one box, nothing
    // else written. A file that exists but cannot be read is never replaced by one holding a single section.
    failures_.clear();
    fs::remove(Pic("5-Graph.bmp"));
    fs::remove(Ini());
    fs::create_directory(Ini());
    EXPECT_FALSE(store_->SavePlayerRecord(4));
    EXPECT_EQ(failures_, std::vector<std::string>{Ini().string()});
    EXPECT_EQ(failureKinds_.back(), FileFailure::Read);
    EXPECT_FALSE(fs::exists(Pic("5-Graph.bmp")));
    EXPECT_TRUE(fs::is_directory(Ini()));
    store_->LoadPlayerRecord(4);  // an unreadable file loads as defaults
    EXPECT_EQ(records_[4].coins, 1000);

    // A picture without pixels cannot be saved: one box, and the old picture file stays.
    fs::remove(Ini());
    ASSERT_TRUE(store_->SavePlayerRecord(4));
    const std::string oldGraph = ReadAll(Pic("5-Graph.bmp"));
    failures_.clear();
    *graphs_[4] = MemoryPicture(0, 0);
    EXPECT_FALSE(store_->SavePlayerRecord(4));
    EXPECT_EQ(failures_, std::vector<std::string>{Pic("5-Graph.bmp").string()});
    EXPECT_EQ(ReadAll(Pic("5-Graph.bmp")), oldGraph);
}

// A settings file of any size is read and saved whole: a player's notes and another program's sections in
// front of the slots are kept byte for byte, and the slots at the end are found.
TEST_F(StoreTest, LargeFileIsReadAndSavedWhole) {
    std::string junk = "; notes\r\n[Log]\r\n";
    for (int line = 0; junk.size() < (6u << 20); ++line) {
        junk += "entry" + std::to_string(line) + "=" + std::string(200, static_cast<char>('a' + line % 26));
        junk += line % 1000 == 0 ? "\n" : "\r\n";  // mixed line ends are kept as they are only when untouched
    }
    junk += std::string(70000, 'q') + "\r\n";  // a line longer than any value
    // The last whole section holds every key, so a save changes only the value that changed.
    const auto section = [](int coin) {
        return "[M1]\r\nSpeed=10\r\nSkip=16\r\nDot=8\r\nStyle=0\r\nWindow=1\r\nAssist=1\r\nSound=1\r\nName=big\r\n"
               "Round=3\r\nCoin=" +
               std::to_string(coin) +
               "\r\nPlay=0\r\nTotal=9\r\nLank=2\r\nBig=0\r\nReg=0\r\nSet=1\r\nXps=0\r\nYps=88\r\nHln=0\r\nOkl=0\r\n";
    };
    // Line ends other than CR LF are written as CR LF: the file's text is the same.
    std::string normalised;
    for (std::size_t i = 0; i < junk.size(); ++i) {
        if (junk[i] == '\n' && (i == 0 || junk[i - 1] != '\r')) normalised += '\r';
        normalised += junk[i];
    }
    WriteAll(Ini(), normalised + section(77));
    LoadAll();
    EXPECT_EQ(records_[0].coins, 77);
    EXPECT_EQ(records_[0].name, "big");
    records_[0].coins = 78;
    ASSERT_TRUE(store_->SavePlayerRecord(0));
    EXPECT_TRUE(failures_.empty());
    EXPECT_EQ(ReadAll(Ini()), normalised + section(78));
    EXPECT_TRUE(fs::exists(Pic("1-Graph.bmp")));  // the save went on to the pictures
}

// The bytes of a hexadecimal string.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

// The four forms of the file, as another program writes them, are read, and written back in their own form
// with everything else kept. The file, in UTF-8 (settings_file_bytes.h holds its four forms):
//   ; メモ あ=い / [他のソフト] / キー=値 / (blank) / [M1] / Speed=10 / Skip=16 / Dot=8 / Style=0 / Window=1
//   / Assist=1 / Sound=1 / Name=太郎 / Round=1 / Coin=5 / Play=0 / Total=0 / Lank=0 / Big=0 / Reg=0 / Set=1 /
//   Xps=0 / Yps=88 / Hln=0 / Okl=0
// each line ended by CR LF; after the save Name=花子 and Coin=6.
TEST_F(StoreTest, FileKeepsItsEncoding) {
    namespace bytes = test_bytes;
    struct Case {
        const char* what;
        std::string_view before, after;
    };
    const Case cases[] = {
        {"UTF-16LE with mark", bytes::kUtf16LeBefore, bytes::kUtf16LeAfter},
        {"UTF-16BE with mark", bytes::kUtf16BeBefore, bytes::kUtf16BeAfter},
        {"UTF-8 with mark", bytes::kUtf8Before, bytes::kUtf8After},
        {"Shift-JIS", bytes::kCp932Before, bytes::kCp932After},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = FromHex(c.before);
        WriteAll(Ini(), before);
        store_->LoadPlayerRecord(0);
        EXPECT_EQ(records_[0].name, "太郎");
        EXPECT_EQ(records_[0].coins, 5);
        ASSERT_TRUE(store_->SavePlayerRecord(0));
        EXPECT_EQ(ReadAll(Ini()), before) << "an unchanged record leaves the file as it was";

        records_[0].coins = 6;
        records_[0].name = "花子";
        ASSERT_TRUE(store_->SavePlayerRecord(0));
        EXPECT_EQ(ReadAll(Ini()), FromHex(c.after));
    }
}

// A name whose bytes the file's form cannot show is shown with '?', and goes back exactly as it was read
// until the player gives the slot a new name.
TEST_F(StoreTest, NameBytesAreKeptUntilTheNameIsEdited) {
    struct Case {
        const char* what;
        std::string file;
        std::string shown;
    };
    const Case cases[] = {
        {"not CP932",
         "[M1]\r\nName=ab\x81\x20"
         "c\xFF\xA0"
         "d\r\nSet=1\r\n",
         "ab? c??d"},
        {"not UTF-8",
         "\xEF\xBB\xBF[M1]\r\nName=ab\xC3(c\xED\xA0\x80"
         "d\r\nSet=1\r\n",
         "ab?(c?d"},
        {"a NUL byte", std::string("[M1]\r\nName=ab\0cd \r\nSet=1\r\n", 26), "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(Ini(), c.file);
        store_->LoadPlayerRecord(0);
        EXPECT_EQ(records_[0].name, c.shown);
        ASSERT_TRUE(store_->SavePlayerRecord(0));
        const std::string saved = ReadAll(Ini());
        EXPECT_EQ(saved.substr(0, c.file.size()), c.file);
        // Exit saves again and again: still the same bytes.
        ASSERT_TRUE(store_->SavePlayerRecord(0));
        EXPECT_EQ(ReadAll(Ini()), saved);

        // The player deletes the registration and types a new name: it is written in the file's form.
        store_->ResetPlayerRecord(0);
        records_[0].name = "ab?c";
        records_[0].registered = true;
        ASSERT_TRUE(store_->SavePlayerRecord(0));
        EXPECT_NE(ReadAll(Ini()).find("Name=ab?c\r\n"), std::string::npos);
    }
}

// A read-only file (by its permission bits, so also for root) is not replaced: the save shows the box
// for it and stops there, and the file keeps its bytes.
TEST_F(StoreTest, ReadOnlyFilesAreNotReplaced) {
    records_[0] = Unusual("読み取り専用");
    ASSERT_TRUE(store_->SavePlayerRecord(0));
    records_[0].coins = 1;
    struct Case {
        fs::path file;
        std::size_t written;  // files written before the save stopped
    };
    const Case cases[] = {{Ini(), 0}, {Pic("1-Graph.bmp"), 1}, {Pic("1-History.bmp"), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const std::string before = ReadAll(c.file);
        fs::permissions(c.file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        failures_.clear();
        std::size_t written = 0;
        auto counting = MakeStore(records_, [&](const std::string& path, std::string_view bytes) {
            const bool ok = platform::WriteFileAtomically(path, bytes);
            if (ok) ++written;
            return ok;
        });
        EXPECT_FALSE(counting->SavePlayerRecord(0));
        EXPECT_EQ(failures_, std::vector<std::string>{c.file.string()});
        EXPECT_EQ(failureKinds_.back(), FileFailure::Write);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(ReadAll(c.file), before);
        EXPECT_EQ(fs::status(c.file).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(c.file, fs::perms::owner_write, fs::perm_options::add);
    }
}

// Files copied from Windows keep the letter case they had there: they are found and written under their
// own names, and no second file appears beside them.
TEST_F(StoreTest, FilesAreFoundWhateverTheirLetterCase) {
    fs::remove_all(root_ / "program/data");
    fs::create_directories(root_ / "program/data");
    const fs::path upperIni = root_ / "program/data/VELLORA.INI";
    WriteAll(upperIni, "[m1]\r\nCOIN=4321\r\nSet=1\r\n");
    MemoryPicture red(131, 90, {255, 0, 0});
    WriteAll(Pic("1-GRAPH.BMP"), platform::EncodeBmp24(red));
    WriteAll(Pic("1-history.bmp"), platform::EncodeBmp24(MemoryPicture(131, 99, {0, 0, 255})));
    store_->LoadPlayerRecord(0);
    EXPECT_EQ(records_[0].coins, 4321);
    EXPECT_TRUE(Same(*graphs_[0], red));
    EXPECT_EQ(histories_[0]->Pixel(5, 5), (platform::Rgb{0, 0, 255}));

    records_[0].coins = 1234;
    ASSERT_TRUE(store_->SavePlayerRecord(0));
    EXPECT_NE(ReadAll(upperIni).find("COIN=1234\r\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(Ini()));
    EXPECT_FALSE(fs::exists(Pic("1-Graph.bmp")));
    EXPECT_FALSE(fs::exists(Pic("1-History.bmp")));
    EXPECT_TRUE(fs::exists(Pic("1-GRAPH.BMP")));
}

// A picture takes the file's size; a file that does not decode whole, or is larger than the bound, gives the
// blank picture, and is replaced only by a save that has more than the blank picture to write.
// Pictures load through one decoder: at their own size within the panel's, reduced to it when larger (the
// file then stays as it is until the picture changes), and refused when broken or beyond the bound.
TEST_F(StoreTest, PicturesLoadAtTheirOwnSizeOrReducedThroughOneDecoder) {
    MemoryPicture small(100, 60, {4, 5, 6});
    small.SetPixel(99, 59, {1, 1, 1});
    const std::string smallBmp = platform::EncodeBmp24(small);
    MemoryPicture odd(140, 95, {1, 2, 3});
    odd.SetPixel(139, 94, {200, 100, 50});
    const std::string oddBmp = platform::EncodeBmp24(odd);
    std::string truncated = platform::EncodeBmp24(MemoryPicture(131, 90, {7, 7, 7}));
    truncated.resize(truncated.size() - 396 * 3);  // three pixel rows missing
    std::string huge = platform::EncodeBmp24(MemoryPicture(4097, 1, {5, 5, 5}));
    enum class Loads { AsIs, Reduced, Refused };
    struct Case {
        const char* what;
        std::string bytes;
        Loads loads;
    };
    const Case cases[] = {
        {"100 x 60", smallBmp, Loads::AsIs},
        {"140 x 95", oddBmp, Loads::Reduced},
        {"missing pixel rows", truncated, Loads::Refused},
        {"wider than the bound", huge, Loads::Refused},
        {"not a picture", "BM not really", Loads::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(Pic("1-Graph.bmp"), c.bytes);
        *graphs_[0] = MemoryPicture(131, 90, {});
        store_->LoadPlayerRecord(0);
        switch (c.loads) {
            case Loads::AsIs:
                EXPECT_TRUE(Same(*graphs_[0], small));
                break;
            case Loads::Reduced:
                ASSERT_EQ(graphs_[0]->Width(), 131);
                ASSERT_EQ(graphs_[0]->Height(), 90);
                EXPECT_EQ(graphs_[0]->Pixel(0, 0), (platform::Rgb{1, 2, 3}));
                EXPECT_EQ(graphs_[0]->Pixel(130, 89),
                          (platform::Rgb{200, 100, 50}));  // its only source pixel
                break;
            case Loads::Refused:
                EXPECT_TRUE(Same(*graphs_[0], blankGraph_));
                break;
        }
        // An unchanged picture, and a refused file while the slot shows the blank picture in its place, are
        // not saved over.
        ASSERT_TRUE(store_->SavePlayerRecord(0));
        EXPECT_EQ(ReadAll(Pic("1-Graph.bmp")), c.bytes);
    }
    // A visit draws on the slot's picture: that save replaces the refused file.
    graphs_[0]->Fill(platform::Rect::At(0, 0, 2, 2), {9, 9, 9});
    ASSERT_TRUE(store_->SavePlayerRecord(0));
    EXPECT_EQ(ReadBmpOf(Pic("1-Graph.bmp")).width, 131);
    // A large file stays as it is until the picture changes; a reset gives the blank picture whole, and the
    // next save writes it over the deleted player's file.
    WriteAll(Pic("1-Graph.bmp"), oddBmp);
    store_->LoadPlayerRecord(0);
    ASSERT_TRUE(store_->SavePlayerRecord(0));
    EXPECT_EQ(ReadAll(Pic("1-Graph.bmp")), oddBmp);
    store_->ResetPlayerRecord(0);
    EXPECT_TRUE(Same(*graphs_[0], blankGraph_));
    ASSERT_TRUE(store_->SavePlayerRecord(0));
    EXPECT_EQ(ReadAll(Pic("1-Graph.bmp")), platform::EncodeBmp24(blankGraph_));
}

// Only the temporary files our writer makes for our own files are removed.
TEST_F(StoreTest, StaleTemporaryFilesAreRemoved) {
    const std::vector<std::string> ours = {
        ".vellora.ini.vellora-partial-Ab12Cd", ".VELLORA.INI.vellora-partial-000000",
        ".1-Graph.bmp.vellora-partial-zzzzzz", ".10-history.BMP.vellora-partial-a1B2c3"};
    // A player's own files, hidden ones with names like a temporary file's among them, stay.
    const std::vector<std::string> others = {".notes.txt.vellora-partial-abcdef",
                                             ".vellora.ini.backup",
                                             ".1-Graph.bmp.oldpic",
                                             ".vellora.ini.Ab12Cd",
                                             "vellora.ini.vellora-partial-abcdef",
                                             ".11-Graph.bmp.vellora-partial-abcdef",
                                             ".vellora.ini.vellora-partial-ab-cde",
                                             "1-Graph.bmp"};
    for (const auto& name : ours) WriteAll(root_ / "program/data" / name, "x");
    for (const auto& name : ours) WriteAll(Pic(name), "x");
    for (const auto& name : others) WriteAll(Pic(name), "x");
    fs::create_directory(Pic(".2-History.bmp.vellora-partial-qwerty"));  // not a file
    store_->RemoveStaleTemporaryFiles();
    for (const auto& name : ours) {
        EXPECT_FALSE(fs::exists(root_ / "program/data" / name)) << name;
        EXPECT_FALSE(fs::exists(Pic(name))) << name;
    }
    for (const auto& name : others) EXPECT_TRUE(fs::exists(Pic(name))) << name;
    EXPECT_TRUE(fs::is_directory(Pic(".2-History.bmp.vellora-partial-qwerty")));
}

TEST(ProfileText, TwoByteCharactersAreNotSyntax) {
    // 0x815D ends in ']' and 0x835C in '\\'; 0x8261 would fold into 0x8241 if the scanner folded blindly.
    const std::string section = std::string("\x81\x5D", 2);
    const std::string text = "[" + section + "]\r\nk\x82\x61=1\r\n[x]]\r\nA=2\r\n";
    ProfileText profile = ProfileText::Parse(text);
    EXPECT_EQ(profile.Get(section, "k\x82\x61"), "1");
    EXPECT_EQ(profile.Get(section, "K\x82\x41"), std::nullopt);
    EXPECT_EQ(profile.Get("x]", "a"), "2");
    profile.Set(section, "K\x82\x61", "3");
    EXPECT_EQ(profile.Serialize(), "[" + section + "]\r\nk\x82\x61=3\r\n[x]]\r\nA=2\r\n");
}

TEST(ProfileText, ValuesComeBackAsSet) {
    ProfileText profile;
    for (const std::string value : {"", " a", "b ", "\"c\"", "'d'", "\"", "e\"", "[f]", "=g=", "\th\t"}) {
        profile.Set("S", "K", value);
        EXPECT_EQ(ProfileText::Parse(profile.Serialize()).Get("s", "k"), value) << value;
    }
    profile.Set("S", "K", std::string("line\r\nbreak\0x", 13));
    EXPECT_EQ(profile.Lines().size(), 2u);
    EXPECT_EQ(profile.Get("S", "K"), "line  break x");
}

TEST(ProfileText, LongValuesAreCutAtACharacter) {
    std::string twoByte;
    for (int i = 0; i < 1100; ++i) twoByte += "\x88\x9f";  // 2200 bytes of two-byte characters
    const ProfileText profile = ProfileText::Parse("[S]\r\nK=a" + twoByte + "\r\n");
    const std::string got = *profile.Get("S", "K");
    EXPECT_EQ(got.size(), 2047u);  // 'a' and 1023 whole characters
}

}  // namespace
}  // namespace vellora::menu
