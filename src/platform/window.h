// SPDX-License-Identifier: GPL-3.0-or-later

// A top-level window with a persistent canvas, and the desktop services the game uses.
#pragma once

#include <string>

#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/picture.h"

namespace vellora::platform {

enum class CursorShape { Arrow = 0, PointingHand = 1, OpenHand = 2, ClosedHand = 3 };

// What the window system lets a program do. An X11 desktop allows all of it; a Wayland compositor keeps
// the placing of windows, the pointer and the stacking order to itself, and the game offers another way
// where it can.
struct WindowSystemAbilities {
    bool placeWindows = true;  // Move and CenterOnScreen take effect, a kept position can be restored
    bool movePointer = true;   // Desktop::SetCursorPos moves the pointer
    bool stayOnTop = true;     // Window::SetStayOnTop keeps the window above the others
};

class Window {
  public:
    virtual ~Window() = default;

    // The window's picture. Drawing into it shows on the screen at the next paint; it keeps its pixels while
    // the window is hidden or covered.
    virtual Picture& Canvas() = 0;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;

    // Screen position of the client area's top-left corner.
    virtual Point Position() const = 0;
    virtual void Move(int x, int y) = 0;
    // Hands a move of the window to the window system, which follows the pointer from the button press
    // just delivered until its release. False where the program moves its windows itself (then Move
    // follows the pointer); nothing has happened in that case.
    virtual bool BeginSystemMove() { return false; }
    virtual void Resize(int width, int height) = 0;
    virtual void CenterOnScreen() = 0;

    // Changes the window's stacking without recreating it; a window system that cannot keep a window on top
    // leaves it as it is (WindowSystemAbilities::stayOnTop).
    virtual void SetStayOnTop(bool onTop) = 0;
    virtual void Minimize() = 0;

    // Full screen shows a kFullScreenCanvasWidth x kFullScreenCanvasHeight canvas scaled to the screen with
    // its aspect kept; windowed shows the canvas at its own size.
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual bool FullScreen() const = 0;

    virtual void SetCursorShape(CursorShape shape) = 0;
    virtual void TakeFocus() = 0;

    // Input: the keys and the mouse from now on go to these handlers (empty handlers: input is dropped).
    // The window's owner (the cabinet, the menu) installs them; a handler may replace them while it runs.
    virtual void SetInputHandlers(InputHandlers handlers) = 0;
};

enum class BoxIcon { None, Question, Exclamation, Error };
enum class BoxButtons { Ok, YesNo };
enum class BoxAnswer { Ok, Yes, No, Closed };

// Services of the desktop that are not tied to one window.
class Desktop {
  public:
    virtual ~Desktop() = default;

    // A modal message box; keyboard events already waiting are discarded before it shows. Events keep being
    // served while it is open (but the idle handler is not called).
    virtual BoxAnswer ShowMessageBox(const std::string& text, const std::string& caption, BoxIcon icon,
                                     BoxButtons buttons) = 0;

    // What this window system allows; fixed for the program's run.
    virtual WindowSystemAbilities Abilities() const { return {}; }

    // The mouse cursor in screen coordinates. Only called where Abilities().movePointer holds.
    virtual void SetCursorPos(int x, int y) = 0;
    virtual Point CursorPos() const = 0;

    // The application's title: the text the task bar shows for the program.
    virtual void SetApplicationTitle(const std::string& title) = 0;

    // Opens a file with the desktop's default application; false when that failed.
    virtual bool OpenWithDesktop(const std::string& path) = 0;
};

}  // namespace vellora::platform
