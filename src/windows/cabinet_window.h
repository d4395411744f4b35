// SPDX-License-Identifier: GPL-3.0-or-later

// The cabinet window: a borderless window of the cabinet's size showing the cabinet's canvas, with the two
// scroll bars laid over it and the popup menu of commands on the right mouse button. It routes every key,
// mouse, paint and menu event to the toolkit-free Cabinet and does for the Cabinet what only the toolkit can.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <array>
#include <functional>
#include <string>

#include "cabinet/cabinet_view.h"
#include "qt/qt_event_loop.h"
#include "qt/qt_window.h"

namespace vellora {
class Cabinet;
}

namespace vellora::windows {

class DataCounterPanel;

// Shown translated; the machine's name in it stays.
inline constexpr const char* kCabinetCaption = platform::Texts::Mark("ぱちすろ ”ヴェローラ” Ver. 2.2");

// What the cabinet window asks of the menu window and the program.
struct CabinetWindowHooks {
    std::function<void()> showMenu;
    std::function<void()> hideMenu;
    std::function<void()> returnToMenu;
};

class CabinetWindow final : public CabinetView {
  public:
    // `loop` must outlive the window: the popup menu holds its idle handler off while it is open.
    CabinetWindow(std::string programFolder, qt::QtEventLoop& loop);
    ~CabinetWindow() override;
    // Owns live widgets that call back into it.
    CabinetWindow(const CabinetWindow&) = delete;
    CabinetWindow& operator=(const CabinetWindow&) = delete;

    // Routes the popup menu, the scroll bars and paints to `cabinet` from now on (the cabinet takes the
    // window's input itself). `cabinet` must outlive the routing (Detach).
    void Attach(Cabinet& cabinet, CabinetWindowHooks hooks);
    void Detach();

    // Lets the window system close the window (the program's end); until then closing is refused.
    void AllowClose() { closeAllowed_ = true; }
    // The data counter the C key and its menu item open and close, and which full screen hides (nullptr:
    // none). It must outlive the window or be replaced first.
    void SetDataCounter(DataCounterPanel* counter);

    qt::QtWindow& window() { return window_; }
    QMenu& popupMenu() { return popup_; }
    QScrollBar& scrollBar(ScrollBarId bar) { return bar == ScrollBarId::Speed ? *speedBar_ : *dotBar_; }

    // CabinetView.
    void SetScrollBarPosition(ScrollBarId bar, int position) override;
    void MoveScrollBars(int dx, int dy) override;
    void SetScrollBarsEnabled(bool enabled) override;
    void SetMenuChecked(MenuItem item, bool checked) override;
    void SetMenuEnabled(MenuItem item, bool enabled) override;
    void MinimizeApplication() override;
    void ShowMenuWindow() override;
    void HideMenuWindow() override;
    void ReturnToMenu() override;
    std::string ProgramFolder() const override { return programFolder_; }
    platform::Point ScreenSize() const override;
    void ToggleDataCounter() override;
    void ScreenModeChanged(bool fullScreen) override;
    void ShowNotice(const std::string& text) override;
    void OpenPopupMenu() override;
    // The notice on show over the cabinet; empty when none.
    QString Notice() const;

  private:
    void BuildScrollBars();
    void BuildPopupMenu();
    void PlaceScrollBars();
    void BuildNotice();
    QAction*& Action(MenuItem item) { return actions_[static_cast<std::size_t>(item)]; }

    std::string programFolder_;
    qt::QtEventLoop& loop_;
    qt::QtWindow window_;
    QScrollBar* speedBar_ = nullptr;  // children of window_
    QScrollBar* dotBar_ = nullptr;
    platform::Point barOffset_{};
    QMenu popup_;
    std::array<QAction*, 9> actions_{};
    DataCounterPanel* counter_ = nullptr;
    QLabel* notice_ = nullptr;  // a child of window_
    QTimer noticeTimer_;
    Cabinet* cabinet_ = nullptr;
    CabinetWindowHooks hooks_;
    bool settingBars_ = false;  // a thumb moved by the program, not by the player
    bool closeAllowed_ = false;
};

}  // namespace vellora::windows
