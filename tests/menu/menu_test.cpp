// SPDX-License-Identifier: GPL-3.0-or-later

// The menu's behaviour on the virtual platform: rows, selection, name entry, deletion, start and return.
#include "menu/menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "menu/cp932.h"
#include "pad_tables.h"
#include "platform/input.h"
#include "platform/memory_picture.h"
#include "platform/virtual_desktop.h"
#include "platform/virtual_event_loop.h"
#include "platform/virtual_window.h"
#include "recording_sound_output.h"
#include "test_support.h"

namespace vellora::menu {
namespace {

namespace fs = std::filesystem;
using platform::BoxAnswer;
using platform::Key;

using Call = SoundCall::Kind;

// Drives a real Menu and PlayerStore over a virtual event loop, desktop and window, and records
// what reaches the view, the sound output and the hooks. A test writes the settings file first,
// then calls Create, which builds the store and the menu and opens it. After that it calls the
// menu directly, or injects keys that take effect when the loop is pumped. Answers to message
// boxes are queued before the action that asks. The outcome is read from machine_, view_,
// desktop_, sound_ and the fixture's counters.
class RecordingView : public MenuView {
  public:
    void ShowSelection(int current) override { selected = current; }
    // Replaces the whole row, so a test sees the last state shown for a slot.
    void ShowRow(int slot, const MenuRow& row) override { rows[static_cast<std::size_t>(slot)] = row; }
    void SetNameText(int slot, const std::string& text) override {
        names[static_cast<std::size_t>(slot)] = text;
    }
    // The menu reads the field through this, so a test plays the user's typing by writing to
    // `names` directly.
    std::string NameText(int slot) const override { return names[static_cast<std::size_t>(slot)]; }
    void FocusNameField(int slot) override { focused = slot; }
    void ShowNotice(const std::string& text) override { notice = text; }

    // -1 here and in `focused` means the menu has not set it yet.
    int selected = -1;
    std::string notice;
    int focused = -1;
    std::array<MenuRow, kPlayerCount> rows;
    std::array<std::string, kPlayerCount> names;
};

// Members are destroyed in reverse order, so menu_ goes before the store_ it refers to, and both
// go before the machine, the loop and the pictures they were given. For the same reason tmp_
// stands ahead of root_, which is initialised from it.
class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An ofstream creates no folders, so WriteIni needs this one to exist.
        fs::create_directories(root_ / "data");
        // The placeholder stands for "nothing typed": ConfirmName registers no player while the
        // field still holds it.
        for (auto& name : view_.names) name = kNoPlayerName;
        emblem_.SetPixel(0, 44, {50, 50, 50});  // the transparent colour
    }

    // Replaces the whole file. Binary mode keeps the CR LF line ends exactly as the test spells
    // them.
    void WriteIni(const std::string& text) {
        std::ofstream(root_ / "data/vellora.ini", std::ios::binary) << text;
    }
    std::string Ini() const { return test::ReadAll(root_ / "data/vellora.ini"); }

    // Call WriteIni before this, since the players are taken from the file while the menu is set
    // up. An empty `wallpaper` stands for data/wall8.bmp, which does not exist unless the test
    // saves it.
    void Create(const std::string& wallpaper = "") {
        SlotPictures slotPictures;
        // Only slot 4 (index 3) gets pictures. The store and the menu are handed the same two
        // objects, so what the menu draws into them is what the store can save.
        slotPictures.graph[3] = &graph3_;
        slotPictures.history[3] = &history3_;
        store_ = std::make_unique<PlayerStore>(
            machine_.players, slotPictures,
            StoreLocations{(root_ / "data/vellora.ini").string(), (root_ / "data").string()},
            [this](const std::string& path, FileFailure) { failures_.push_back(path); });
        MenuHooks hooks;
        hooks.showCabinet = [this] { ++cabinetShown_; };
        hooks.startGame = [this] { ++gamesStarted_; };
        hooks.closeCabinet = [this] { ++closed_; };
        hooks.stopEffectTimers = [this] { ++timersStopped_; };
        // A fixed screen size lets the return test expect the cursor at its centre, 512, 384.
        hooks.screenSize = [] { return platform::Point{1024, 768}; };
        hooks.openHistory = [this](int slot) { historiesOpened_.push_back(slot); };
        // The same count is given for whichever slot is asked about; a test sets historyVisits_
        // before it deletes.
        hooks.historyVisits = [this](int) { return historyVisits_; };
        hooks.forgetHistory = [this](int slot, bool keep) { forgotten_.emplace_back(slot, keep); };
        MenuPictures pictures;
        pictures.emblem = &emblem_;
        pictures.workingGraph = &workingGraph_;
        pictures.workingHistory = &workingHistory_;
        pictures.graph[3] = &graph3_;
        pictures.history[3] = &history3_;
        menu_ = std::make_unique<Menu>(
            machine_, *store_, MenuPlatform{loop_, desktop_, window_, sound_, factory_}, view_, pictures,
            hooks, wallpaper.empty() ? (root_ / "data/wall8.bmp").string() : wallpaper);
        menu_->Open();
        // Opening may make sounds of its own; dropping them lets tests compare the complete list
        // of later calls.
        sound_.calls.clear();
    }

    // Slot `slot` (0-based) registered with these extra lines.
    static std::string Section(int slot, const std::string& lines) {
        // Section(1, "Coin=2\r\n") gives [M2], Set=1, Name=P2 and then Coin=2. The extra lines
        // must bring their own CR LF.
        return "[M" + std::to_string(slot + 1) + "]\r\nSet=1\r\nName=P" + std::to_string(slot + 1) + "\r\n" +
               lines;
    }

    test::TempDir tmp_{"vellora-menu"};
    const fs::path root_ = tmp_.path();
    Machine machine_;
    platform::VirtualEventLoop loop_;
    platform::VirtualDesktop desktop_{loop_};
    platform::VirtualWindow window_{loop_, platform::PictureKind::Memory, kMenuWidth, kMenuHeight};
    platform::VirtualPictureFactory factory_{platform::PictureKind::Memory};
    RecordingSoundOutput sound_;
    RecordingView view_;
    platform::MemoryPicture emblem_{73, 45, {1, 2, 3}};
    // The working pictures have colours of their own, 7 and 8, so a test can tell which one was
    // copied into a slot.
    platform::MemoryPicture workingGraph_{131, 90, {7, 7, 7}};
    platform::MemoryPicture workingHistory_{131, 99, {8, 8, 8}};
    platform::MemoryPicture graph3_{131, 90};
    platform::MemoryPicture history3_{131, 99};
    std::unique_ptr<PlayerStore> store_;
    std::unique_ptr<Menu> menu_;
    std::vector<std::string> failures_;
    int cabinetShown_ = 0;
    int gamesStarted_ = 0;
    int closed_ = 0;
    int timersStopped_ = 0;
    std::vector<int> historiesOpened_;
    int historyVisits_ = 0;
    std::vector<std::pair<int, bool>> forgotten_;
};

TEST_F(MenuTest, CreationShowsTheRowsFromTheFile) {
    // Slots 2 to 5 are registered, slot 6 is in the file but free, and slot 1 is absent.
    WriteIni(Section(1, "Coin=1234\r\nRound=5\r\nTotal=678\r\nBig=9\r\nReg=10\r\n") +  // no Lank: reads 3
             Section(2, "Lank=9\r\n") + Section(3, "Lank=2147483647\r\n") + Section(4, "Coin=2\r\n") +
             "[M6]\r\nSet=0\r\nCoin=5\r\n");
    Create();
    EXPECT_EQ(machine_.state.currentPlayer, 0);
    EXPECT_EQ(view_.selected, 0);
    EXPECT_EQ(view_.focused, 0);  // slot 1 is free: its name field takes the keys
    MenuRow first;
    first.nameFieldVisible = true;
    EXPECT_EQ(view_.rows[0], first);
    // The figures run Round, Coin, Total, Big, Reg and setting. The setting is shown one above the
    // file's value, so the default 3 appears as "4".
    EXPECT_EQ(view_.rows[1], (MenuRow{true, false, "P2", {"5", "1234", "678", "9", "10", "4"}, false, {}}));
    // Lank=9 shows as a dash instead of a number.
    EXPECT_EQ(view_.rows[2].figure(RowFigure::Setting), "-");
    // 2147483647 plus one no longer fits in 32 bits, so the sum has to be made in a wider type.
    EXPECT_EQ(view_.rows[3].figure(RowFigure::Setting),
              "2147483648");  // any value in the file shows without overflow
    // Slot 5 holds 2 coins, too few to play on.
    EXPECT_TRUE(view_.rows[4].finished);
    // A free slot shows an empty row even though the file still has Coin=5 for it.
    EXPECT_EQ(view_.rows[5], MenuRow{});
    EXPECT_FALSE(menu_->HasWallpaper());
}

TEST_F(MenuTest, MissingWallpaperLeavesSilverAndAPresentOneIsTiled) {
    Create();
    menu_->RepaintAll();
    // The canvas belongs to window_, which outlives the second Create, so the reference stays good
    // for both halves of the test.
    auto& canvas = window_.Canvas();
    EXPECT_EQ(canvas.Pixel(300, 300), kSilver);
    EXPECT_EQ(canvas.Pixel(8 + 10, 14 + 10), (platform::Rgb{1, 2, 3}));  // emblems at both corners
    EXPECT_EQ(canvas.Pixel(408, 14 + 44), kSilver);                      // its bottom-left colour is left out
    // The emblem is 73 wide, so 408 + 72 is its last column.
    EXPECT_EQ(canvas.Pixel(408 + 72, 14), (platform::Rgb{1, 2, 3}));

    platform::MemoryPicture tile(50, 40, {0, 0, 0});
    // One marked pixel at the tile's origin shows where each tile starts.
    tile.SetPixel(0, 0, {9, 9, 9});
    ASSERT_TRUE(tile.SaveBmp((root_ / "data/wall8.bmp").string()));
    Create();
    menu_->RepaintAll();
    // 200, 240 is the origin of the tile in the second column and third row. The point 300, 300
    // below lies 100 right of and 60 under it, outside a tile of 50 x 40.
    EXPECT_EQ(canvas.Pixel(200, 240), (platform::Rgb{9, 9, 9}));  // tiles sit every 200 x 120
    EXPECT_EQ(canvas.Pixel(210, 240), (platform::Rgb{0, 0, 0}));
    EXPECT_EQ(canvas.Pixel(300, 300), kSilver);  // a small tile leaves the rest silver
}

TEST_F(MenuTest, UpAndDownWrapAndDropAHalfTypedName) {
    // Slot 1 stays free, so its name field is open and can hold a half-typed name.
    WriteIni(Section(9, ""));
    Create();
    view_.names[0] = "half";
    // Injecting only queues the key; the menu sees it when the loop is pumped.
    window_.InjectKeyDown(Key::Up);
    loop_.PumpEvents();
    // Up from the first slot goes round to the last, and Down below comes back.
    EXPECT_EQ(machine_.state.currentPlayer, 9);
    EXPECT_EQ(view_.names[0], kNoPlayerName);
    EXPECT_EQ(view_.selected, 9);
    window_.InjectKeyDown(Key::Down);
    loop_.PumpEvents();
    EXPECT_EQ(machine_.state.currentPlayer, 0);
    EXPECT_EQ(sound_.Count({Call::Play, platform::SoundSlot::Selection}), 2);
    // Choosing a free slot moves the one open name field: slot 7 gets it together with the focus,
    // and slot 1 loses it.
    menu_->ChooseSlot(6);
    EXPECT_EQ(machine_.state.currentPlayer, 6);
    EXPECT_EQ(view_.focused, 6);
    EXPECT_TRUE(view_.rows[6].nameFieldVisible);
    EXPECT_FALSE(view_.rows[0].nameFieldVisible);
}

TEST_F(MenuTest, NameEntryRegistersAFreshPlayer) {
    // The free slot still holds a former player's figures in the file.
    WriteIni("[M1]\r\nSet=0\r\nCoin=5\r\nRound=7\r\nLank=2\r\n");
    Create();
    // The leftover figures are loaded into the record although the slot is free, so registration
    // has to clear them.
    EXPECT_EQ(machine_.players[0].coins, 5);

    // Enter with the placeholder registers nothing and plays nothing.
    menu_->ConfirmName(0);
    EXPECT_FALSE(machine_.players[0].registered);
    EXPECT_EQ(sound_.Count({Call::Play, platform::SoundSlot::Stop2}), 0);

    // Characters a name cannot hold are refused and reset nothing.
    EXPECT_FALSE(menu_->AcceptTypedCharacter(0, "\n"));
    EXPECT_FALSE(menu_->AcceptTypedCharacter(0, "😀"));
    EXPECT_EQ(machine_.players[0].coins, 5);

    // The menu only answers whether the field may take the character; the text is the view's
    // business, which is why the test sets it next.
    EXPECT_TRUE(menu_->AcceptTypedCharacter(0, "髙"));  // the first character resets the slot
    view_.names[0] = "髙橋";
    menu_->ConfirmName(0);
    const PlayerRecord& p = machine_.players[0];
    EXPECT_TRUE(p.registered);
    EXPECT_EQ(p.name, "髙橋");
    // Fresh values replace the leftovers: 1000 coins instead of 5, 0 visits instead of 7, and a
    // dash where Lank=2 would show "3".
    EXPECT_EQ(p.coins, 1000);
    EXPECT_EQ(p.visits, 0);
    EXPECT_EQ(view_.rows[0].figure(RowFigure::Setting), "-");
    EXPECT_EQ(sound_.Count({Call::Play, platform::SoundSlot::Stop2}), 1);

    // An empty name is a name.
    menu_->ChooseSlot(1);
    // Backspace is accepted and may leave the field empty. An empty text differs from the
    // placeholder, so ConfirmName registers it.
    EXPECT_TRUE(menu_->AcceptTypedCharacter(1, "\b"));
    view_.names[1] = "";
    menu_->ConfirmName(1);
    EXPECT_TRUE(machine_.players[1].registered);
    EXPECT_EQ(machine_.players[1].name, "");
}

// Text put into a name field at once keeps what typing it would have kept: the first line, the characters
// a name can hold, at most 17 of them.
std::string Utf8(char32_t cp) {
    // Three bytes at most, which covers code points up to U+FFFF; the caller leaves out
    // surrogates. The yen sign U+00A5 takes the two-byte branch: 0xA5 >> 6 is 2, giving C2, and
    // the low six bits give A5.
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Every character of the Basic Multilingual Plane: what a name field takes of it is kept by the settings
// file exactly (CP932 and back), and the characters CP932 gives back as others go in as those others.
TEST(NameCharacters, WhatANameTakesReadsBackAsItIs) {
    int mapped = 0;
    for (char32_t cp = 0x20; cp <= 0xFFFF; ++cp) {
        // Surrogates are halves of UTF-16 pairs and have no valid UTF-8 form of their own.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const std::string typed = Utf8(cp);
        const std::string taken = NameTextFromPaste(typed);
        // Characters the field drops come back as an empty text; there is nothing to store for
        // them.
        if (taken.empty()) continue;
        const auto bytes = Utf8ToCp932(taken);
        // ASSERT, because the next line dereferences the result.
        ASSERT_TRUE(bytes) << std::hex << static_cast<std::uint32_t>(cp);
        EXPECT_EQ(Cp932ToUtf8(*bytes), taken) << std::hex << static_cast<std::uint32_t>(cp);
        // Typing and pasting must agree: a character may be typed exactly when pasting leaves it
        // unchanged. One that pasting swaps for another is refused as typed input.
        EXPECT_EQ(NameTextAllowed(typed), taken == typed) << std::hex << static_cast<std::uint32_t>(cp);
        if (taken != typed) ++mapped;
    }
    // Left is what is given, right the character a paste turns it into.
    const std::pair<const char*, const char*> known[] = {{"¥", "\\"}, {"〜", "～"}, {"—", "―"},
                                                         {"‾", "~"},  {"−", "－"},  {"¢", "￠"},
                                                         {"£", "￡"}, {"¬", "￢"},  {"‖", "∥"}};
    for (const auto& [given, kept] : known) {
        EXPECT_FALSE(NameTextAllowed(given)) << given;
        EXPECT_EQ(NameTextFromPaste(given), kept) << given;
    }
    // The nine pairs above are swapped ones, so the sweep must have met at least as many.
    EXPECT_GE(mapped, 9);
    EXPECT_EQ(NameTextFromPaste("A¥B〜"), "A\\B～");
}

TEST(NameTextFromPaste, TakesWhatTypingWouldKeep) {
    struct Case {
        const char* pasted;
        const char* taken;
    };
    // The limit of 17 counts characters, not bytes: the full-width row is cut after its
    // seventeenth letter, although that is already 51 bytes of UTF-8. Dropped characters use up
    // none of the limit. Text that is not valid UTF-8 gives nothing at all, not even its readable
    // part. Its literal is split because the hex escape would otherwise swallow the B of Bob.
    const Case cases[] = {
        {"Bob", "Bob"},
        {"髙橋①～", "髙橋①～"},      // Shift-JIS as Windows writes it (CP932)
        {"a\tb", "ab"},              // tabs dropped
        {"Ann\nBob", "Ann"},         // the first line only
        {"Ann\r\nBob", "Ann"},       // CR LF
        {"\nBob", ""},               // an empty first line: nothing
        {"Ann\u2028Bob", "Ann"},     // Unicode line separator
        {"é😀Ann\x7f\u0085", "Ann"},  // no Shift-JIS form, DEL and C1 controls dropped
        {"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳ", "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱ"},  // 17 characters
        {"\t\té12345678901234567890", "12345678901234567"},  // dropped ones do not count
        {"", ""},
        {"\xff\xfe"
         "Bob",
         ""},  // not UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(NameTextFromPaste(c.pasted), c.taken) << c.pasted;
}

TEST_F(MenuTest, APasteIntoAFreeSlotStartsAFreshPlayer) {
    WriteIni("[M1]\r\nSet=0\r\nCoin=5\r\n[M2]\r\nSet=0\r\nCoin=6\r\n");
    Create();
    // The returned text is what the field should show: the tab and the é are dropped. One
    // surviving character is enough to reset the slot, just as typing it would.
    EXPECT_EQ(menu_->AcceptPastedText(0, "\tX\u00e9"), "X");
    EXPECT_EQ(machine_.players[0].coins, 1000);
    // Nothing taken, nothing reset.
    menu_->ChooseSlot(1);
    // The first line is empty, so nothing survives and the former player's 6 coins stay.
    EXPECT_EQ(menu_->AcceptPastedText(1, "\nBob"), "");
    EXPECT_EQ(machine_.players[1].coins, 6);
}

TEST_F(MenuTest, DeletionAsksAndChangesOnlyMemory) {
    WriteIni(Section(0, "Coin=50\r\n"));
    Create();
    // Kept for comparison: deletion must leave the file as it is until records are saved.
    const std::string file = Ini();

    // The answer has to wait in the queue, because the box opens and is answered inside the pump.
    desktop_.QueueAnswer(BoxAnswer::No);
    window_.InjectKeyDown(Key::Delete);
    loop_.PumpEvents();
    ASSERT_EQ(desktop_.Boxes().size(), 1u);
    EXPECT_EQ(desktop_.Boxes()[0].text, "登録を削除しますか？");
    EXPECT_EQ(desktop_.Boxes()[0].caption, "確認");
    EXPECT_EQ(desktop_.Boxes()[0].icon, platform::BoxIcon::Question);
    EXPECT_TRUE(machine_.players[0].registered);
    EXPECT_EQ(machine_.players[0].coins, 50);

    desktop_.QueueAnswer(BoxAnswer::Yes);
    menu_->DeleteSlot();
    // The record goes back to its defaults, and the row turns into a free slot with an open,
    // focused name field holding the placeholder.
    EXPECT_EQ(machine_.players[0], PlayerRecord{});
    EXPECT_FALSE(view_.rows[0].registered);
    EXPECT_TRUE(view_.rows[0].nameFieldVisible);
    EXPECT_EQ(view_.names[0], kNoPlayerName);
    EXPECT_EQ(view_.focused, 0);
    EXPECT_EQ(sound_.Count({Call::Play, platform::SoundSlot::Title}), 1);
    EXPECT_EQ(Ini(), file);

    // Deleting a free slot does nothing.
    menu_->DeleteSlot();
    window_.InjectKeyDown(Key::Delete);
    loop_.PumpEvents();
    // One box for the No and one for the Yes; neither attempt on the free slot adds a third.
    EXPECT_EQ(desktop_.Boxes().size(), 2u);
}

TEST_F(MenuTest, ASecondStartDuringTheStartSoundIsRefused) {
    WriteIni(Section(0, ""));
    Create();
    loop_.SetTickCount(123456);
    // A second generator with the same seed shows that the start seeds the machine's from the tick
    // count: their next words agree.
    Rng expected;
    expected.Seed(123456);
    window_.InjectKeyDown(Key::Space);
    window_.InjectKeyDown(Key::Space);  // served by the start's own pumps
    const auto before = loop_.Now();
    loop_.PumpEvents();
    EXPECT_EQ(gamesStarted_, 1);
    EXPECT_EQ(cabinetShown_, 1);
    // Stays set after the game has started, and is what turns away the StartVisit at the end of
    // this test. ReturnToMenu clears it.
    EXPECT_TRUE(menu_->StartPending());
    EXPECT_FALSE(window_.Visible());
    EXPECT_EQ(loop_.Now() - before, 750u);  // 250 sleeps of 3 ms
    EXPECT_EQ(machine_.rng.NextWord(), expected.NextWord());
    // The full list, so the second Space is shown to have made no sound either.
    EXPECT_EQ(sound_.calls, (std::vector<SoundCall>{{Call::Stop, platform::SoundSlot::MenuMusic},
                                                    {Call::Play, platform::SoundSlot::Start}}));
    menu_->StartVisit();
    EXPECT_EQ(gamesStarted_, 1);
}

// The program must end (a signal) while an accepted start plays its sound: the program quits once and the
// visit is not begun.
TEST_F(MenuTest, QuitWithoutAskingDuringTheStartSoundStartsNothing) {
    WriteIni(Section(0, ""));
    Create();
    window_.InjectKeyDown(Key::Space);
    // Queued behind the Space key, so it runs inside the pumps the start makes while its sound
    // plays.
    loop_.Post(platform::VirtualEventLoop::EventKind::Mouse, [this] {
        menu_->QuitWithoutAsking();
        menu_->QuitWithoutAsking();  // a second signal
    });
    loop_.PumpEvents();
    // Two calls close the program once. The cabinet has not been shown either, so showing it must
    // come after the sound.
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(gamesStarted_, 0);
    EXPECT_EQ(cabinetShown_, 0);
    EXPECT_TRUE(desktop_.Boxes().empty());
}

TEST_F(MenuTest, NothingChangesTheCheckedPlayerWhileTheStartSoundPlays) {
    WriteIni(Section(0, ""));
    Create();
    // If Delete did open its question, Yes would remove the player, and the checks below would
    // notice.
    desktop_.SetDefaultYesNo(BoxAnswer::Yes);
    window_.InjectKeyDown(Key::Space);
    window_.InjectKeyDown(Key::Down);    // would select the free slot 2
    window_.InjectKeyDown(Key::Delete);  // would delete player 1
    loop_.Post(platform::VirtualEventLoop::EventKind::Mouse, [this] { menu_->ChooseSlot(4); });
    loop_.PumpEvents();
    EXPECT_EQ(gamesStarted_, 1);
    EXPECT_EQ(machine_.state.currentPlayer, 0);
    EXPECT_TRUE(machine_.players[0].registered);
    EXPECT_TRUE(desktop_.Boxes().empty());
}

TEST_F(MenuTest, FreeOrFinishedPlayersCannotStart) {
    // Slots 2 to 5 each cross one limit: fewer than 3 coins, 99999 coins, 99999 games, 999 visits.
    // Slot 6 sits just inside, with 3 coins, 99998 games and 998 visits, and must start.
    WriteIni(Section(1, "Coin=2\r\n") + Section(2, "Coin=99999\r\n") + Section(3, "Total=99999\r\n") +
             Section(4, "Round=999\r\n") + Section(5, "Coin=3\r\nTotal=99998\r\nRound=998\r\n"));
    Create();
    for (int slot = 0; slot <= 4; ++slot) {
        menu_->ChooseSlot(slot);
        // Cleared after the choice, so that only sounds of the refused start would count.
        sound_.calls.clear();
        menu_->StartVisit();
        EXPECT_EQ(gamesStarted_, 0) << slot;
        EXPECT_TRUE(sound_.calls.empty()) << slot;
        // Slot 1 cannot start because it is free, which is not the same as finished.
        EXPECT_EQ(view_.rows[static_cast<std::size_t>(slot)].finished, slot != 0) << slot;
    }
    EXPECT_FALSE(view_.rows[5].finished);
    menu_->ChooseSlot(5);
    menu_->StartVisit();
    EXPECT_EQ(gamesStarted_, 1);
}

// A refused start says why in the text area and in the row's tooltip, and how to play again.
TEST_F(MenuTest, AFinishedPlayerIsToldWhyAndHowToStartAgain) {
    WriteIni(Section(0, "Coin=2\r\n") + Section(1, "Coin=99999\r\n") + Section(2, "Total=99999\r\n") +
             Section(3, "Round=999\r\n") + Section(4, ""));
    Create();
    // In the order of the first four sections: under 3 coins, 99999 coins, 99999 games, 999
    // visits.
    const char* why[] = {"3枚未満", "99999枚", "99999ゲーム", "999回"};
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        menu_->ChooseSlot(slot);
        // Choosing a finished slot does not show the reason yet; the refused start does. From the
        // second round on, this also shows that the previous slot's notice is gone.
        EXPECT_EQ(view_.notice, "");
        menu_->StartVisit();
        EXPECT_NE(view_.notice.find(why[slot]), std::string::npos) << view_.notice;
        // The way to play again is to delete the registration, so the notice has to name that
        // button.
        EXPECT_NE(view_.notice.find("登録削除"), std::string::npos) << view_.notice;
        EXPECT_EQ(view_.rows[static_cast<std::size_t>(slot)].finishedReason, view_.notice);
    }
    EXPECT_EQ(view_.rows[4].finishedReason, "");
    menu_->ChooseSlot(4);
    EXPECT_EQ(view_.notice, "");  // the notice belongs to its slot
}

TEST_F(MenuTest, AVisitResultStaysWithItsSlotAndHOpensTheHistory) {
    WriteIni(Section(0, "") + Section(1, ""));
    Create();
    menu_->ShowVisitResult(0, "result of slot 1");
    EXPECT_EQ(view_.notice, "result of slot 1");
    menu_->ChooseSlot(1);
    EXPECT_EQ(view_.notice, "");
    // The key opens the history of the slot selected at that moment, index 1; the later direct
    // call opens that of index 0.
    window_.InjectKeyDown(Key::H);
    loop_.PumpEvents();
    menu_->ChooseSlot(0);
    // The result was hidden, not lost: it comes back when its slot is selected again.
    EXPECT_EQ(view_.notice, "result of slot 1");
    menu_->OpenHistory();
    EXPECT_EQ(historiesOpened_, (std::vector<int>{1, 0}));
    menu_->ChooseSlot(2);  // free: no history to open
    menu_->OpenHistory();
    EXPECT_EQ(historiesOpened_.size(), 2u);
}

TEST_F(MenuTest, DeletionAsksWhetherToKeepTheHistoryWhenThereIsOne) {
    WriteIni(Section(0, "") + Section(1, "") + Section(2, ""));
    Create();
    struct Case {
        int slot, visits;
        BoxAnswer answer;  // to the history question
        bool asked, keep;
    };
    // No visits means no second question, so the first answer goes unused. No discards the
    // history, while closing the box without an answer keeps it, the choice that loses nothing.
    const Case cases[] = {{0, 0, BoxAnswer::No, false, false},
                          {1, 3, BoxAnswer::No, true, false},
                          {2, 1, BoxAnswer::Closed, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        menu_->ChooseSlot(c.slot);
        historyVisits_ = c.visits;
        forgotten_.clear();
        // The desktop keeps its boxes from the earlier cases, so only the increase is checked.
        const std::size_t boxes = desktop_.Boxes().size();
        desktop_.QueueAnswer(BoxAnswer::Yes);
        // Queued only if the question will come; a leftover answer could otherwise be taken by the
        // next case's first box.
        if (c.asked) desktop_.QueueAnswer(c.answer);
        menu_->DeleteSlot();
        EXPECT_FALSE(machine_.players[static_cast<std::size_t>(c.slot)].registered);
        ASSERT_EQ(desktop_.Boxes().size(), boxes + (c.asked ? 2u : 1u));
        if (!c.asked) {
            // With no history the hook is not called at all.
            EXPECT_TRUE(forgotten_.empty());
            continue;
        }
        // The question names the number of visits at stake.
        EXPECT_NE(desktop_.Boxes().back().text.find(std::to_string(c.visits) + "回分"), std::string::npos);
        EXPECT_EQ(forgotten_, (std::vector<std::pair<int, bool>>{{c.slot, c.keep}}));
    }
}

TEST_F(MenuTest, ReturnCountsTheVisitAndSavesAtOnce) {
    WriteIni(Section(3, "Round=4\r\n"));
    Create();
    // Index 3 is the slot the fixture gave pictures to.
    menu_->ChooseSlot(3);
    menu_->StartVisit();
    ASSERT_EQ(gamesStarted_, 1);
    sound_.calls.clear();
    window_.Show();
    menu_->ReturnToMenu();
    EXPECT_FALSE(menu_->StartPending());
    // The visit is counted on return, 4 to 5, and the next line finds it in the file without
    // SaveRecordsOnExit having run.
    EXPECT_EQ(machine_.players[3].visits, 5);
    EXPECT_NE(Ini().find("Round=5\r\n"), std::string::npos);
    // File names count slots from 1, so index 3 is saved as 4-Graph.bmp.
    EXPECT_TRUE(fs::exists(root_ / "data/4-Graph.bmp"));
    // The working graph and history have been copied into the slot's own pictures.
    EXPECT_EQ(graph3_.Pixel(5, 5), (platform::Rgb{7, 7, 7}));
    EXPECT_EQ(history3_.Pixel(5, 5), (platform::Rgb{8, 8, 8}));
    EXPECT_EQ(desktop_.Title(), "ヴェローラ");
    EXPECT_EQ(desktop_.CursorPos(), (platform::Point{512, 384}));
    EXPECT_EQ(timersStopped_, 1);
    // Both bonus tunes are stopped, whichever was playing, before the menu's sounds begin.
    EXPECT_EQ(sound_.calls, (std::vector<SoundCall>{{Call::Stop, platform::SoundSlot::BigMusic},
                                                    {Call::Stop, platform::SoundSlot::JacMusic},
                                                    {Call::Play, platform::SoundSlot::Selection},
                                                    {Call::PlayLooped, platform::SoundSlot::MenuMusic}}));
    // The return has cleared the pending flag, so the same player can start again.
    menu_->StartVisit();
    EXPECT_EQ(gamesStarted_, 2);
}

TEST_F(MenuTest, QuitByKeyAndByButton) {
    Create();
    desktop_.QueueAnswer(BoxAnswer::No);
    window_.InjectKeyDown(Key::Escape);
    loop_.PumpEvents();
    EXPECT_EQ(closed_, 0);
    // A quit that is turned down plays Title and leaves the menu music running.
    EXPECT_EQ(sound_.calls, (std::vector<SoundCall>{{Call::Play, platform::SoundSlot::Title}}));
    EXPECT_EQ(desktop_.Boxes().back().text, "ゲームを終了しますか？");

    sound_.calls.clear();
    desktop_.QueueAnswer(BoxAnswer::Yes);
    menu_->Quit();
    EXPECT_EQ(closed_, 1);
    // An accepted quit only stops the music.
    EXPECT_EQ(sound_.calls, (std::vector<SoundCall>{{Call::Stop, platform::SoundSlot::MenuMusic}}));
}

// The pad stands for the keys: the d-pad's up and down select, A starts, B asks to quit, the rest do nothing.
TEST_F(MenuTest, PadButtonsSelectStartAndQuitAsTheirKeysDo) {
    WriteIni(Section(0, "") + Section(9, ""));
    Create();
    // The buttons without a job go first, while the menu is untouched, so any effect of theirs
    // would show in the checks below.
    for (auto button : {platform::PadButton::X, platform::PadButton::Y, platform::PadButton::Start,
                        platform::PadButton::Back, platform::PadButton::Left, platform::PadButton::Right}) {
        menu_->OnPadButton(button);
    }
    EXPECT_EQ(machine_.state.currentPlayer, 0);
    EXPECT_TRUE(sound_.calls.empty());
    EXPECT_TRUE(desktop_.Boxes().empty());

    menu_->OnPadButton(platform::PadButton::Up);
    EXPECT_EQ(machine_.state.currentPlayer, 9);
    menu_->OnPadButton(platform::PadButton::Down);
    EXPECT_EQ(view_.selected, 0);

    // Answering No keeps the program open for the A button that follows.
    desktop_.QueueAnswer(BoxAnswer::No);
    menu_->OnPadButton(platform::PadButton::B);
    EXPECT_EQ(desktop_.Boxes().back().text, "ゲームを終了しますか？");
    EXPECT_EQ(closed_, 0);

    menu_->OnPadButton(platform::PadButton::A);
    EXPECT_EQ(gamesStarted_, 1);
    EXPECT_TRUE(menu_->StartPending());
}

// What a player could notice of one input on a freshly opened menu with players in slots 1 and 10.
struct MenuEffect {
    int current = 0;
    int selected = 0;
    std::vector<std::string> boxes;
    int started = 0;
    int closed = 0;
    std::vector<SoundCall> sounds;
    bool pending = false;
    // Compares the members one by one, so a difference in a single one makes two effects unequal.
    bool operator==(const MenuEffect&) const = default;
};

class MenuPadTableTest : public MenuTest {
  protected:
    // Runs one input on a newly built menu and returns what it changed. An empty function gives
    // the effect of doing nothing, the baseline for the table test.
    MenuEffect EffectOf(const std::function<void(Menu&)>& input) {
        // The menu goes first because it refers to the store.
        menu_.reset();
        store_.reset();
        // Clears the selected slot and whatever a start in the previous run left in the state.
        machine_.state = MachineState{};
        WriteIni(Section(0, "") + Section(9, ""));
        // A question is asked but declined, so quit and delete show up as a box without going
        // through.
        desktop_.SetDefaultYesNo(BoxAnswer::No);
        // The desktop and the counters live on between runs, so their old values are noted and
        // only the increase is reported. Sounds need no such note, because Create clears them.
        const std::size_t boxesBefore = desktop_.Boxes().size();
        const int startedBefore = gamesStarted_;
        const int closedBefore = closed_;
        Create();
        if (input) input(*menu_);
        MenuEffect e;
        e.current = machine_.state.currentPlayer;
        e.selected = view_.selected;
        for (std::size_t i = boxesBefore; i < desktop_.Boxes().size(); ++i)
            e.boxes.push_back(desktop_.Boxes()[i].text);
        e.started = gamesStarted_ - startedBefore;
        e.closed = closed_ - closedBefore;
        e.sounds = sound_.calls;
        e.pending = menu_->StartPending();
        return e;
    }
};

// The menu's column of the pad tables in both help pages and the README: each button does exactly what the
// key its row names does, and a button without a key does nothing.
TEST_F(MenuPadTableTest, ThePadTablesSayWhatEachButtonDoesInTheMenu) {
    const MenuEffect nothing = EffectOf({});
    for (const auto& [where, docs] :
         {std::pair<std::string, testing::PadDocs>{
              "help.html",
              testing::HelpPagePadTable(testing::ReadTextFile(VELLORA_TEST_HELP_DIR "/help.html"),
                                        "<h2>ゲームパッド</h2>")},
          std::pair<std::string, testing::PadDocs>{
              "help-en.html",
              testing::HelpPagePadTable(testing::ReadTextFile(VELLORA_TEST_HELP_DIR "/help-en.html"),
                                        "<h2>Game pad</h2>")},
          std::pair<std::string, testing::PadDocs>{
              "README.md",
              testing::ReadmePadTable(testing::ReadTextFile(VELLORA_TEST_README), "### Game controller")}}) {
        // Ten buttons are expected in each document; a table that was read only in part would
        // otherwise pass unnoticed.
        ASSERT_EQ(docs.size(), 10u) << where;
        for (const auto& [button, doc] : docs) {
            SCOPED_TRACE(where + ", pad button " + std::to_string(static_cast<int>(button)) +
                         ", documented as '" + doc.menu + "'");
            const MenuEffect pressed = EffectOf([b = button](Menu& m) { m.OnPadButton(b); });
            // An empty cell is a promise too: the button must have no effect.
            if (doc.menu.empty()) {
                EXPECT_TRUE(pressed == nothing) << "the button acts but the table says it does nothing";
                continue;
            }
            const std::optional<Key> key = testing::PadTableKey(doc.menu);
            ASSERT_TRUE(key) << "no such key";
            // Without this, a button and a key that both did nothing would count as a match.
            EXPECT_FALSE(pressed == nothing) << "the button does nothing";
            // The key gets a fresh menu of its own, so neither run can influence the other.
            EXPECT_TRUE(pressed == EffectOf([k = *key](Menu& m) { m.OnKeyDown(k); }))
                << "the button does not do what the key does";
        }
    }
}

TEST_F(MenuTest, ExitSavesAllTenAndStopsAtAFailure) {
    Create();
    // Changed in memory only, and in the last slot, so finding it in the file shows that saving
    // got through to the end.
    machine_.players[9].coins = 4321;
    menu_->SaveRecordsOnExit();
    EXPECT_NE(Ini().find("[M10]\r\n"), std::string::npos);
    EXPECT_NE(Ini().find("Coin=4321\r\n"), std::string::npos);

    // The settings file's name taken by a folder: one box, not ten.
    fs::remove(root_ / "data/vellora.ini");
    fs::create_directory(root_ / "data/vellora.ini");
    menu_->SaveRecordsOnExit();
    // The failure callback would run once per slot if saving went on; one entry shows that it gave
    // up after the first.
    EXPECT_EQ(failures_.size(), 1u);

    DesktopFileFailureBox(desktop_)("data/1-Graph.bmp", FileFailure::Write);
    DesktopFileFailureBox(desktop_)("data/vellora.ini", FileFailure::Read);
    // The fixture's own store reports into failures_, so these two boxes come from the two direct
    // calls above.
    ASSERT_EQ(desktop_.Boxes().size(), 2u);
    EXPECT_EQ(desktop_.Boxes()[0].text, "ファイル data/1-Graph.bmp に書き込めませんでした。");
    EXPECT_EQ(desktop_.Boxes()[0].icon, platform::BoxIcon::Error);
    EXPECT_EQ(desktop_.Boxes()[1].text, "ファイル data/vellora.ini を読み込めませんでした。");
}

}  // namespace
}  // namespace vellora::menu
