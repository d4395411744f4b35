// SPDX-License-Identifier: GPL-3.0-or-later

// What the cabinet needs from its window that only the window toolkit can do: the two scroll bars, the
// popup menu's check marks and enabled items, the application's minimise, the menu window, the return to
// the menu and the program folder. The cabinet draws on the window's canvas and uses the platform for
// everything else; the Qt cabinet window implements this for the game, a null view serves headless runs.
#pragma once

#include <string>

#include "platform/geometry.h"
#include "platform/texts.h"

namespace vellora {

// The commands of the cabinet's popup menu, in menu order. The legend items below the separator carry no
// command.
enum class MenuItem { AutoPlay, Assist, Sound, FullScreen, StayOnTop, Minimize, Help, DataCounter, EndVisit };

// The two scroll bars: Speed (frame wait 0..99, large change 10, initially 5) and Dot (reel speed 1..10,
// large change 1, initially 6), at kSpeedBarRect and kDotBarRect of the cabinet layout.
// Why the stay-on-top command does nothing where the window system keeps the stacking order to itself.
// The view shows it translated (platform::Texts::Tr).
inline constexpr const char* kStayOnTopUnavailable =
    platform::Texts::Mark("この環境 (Wayland) では、ウィンドウを常に手前に表示できません");

enum class ScrollBarId { Speed = 1, Dot = 2 };

class CabinetView {
  public:
    virtual ~CabinetView() = default;

    // Moves a scroll bar's thumb. Must not call back into the cabinet's change handlers: the cabinet
    // updates the player record and the digit display itself.
    virtual void SetScrollBarPosition(ScrollBarId bar, int position) = 0;

    // Moves both scroll bars by (dx, dy) window pixels, with the cabinet origin.
    virtual void MoveScrollBars(int dx, int dy) = 0;

    // Disabled scroll bars ignore the mouse (set at shutdown).
    virtual void SetScrollBarsEnabled(bool enabled) = 0;

    virtual void SetMenuChecked(MenuItem item, bool checked) = 0;
    virtual void SetMenuEnabled(MenuItem item, bool enabled) = 0;

    // Minimises the whole application (both windows) to the task bar.
    virtual void MinimizeApplication() = 0;

    virtual void ShowMenuWindow() = 0;
    virtual void HideMenuWindow() = 0;

    // The menu's return from a visit: counts the visit and saves the current player's record and pictures.
    // Called last by every way back (end command, goal, game over), with the cabinet already hidden.
    virtual void ReturnToMenu() = 0;

    // The folder holding the program, without a trailing slash; the help file is <folder>/help/help.html.
    virtual std::string ProgramFolder() const = 0;

    // The screen's size in pixels (the windowed mode puts the mouse pointer at its centre).
    virtual platform::Point ScreenSize() const = 0;

    // Opens the data counter beside the cabinet, or closes it. A view without one ignores it.
    virtual void ToggleDataCounter() {}

    // Shows a short line of text over the cabinet for a few seconds, such as why a command cannot work here.
    virtual void ShowNotice(const std::string& /*text*/) {}

    // Opens the popup menu at the pointer and returns when it has closed (the right button was released over
    // the cabinet). A view without one ignores it.
    virtual void OpenPopupMenu() {}

    // The cabinet has entered full screen (true) or window mode (false): windows beside it hide in full
    // screen and come back with the window.
    virtual void ScreenModeChanged(bool /*fullScreen*/) {}
};

}  // namespace vellora
