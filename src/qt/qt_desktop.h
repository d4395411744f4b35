// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "platform/window.h"
#include "qt/qt_event_loop.h"

namespace vellora::qt {

// Loads Qt's own Japanese translation (qtbase_ja from Qt's translations folder) into the application, so
// that standard buttons read はい / いいえ like the rest of the program. False when it could not be loaded.
bool InstallJapaneseQtTranslation();

// Message boxes, the mouse cursor, the application title (see QtWindow::SetApplicationTitle) and the
// desktop's "open" action over Qt. While a
// window is in full screen, screen coordinates are points of its 640 x 480 picture, as the game sees the
// screen then.
class QtDesktop final : public platform::Desktop {
  public:
    // `loop` must outlive the desktop; message boxes hold its idle handler off while they are open.
    explicit QtDesktop(QtEventLoop& loop) : loop_(loop) {}

    platform::BoxAnswer ShowMessageBox(const std::string& text, const std::string& caption,
                                       platform::BoxIcon icon, platform::BoxButtons buttons) override;
    platform::WindowSystemAbilities Abilities() const override;
    void SetCursorPos(int x, int y) override;
    platform::Point CursorPos() const override;
    void SetApplicationTitle(const std::string& title) override;
    bool OpenWithDesktop(const std::string& path) override;

    // Drops the keyboard and mouse input already waiting, serving the other pending events once.
    void DiscardPendingInput();

  private:
    QtEventLoop& loop_;
};

}  // namespace vellora::qt
