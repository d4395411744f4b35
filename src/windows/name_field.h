// SPDX-License-Identifier: GPL-3.0-or-later

// A player's name field in the menu window: a one-line edit in which every way of putting text in passes
// the menu's name rules first — typing, an input method, the clipboard by key or from the field's own
// context menu, the X11 selection with the middle button, and dropping text on it.
#pragma once

#include <QLineEdit>
#include <functional>
#include <string>
#include <string_view>

class QMenu;

namespace vellora::windows {

class NameField final : public QLineEdit {
  public:
    // What the field asks before text goes in (UTF-8). A rule left empty refuses.
    struct Rules {
        // One typed character ("\b" for backspace): whether the field takes it.
        std::function<bool(std::string_view typed)> type;
        // Text put in at once: the part the field takes, empty for none.
        std::function<std::string(std::string_view text)> paste;
        // Enter; the key goes no further.
        std::function<void()> enter;
    };

    NameField(const QString& text, QWidget* parent);
    void SetRules(Rules rules) { rules_ = std::move(rules); }

    // Puts the part of `text` the rules take in at the cursor as typing would: over the selection, cut at
    // the field's length.
    void PasteText(const QString& text);
    // The context menu (cut, copy, paste, select all), owned by the caller.
    QMenu* CreateEditMenu();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QString Taken(const QString& text) const;

    Rules rules_;
};

}  // namespace vellora::windows
