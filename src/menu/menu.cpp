// SPDX-License-Identifier: GPL-3.0-or-later

#include "menu/menu.h"

#include <optional>
#include <utility>

#include "cabinet/visit_start.h"
#include "menu/cp932.h"
#include "platform/input.h"
#include "platform/texts.h"

namespace vellora::menu {

namespace {

// The box texts, shown translated (platform::Texts::Tr).
constexpr const char* kConfirmCaption = platform::Texts::Mark("確認");
constexpr const char* kQuitQuestion = platform::Texts::Mark("ゲームを終了しますか？");
constexpr const char* kDeleteQuestion = platform::Texts::Mark("登録を削除しますか？");
// FinishedReason puts this on a line of its own below whichever reason it gives.
constexpr const char* kRestartHint =
    platform::Texts::Mark("もう一度遊ぶには｢登録削除｣で削除してから、名前を登録し直してください。");

// Code points of `utf8`; nothing when it is not valid UTF-8.
std::optional<std::u32string> CodePoints(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The high bits of the lead byte give the length of the sequence. A continuation byte, or
        // a byte from 0xF8 up, matches none of the patterns and gives 0, which ends the decoding.
        const int length = c < 0x80           ? 1
                           : (c >> 5) == 0x6  ? 2
                           : (c >> 4) == 0xE  ? 3
                           : (c >> 3) == 0x1E ? 4
                                              : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) return std::nullopt;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. Each following byte then adds six bits, so E3 81 82 becomes 3, then 0xC1,
        // then 0x3042.
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto t = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((t & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (t & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace

// The returned function holds a reference to desktop, so desktop has to outlive it. Any failure
// other than Read is reported as a write failure.
FileFailureBox DesktopFileFailureBox(platform::Desktop& desktop) {
    return [&desktop](const std::string& path, FileFailure failure) {
        const std::string text = failure == FileFailure::Read
                                     ? platform::Texts::Tr("ファイル %1 を読み込めませんでした。", {path})
                                     : platform::Texts::Tr("ファイル %1 に書き込めませんでした。", {path});
        desktop.ShowMessageBox(text, platform::Texts::Tr("エラー"), platform::BoxIcon::Error,
                               platform::BoxButtons::Ok);
    };
}

bool NameTextAllowed(std::string_view utf8) {
    const auto points = CodePoints(utf8);
    if (!points) return false;
    for (char32_t cp : *points) {
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return false;  // no control characters, no line breaks
    }
    // Only what reads back as itself: CP932 writes ¥ and \ alike, and 〜 as ～ (the player would see the
    // name change after a save and reload).
    const std::optional<std::string> bytes = Utf8ToCp932(utf8);
    // The comparison is on bytes after a full trip through CP932, so one altered character refuses
    // the whole text.
    return bytes && Cp932ToUtf8(*bytes) == utf8;
}

// Gives the form in which one character can be kept: itself when it is allowed, the character
// CP932 turns it into when that one is allowed (〜 becomes ～), or an empty string when there is
// neither. A control character converts without change and is still refused, because the result
// goes through NameTextAllowed again.
std::string NameCharacterAsKept(std::string_view character) {
    if (NameTextAllowed(character)) return std::string(character);
    const std::optional<std::string> bytes = Utf8ToCp932(character);
    if (!bytes) return {};
    const std::string back = Cp932ToUtf8(*bytes);
    // The result has to be exactly one character, since NameTextFromPaste counts each call as one
    // towards kMaxNameLength.
    return NameTextAllowed(back) && CodePoints(back) && CodePoints(back)->size() == 1 ? back : std::string();
}

// Filters pasted text character by character instead of refusing it whole: "A😀B" gives "AB",
// because the middle character has no CP932 form. Text that is not decodable gives an empty
// string, and so does text that starts with a line break.
std::string NameTextFromPaste(std::string_view utf8) {
    const auto points = CodePoints(utf8);
    if (!points) return {};
    std::string taken;
    int characters = 0;
    std::size_t at = 0;  // where the code point's bytes start in `utf8`
    for (char32_t cp : *points) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        // CodePoints has already accepted the lead bytes, so whatever is not one, two or three
        // bytes long here is four.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        const std::string_view character = utf8.substr(at, length);
        at += length;
        if (cp == U'\n' || cp == U'\r' || cp == 0x2028 || cp == 0x2029) break;  // the first line only
        const std::string kept = NameCharacterAsKept(character);
        if (kept.empty()) continue;
        // Tested after the dropped characters have been skipped, so those do not use up room in
        // the name.
        if (characters == kMaxNameLength) break;
        taken += kept;
        ++characters;
    }
    return taken;
}

// A record is finished when it cannot pay for another game or has reached a limit: 2 coins finish
// it, 3 do not. FinishedReason tests the same four conditions, and the two have to change
// together, or StartVisit would refuse a player with an empty notice.
bool IsFinished(const PlayerRecord& r) {
    return r.coins < 3 || r.coins >= kCreditGoal || r.totalGames >= kLifetimeGameLimit ||
           r.visits >= kVisitLimit;
}

// When several conditions hold, the first in this order supplies the text; a record that can still
// play gives an empty string. The figures 3, 99999 and 999 are written out in the messages, so a
// changed limit needs changed texts and translations as well.
std::string FinishedReason(const PlayerRecord& r) {
    std::string why;
    if (r.coins < 3) {
        why = vellora::platform::Texts::Tr("コインが3枚未満のため、ゲームを開始できません。");
    } else if (r.coins >= kCreditGoal) {
        why = vellora::platform::Texts::Tr("コインが目標の99999枚に達したため、ゲームを開始できません。");
    } else if (r.totalGames >= kLifetimeGameLimit) {
        why =
            vellora::platform::Texts::Tr("プレー数が上限の99999ゲームに達したため、ゲームを開始できません。");
    } else if (r.visits >= kVisitLimit) {
        why = vellora::platform::Texts::Tr("回数が上限の999回に達したため、ゲームを開始できません。");
    } else {
        return {};
    }
    return why + "\n" + vellora::platform::Texts::Tr(kRestartHint);
}

Menu::Menu(Machine& machine, PlayerStore& store, MenuPlatform platform, MenuView& view, MenuPictures pictures,
           MenuHooks hooks, std::string wallpaperPath)
    : machine_(machine),
      store_(store),
      platform_(platform),
      view_(view),
      pictures_(pictures),
      hooks_(std::move(hooks)),
      wallpaperPath_(std::move(wallpaperPath)) {
    // The handler captures this, so the window calls into this object until the destructor takes
    // the handler away again.
    platform::InputHandlers input;
    input.keyDown = [this](platform::Key key, platform::KeyStroke stroke) { OnKeyDown(key, stroke); };
    platform_.window.SetInputHandlers(std::move(input));
}

// Without this the window would keep a handler that points to a destroyed menu.
Menu::~Menu() {
    platform_.window.SetInputHandlers({});
}

// Brings the menu up from fresh records. SelectSlot works on currentPlayer, so that is set to 0
// before it. It also fills the list before the files are read, which is why RefreshList runs once
// more after the loads.
void Menu::Open() {
    wallTile_ = platform_.pictures.LoadBmp(wallpaperPath_);
    for (int slot = 0; slot < kPlayerCount; ++slot) store_.ResetPlayerRecord(slot);
    for (PlayerRecord& record : machine_.players) record.setting.reset();
    machine_.state.currentPlayer = 0;
    SelectSlot();
    for (int slot = 0; slot < kPlayerCount; ++slot) store_.LoadPlayerRecord(slot);
    RefreshList();
    Play(platform::SoundSlot::MenuMusic, true);
}

// Stops at the first record that cannot be written; the slots after it are not tried.
void Menu::SaveRecordsOnExit() {
    for (int slot = 0; slot < kPlayerCount; ++slot) {
        if (!store_.SavePlayerRecord(slot)) break;  // one failure box is enough; the program is ending
    }
    wallTile_.reset();
}

// Paints from back to front. The silver fill covers the whole canvas and so has to come first; the
// tiles follow in four rows of three, 200 pixels apart across and 120 down, and then the emblems.
// A missing tile or emblem is left out, and the silver stays visible there.
void Menu::RepaintAll() {
    platform::Picture& canvas = platform_.window.Canvas();
    canvas.Fill(platform::Rect::At(0, 0, canvas.Width(), canvas.Height()), kSilver);
    if (wallTile_) {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 3; ++column) canvas.Draw(200 * column, 120 * row, *wallTile_);
    }
    if (pictures_.emblem) {
        pictures_.emblem->SetTransparent(true);
        canvas.Draw(8, 14, *pictures_.emblem);
        canvas.Draw(408, 14, *pictures_.emblem);
    }
    RefreshList();
}

// Presents the slot that currentPlayer already names; callers set it beforehand. An empty slot
// gets the input focus in its name field so that a name can be typed at once.
void Menu::SelectSlot() {
    Play(platform::SoundSlot::Selection);
    view_.ShowSelection(machine_.state.currentPlayer);
    RefreshList();
    ShowNotice();
    if (!Current().registered) view_.FocusNameField(machine_.state.currentPlayer);
}

// Rebuilds each row from its record, so it has to run after a change to a record or to the
// selection. A registered player without a setting shows "-".
void Menu::RefreshList() {
    for (int slot = 0; slot < kPlayerCount; ++slot) {
        const PlayerRecord& r = machine_.players[static_cast<std::size_t>(slot)];
        MenuRow row;
        if (r.registered) {
            row.registered = true;
            row.finished = IsFinished(r);
            row.finishedReason = FinishedReason(r);
            row.name = r.name;
            row.figures = {std::to_string(r.visits),
                           std::to_string(r.coins),
                           std::to_string(r.totalGames),
                           std::to_string(r.bigCount),
                           std::to_string(r.regCount),
                           r.setting ? std::to_string(r.setting->Number()) : std::string("-")};
        } else {
            // Among the empty slots just the selected one shows a name field, so there is at most
            // one on the screen.
            row.nameFieldVisible = slot == machine_.state.currentPlayer;
        }
        view_.ShowRow(slot, row);
    }
}

void Menu::OnKeyDown(platform::Key key, platform::KeyStroke stroke) {
    using platform::Key;
    // One press, one question: a held Esc or Delete must not reopen its box with every repeat.
    if (stroke == platform::KeyStroke::Repeat && (key == Key::Escape || key == Key::Delete)) return;
    // While an accepted start plays its sound, the selection and the records stay as they were checked.
    if (startPending_ && key != Key::Escape) return;
    if (key == Key::Escape) {
        Play(platform::SoundSlot::Title);
        // Esc also works while a start is pending. A Yes sets closing_, which the handOver step of
        // StartVisit reads before it hides the menu.
        if (AskQuit() && hooks_.closeCabinet) hooks_.closeCabinet();
    }
    // Repeats of a held Space come through here, but once a start is accepted startPending_ stops
    // them above.
    if (key == Key::Space) StartVisit();
    if (key == Key::Delete && Current().registered) AskAndDeleteSlot();
    if (key == Key::H && stroke == platform::KeyStroke::Press) OpenHistory();
    if (key == Key::Up || key == Key::Down) {
        // Drops a half-typed name from the empty slot that is being left, before the selection
        // moves on.
        if (!Current().registered) view_.SetNameText(machine_.state.currentPlayer, kNoPlayerName);
        int& current = machine_.state.currentPlayer;
        // Adding kPlayerCount - 1 steps back by one without a negative remainder: Up from slot 0
        // gives the last slot, Down from the last slot gives 0.
        current = key == Key::Up ? (current + kPlayerCount - 1) % kPlayerCount : (current + 1) % kPlayerCount;
        SelectSlot();
    }
}

bool Menu::AcceptTypedCharacter(int slot, std::string_view typed) {
    if (startPending_ || slot < 0 || slot >= kPlayerCount) return false;
    // Backspace is let through by name, since NameTextAllowed refuses control characters.
    if (typed != "\b" && !NameTextAllowed(typed)) return false;
    // A new player always starts from the fresh values, whatever the file held for the empty slot.
    if (!Current().registered) store_.ResetPlayerRecord(slot);
    return true;
}

std::string Menu::AcceptPastedText(int slot, std::string_view pasted) {
    if (startPending_ || slot < 0 || slot >= kPlayerCount) return {};
    std::string taken = NameTextFromPaste(pasted);
    // A paste that yields nothing leaves the record as it is.
    if (!taken.empty() && !Current().registered) store_.ResetPlayerRecord(slot);
    return taken;
}

// Registers the player when the field holds an allowed text other than the placeholder
// kNoPlayerName; otherwise it just redraws the list. The registration stays in memory until
// ReturnToMenu or SaveRecordsOnExit writes the record.
void Menu::ConfirmName(int slot) {
    if (startPending_ || slot < 0 || slot >= kPlayerCount) return;
    const std::string text = view_.NameText(slot);
    if (text != kNoPlayerName && NameTextAllowed(text)) {
        Play(platform::SoundSlot::Stop2);
        PlayerRecord& record = machine_.players[static_cast<std::size_t>(slot)];
        record.name = text;
        record.registered = true;
    }
    RefreshList();
}

void Menu::ChooseSlot(int slot) {
    if (startPending_ || slot < 0 || slot >= kPlayerCount) return;
    // Set before Current() is read, so that the test below looks at the newly chosen slot. The
    // arrow keys clear the name text of the slot they leave; here it is the slot that is entered.
    machine_.state.currentPlayer = slot;
    if (!Current().registered) view_.SetNameText(slot, kNoPlayerName);
    SelectSlot();
}

void Menu::DeleteSlot() {
    if (!startPending_ && Current().registered) AskAndDeleteSlot();
}

void Menu::Quit() {
    if (!AskQuit()) return;
    platform_.sound.Stop(platform::SoundSlot::MenuMusic);
    if (hooks_.closeCabinet) hooks_.closeCabinet();
}

// Closes at most once: after an earlier call, or after a Yes in AskQuit, closing_ is already set
// and the hook is not called again from here.
void Menu::QuitWithoutAsking() {
    if (closing_) return;
    closing_ = true;
    if (hooks_.closeCabinet) hooks_.closeCabinet();
}

bool Menu::AskQuit() {
    const bool yes =
        platform_.desktop.ShowMessageBox(platform::Texts::Tr(kQuitQuestion),
                                         platform::Texts::Tr(kConfirmCaption), platform::BoxIcon::Question,
                                         platform::BoxButtons::YesNo) == platform::BoxAnswer::Yes;
    // Set here so that both ways of quitting share it. Nothing in this file clears it again, and
    // from then on StartVisit and OpenHistory refuse.
    if (yes) closing_ = true;
    return yes;
}

void Menu::AskAndDeleteSlot() {
    const platform::BoxAnswer answer = platform_.desktop.ShowMessageBox(
        platform::Texts::Tr(kDeleteQuestion), platform::Texts::Tr(kConfirmCaption),
        platform::BoxIcon::Question, platform::BoxButtons::YesNo);
    // A Delete key held down while the box was open must not ask again.
    if (hooks_.discardPendingKeys) hooks_.discardPendingKeys();
    if (answer != platform::BoxAnswer::Yes) return;
    Play(platform::SoundSlot::Title);
    const int slot = machine_.state.currentPlayer;
    // The player's visit history may outlive the registration; it stays apart from the slot's next player.
    if (hooks_.historyVisits && hooks_.forgetHistory) {
        if (const int visits = hooks_.historyVisits(slot); visits > 0) {
            const platform::BoxAnswer keep = platform_.desktop.ShowMessageBox(
                platform::Texts::Tr(
                    "このプレーヤーの遊技履歴 (%1回分) を残しますか？\n｢いいえ｣を選ぶと履歴も削除します。",
                    {std::to_string(visits)}),
                platform::Texts::Tr(kConfirmCaption), platform::BoxIcon::Question,
                platform::BoxButtons::YesNo);
            if (hooks_.discardPendingKeys) hooks_.discardPendingKeys();
            // Only a plain No deletes: a box closed by its frame keeps the history.
            hooks_.forgetHistory(slot, keep != platform::BoxAnswer::No);
        }
    }
    // -1 matches no slot, so ShowNotice cannot later show the removed player's message to the next
    // one.
    if (noticeSlot_ == slot) noticeSlot_ = -1;
    Current().registered = false;
    store_.ResetPlayerRecord(slot);
    // The slot now counts as empty, so this makes its name field visible before the text is set
    // and the focus moves there.
    RefreshList();
    view_.SetNameText(slot, kNoPlayerName);
    view_.FocusNameField(slot);
}

// A finished player gets the reason as a notice and the menu music plays on. A registered player
// who can still play is handed to BeginVisit; a start during another start, during closing or from
// an empty slot does nothing.
void Menu::StartVisit() {
    const PlayerRecord& r = Current();
    if (!startPending_ && !closing_ && r.registered && IsFinished(r)) {
        noticeSlot_ = machine_.state.currentPlayer;
        notice_ = FinishedReason(r);
        ShowNotice();
        return;
    }
    if (startPending_ || closing_ || !r.registered) return;
    // An older message for this player, such as the last visit's result, is dropped once a new
    // visit is accepted.
    if (noticeSlot_ == machine_.state.currentPlayer) noticeSlot_ = -1;
    ShowNotice();
    // Set before BeginVisit, because keys and name input can still arrive while the start sound
    // plays. It stays set until ReturnToMenu clears it.
    startPending_ = true;
    platform_.sound.Stop(platform::SoundSlot::MenuMusic);
    VisitStartSteps steps;
    steps.handOver = [this] {
        if (closing_) return false;  // the player quit while the start sound played
        platform_.window.Hide();
        platform_.loop.WaitForEvent();
        return !closing_;  // false: the program is ending (it was asked to while the wait served events)
    };
    steps.showCabinet = hooks_.showCabinet;
    steps.startGame = hooks_.startGame;
    // A second start while the start sound plays is refused (startPending_).
    BeginVisit(machine_, platform_.loop, platform_.sound, platform_.loop.TickCount(), steps);
}

void Menu::OpenHistory() {
    if (startPending_ || closing_ || !Current().registered || !hooks_.openHistory) return;
    hooks_.openHistory(machine_.state.currentPlayer);
}

// Replaces whatever notice was held before, as there is room for one. If another slot is selected
// the text waits until the player's own slot is chosen.
void Menu::ShowVisitResult(int slot, std::string text) {
    noticeSlot_ = slot;
    notice_ = std::move(text);
    ShowNotice();
}

// Sends an empty text when the notice belongs to another slot, and keeps notice_ itself. A result
// for slot 2 thus disappears when slot 3 is selected and comes back with slot 2.
void Menu::ShowNotice() {
    view_.ShowNotice(noticeSlot_ == machine_.state.currentPlayer ? notice_ : std::string());
}

// Ends a visit and makes the menu usable again. Clearing startPending_ lifts the block on keys,
// clicks and name input that StartVisit set. The bonus music is stopped here because a visit can
// end while it plays.
void Menu::ReturnToMenu() {
    startPending_ = false;
    platform_.desktop.SetApplicationTitle(kApplicationTitle);
    if (hooks_.screenSize) {
        const platform::Point size = hooks_.screenSize();
        platform_.desktop.SetCursorPos(size.x / 2, size.y / 2);
    }
    platform_.sound.Stop(platform::SoundSlot::BigMusic);
    platform_.sound.Stop(platform::SoundSlot::JacMusic);
    if (hooks_.stopEffectTimers) hooks_.stopEffectTimers();
    const int slot = machine_.state.currentPlayer;
    const auto s = static_cast<std::size_t>(slot);
    // The visit is counted at its end, before the save and before SelectSlot, so both the file and
    // the list include it. A player who reaches kVisitLimit this way shows as finished straight
    // away.
    Current().visits += 1;
    // Copies the picture worked on during the visit over the slot's own; if either is absent, the
    // slot keeps what it had. The graph below follows the same rule.
    if (pictures_.history[s] && pictures_.workingHistory)
        pictures_.history[s]->Draw(0, 0, *pictures_.workingHistory);
    if (pictures_.graph[s] && pictures_.workingGraph) pictures_.graph[s]->Draw(0, 0, *pictures_.workingGraph);
    store_.SavePlayerRecord(slot);
    SelectSlot();
    platform_.window.TakeFocus();
    Play(platform::SoundSlot::MenuMusic, true);
}

}  // namespace vellora::menu
