// SPDX-License-Identifier: GPL-3.0-or-later

// The menu window's behaviour, free of any window toolkit: the ten player rows, selection, name entry,
// deletion, the start of a visit, quitting and the return from a visit. The window itself (labels, edit
// fields, buttons, fonts) is a MenuView; everything else comes from the platform and the cabinet's hooks.
// All calls come from the one event thread, and several of them serve events while they run (the start
// action's pumps, the message boxes), so handlers may run inside each other: StartPending keeps a start
// from being accepted twice, and keeps the selection, the names and the registrations as the start found
// them until the visit begins (only quitting is still possible).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "machine/machine.h"
#include "menu/player_store.h"
#include "platform/event_loop.h"
#include "platform/game_pad.h"
#include "platform/input.h"
#include "platform/picture.h"
#include "platform/sound_output.h"
#include "platform/texts.h"
#include "platform/window.h"

namespace vellora::menu {

inline constexpr int kMenuWidth = 492;
inline constexpr int kMenuHeight = 433;
inline constexpr int kMaxNameLength = 17;  // characters
inline constexpr platform::Rgb kSilver{192, 192, 192};
inline constexpr platform::Rgb kRowBlue{0, 96, 184};         // number labels and the cells of a row
inline constexpr platform::Rgb kSelectedRed{255, 0, 0};      // the current slot's number label
inline constexpr platform::Rgb kFinishedPink{255, 90, 124};  // the cells of a finished row
// Shown translated (platform::Texts::Tr); the machine's name in them stays.
inline constexpr const char* kMenuCaption =
    platform::Texts::Mark("メニュー (ぱちすろ\"ヴェローラ\" Version 2.2)");
inline constexpr const char* kApplicationTitle = platform::Texts::Mark("ヴェローラ");

// The six figures of a row, in the order of their columns: rounds, credit, total, BIGs, REGs and the setting
// of the last visit.
enum class RowFigure : std::uint8_t { Round, Coin, Total, Big, Reg, Setting };
inline constexpr std::size_t kRowFigures = 6;

// What one row shows.
struct MenuRow {
    bool registered = false;  // the name label and the figures are shown, the name field hidden
    bool finished = false;    // the cells are kFinishedPink instead of kRowBlue
    std::string name;
    std::array<std::string, kRowFigures> figures;  // by RowFigure
    const std::string& figure(RowFigure f) const { return figures[static_cast<std::size_t>(f)]; }
    bool nameFieldVisible = false;  // unregistered and current
    std::string finishedReason;     // why a finished row cannot start, and how to start again

    bool operator==(const MenuRow&) const = default;
};

// The window's controls as the menu drives them.
class MenuView {
  public:
    virtual ~MenuView() = default;
    // The number labels: the current slot's kSelectedRed, the others kRowBlue.
    virtual void ShowSelection(int current) = 0;
    virtual void ShowRow(int slot, const MenuRow& row) = 0;
    virtual void SetNameText(int slot, const std::string& text) = 0;
    virtual std::string NameText(int slot) const = 0;
    virtual void FocusNameField(int slot) = 0;
    // The text area above the rows: `text`, or the usual instructions when it is empty.
    virtual void ShowNotice(const std::string& /*text*/) {}
};

// The platform services the menu runs on. All outlive the menu.
struct MenuPlatform {
    platform::EventLoop& loop;
    platform::Desktop& desktop;
    platform::Window& window;  // the menu window; its canvas holds the wallpaper and the emblems
    platform::SoundOutput& sound;
    platform::PictureFactory& pictures;
};

// Pictures the cabinet owns and the menu draws or copies. Any may be missing (nullptr): it is skipped.
struct MenuPictures {
    platform::Picture* emblem = nullptr;  // 73 x 45; the menu marks it transparent where it draws it
    const platform::Picture* workingGraph = nullptr;
    const platform::Picture* workingHistory = nullptr;
    std::array<platform::Picture*, kPlayerCount> graph{};
    std::array<platform::Picture*, kPlayerCount> history{};
};

// What the menu asks of the cabinet and the program. Every hook is optional.
struct MenuHooks {
    std::function<void()> showCabinet;
    std::function<void()> startGame;         // the cabinet's StartGame: prepares and runs a visit
    std::function<void()> closeCabinet;      // ends the program (the records are saved on the way)
    std::function<void()> stopEffectTimers;  // the cabinet's five lamp timers
    std::function<void()> discardPendingKeys;
    std::function<platform::Point()> screenSize;
    std::function<void(int slot)> openHistory;   // the slot's visit history (H, the history button)
    std::function<int(int slot)> historyVisits;  // how many visits the slot's history holds
    std::function<void(int slot, bool keep)> forgetHistory;  // the slot was deleted: keep its rows or not
};

// Shows a failed save as an error box that names the file and says whether it could not be read or written,
// with an OK button.
FileFailureBox DesktopFileFailureBox(platform::Desktop& desktop);

// True when `utf8` may stand in a name: printable characters that the settings file keeps as they are (a
// Shift-JIS form that reads back as the same character).
bool NameTextAllowed(std::string_view utf8);

// The character a name keeps for the one character `character` (UTF-8): itself when allowed; the character
// the settings file would give back for it when that one is allowed (¥ gives a backslash, 〜 gives ～, −
// gives －); else nothing.
std::string NameCharacterAsKept(std::string_view character);

// What a name field takes of a text put in at once (a paste, a drop, an input method's commit): the first
// line, each character as the name keeps it (NameCharacterAsKept), without the characters a name cannot
// hold (tabs and other control characters, characters without a Shift-JIS form), cut at kMaxNameLength
// characters. Nothing when `utf8` is not UTF-8.
std::string NameTextFromPaste(std::string_view utf8);

// A registered player who can no longer start: out of coins, at the goal, or at the game or visit limit.
bool IsFinished(const PlayerRecord& record);
// Why a finished player cannot start, and how to play again; empty when the player is not finished.
std::string FinishedReason(const PlayerRecord& record);

class Menu {
  public:
    Menu(Machine& machine, PlayerStore& store, MenuPlatform platform, MenuView& view, MenuPictures pictures,
         MenuHooks hooks, std::string wallpaperPath = "data/wall8.bmp");
    // Takes the window's keys (SetInputHandlers) until it is destroyed.
    ~Menu();
    // Holds references handed to callbacks of the window.
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Opens the menu at program start: loads the wallpaper (a missing or broken file leaves the silver
    // background), resets and loads the ten records, selects slot 1 and starts the menu music.
    void Open();
    // At program exit: saves the ten records in order, stopping at the first failed write.
    void SaveRecordsOnExit();
    // Draws the wallpaper tiles and the two emblems on the canvas and refreshes the rows.
    void RepaintAll();

    // A key seen by the window before its controls (the constructor installs it as the window's key
    // handler); the controls see it as well. A key repeated while held acts like a press, except that it
    // never asks a question again.
    void OnKeyDown(platform::Key key, platform::KeyStroke stroke = platform::KeyStroke::Press);
    // A game pad's button, as its key (menu_pad.cpp): the d-pad's up and down move the selection as the
    // arrow keys do, A starts as Space does, B asks to quit as Esc does; the other buttons do nothing.
    void OnPadButton(platform::PadButton button);
    // A character typed into slot `slot`'s name field ("\b" for backspace). Returns whether the field
    // takes it: characters a name cannot hold are refused. Enter and Escape do not come here.
    bool AcceptTypedCharacter(int slot, std::string_view typed);
    // Text put into slot `slot`'s name field at once (a paste, a drop, an input method's commit). Returns
    // the part the field takes (NameTextFromPaste), where the field inserts it as typing would: over the
    // selection, cut at the field's length. Taking any text resets an unregistered slot first, as the first
    // typed character does.
    std::string AcceptPastedText(int slot, std::string_view pasted);
    // Enter in slot `slot`'s name field (the key itself is swallowed): registers the name typed.
    void ConfirmName(int slot);
    // Makes slot `slot` the current one (a click on its number).
    void ChooseSlot(int slot);
    // Starts a visit with the current player (the start button, Space): refused while a start is pending,
    // after quitting, and for an empty or finished slot (the text area then says why).
    void StartVisit();
    // Opens the current player's visit history (the history button; H).
    void OpenHistory();
    // The result of the visit that just ended, shown in the text area while its slot stays selected.
    void ShowVisitResult(int slot, std::string text);
    // Clears the current slot after asking (the delete button; Delete).
    void DeleteSlot();
    // Ends the program after asking (the quit button).
    void Quit();
    // Quits as a confirmed quit does, with no question: the program must end now (a signal, the desktop
    // session's end). A start whose sound is still playing is not carried out.
    void QuitWithoutAsking();

    // The cabinet's way back after a visit; it has shown the menu window and hidden itself.
    void ReturnToMenu();

    bool StartPending() const { return startPending_; }
    bool HasWallpaper() const { return wallTile_ != nullptr; }

  private:
    PlayerRecord& Current() {
        return machine_.players[static_cast<std::size_t>(machine_.state.currentPlayer)];
    }
    // The menu's sounds play whatever the players' sound settings.
    void Play(platform::SoundSlot slot, bool looped = false) { platform_.sound.Play(slot, looped); }
    bool AskQuit();
    // Selects the current slot: the selection sound, the number labels, the rows, and the name field's
    // focus when the slot is empty.
    void SelectSlot();
    void RefreshList();
    void AskAndDeleteSlot();
    // The text area: the current slot's notice, or the instructions.
    void ShowNotice();

    Machine& machine_;
    PlayerStore& store_;
    MenuPlatform platform_;
    MenuView& view_;
    MenuPictures pictures_;
    MenuHooks hooks_;
    std::string wallpaperPath_;
    std::unique_ptr<platform::Picture> wallTile_;
    bool startPending_ = false;
    bool closing_ = false;  // quitting was confirmed: nothing more may start
    int noticeSlot_ = -1;   // the slot the notice is about
    std::string notice_;
};

}  // namespace vellora::menu
