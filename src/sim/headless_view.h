// SPDX-License-Identifier: GPL-3.0-or-later

// The cabinet's window-toolkit services for a headless visit: no scroll bars, menus or menu window; the
// return to the menu is only reported to onReturn, since a headless visit saves nothing.
#pragma once

#include <functional>
#include <string>

#include "cabinet/cabinet_view.h"

namespace vellora::sim {

class HeadlessView final : public CabinetView {
  public:
    void SetScrollBarPosition(ScrollBarId, int) override {}
    void MoveScrollBars(int, int) override {}
    void SetScrollBarsEnabled(bool) override {}
    void SetMenuChecked(MenuItem, bool) override {}
    void SetMenuEnabled(MenuItem, bool) override {}
    void MinimizeApplication() override {}
    void ShowMenuWindow() override {}
    void HideMenuWindow() override {}
    void ReturnToMenu() override {
        if (onReturn) onReturn();
    }
    std::string ProgramFolder() const override { return "."; }
    platform::Point ScreenSize() const override { return {1024, 768}; }

    std::function<void()> onReturn;  // called at the end of every way back to the menu
};

}  // namespace vellora::sim
