// SPDX-License-Identifier: GPL-3.0-or-later

// The menu window in Qt: a fixed 492 x 433 window whose background (wallpaper and emblems) is the
// canvas the menu draws on, with the header texts, the ten player rows and the three buttons as child
// controls on top. It is the Menu's view and passes the window's keys, clicks and typing to the Menu.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <functional>
#include <memory>

#include "menu/menu.h"
#include "qt/qt_window.h"

namespace vellora::windows {

// A raised panel with a caption that acts on a click (press and release inside it).
class MenuPanelButton final : public QLabel {
  public:
    MenuPanelButton(const QString& caption, QColor colour, QWidget* parent);
    std::function<void()> clicked;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

class MenuWindow final : public menu::MenuView {
  public:
    // Builds the window and its controls, hidden. Nothing reaches a Menu before Attach.
    MenuWindow();
    ~MenuWindow() override;
    // Owns the window and its controls.
    MenuWindow(const MenuWindow&) = delete;
    MenuWindow& operator=(const MenuWindow&) = delete;

    // Routes the window's events to `menu`, which must outlive this window or be detached (nullptr) first.
    void Attach(menu::Menu* menu);

    qt::QtWindow& window() { return *window_; }

    // MenuView.
    void ShowSelection(int current) override;
    void ShowRow(int slot, const menu::MenuRow& row) override;
    void SetNameText(int slot, const std::string& text) override;
    std::string NameText(int slot) const override;
    void FocusNameField(int slot) override;
    void ShowNotice(const std::string& text) override;

    // The controls, for tests.
    QLabel* numberLabel(int slot) const { return numbers_[static_cast<std::size_t>(slot)]; }
    QLabel* nameLabel(int slot) const { return names_[static_cast<std::size_t>(slot)]; }
    QLineEdit* nameField(int slot) const { return fields_[static_cast<std::size_t>(slot)]; }
    QLabel* figureLabel(int slot, menu::RowFigure figure) const {
        return figures_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(figure)];
    }
    MenuPanelButton* startButton() const { return buttons_[0]; }
    MenuPanelButton* deleteButton() const { return buttons_[1]; }
    MenuPanelButton* quitButton() const { return buttons_[2]; }
    MenuPanelButton* historyButton() const { return buttons_[3]; }
    QLabel* noticeLabel() const { return notice_; }

  private:
    class NumberClickFilter;

    QLabel* AddLabel(const QString& text, const platform::Rect& at, const QFont& font, QColor text_colour);
    void BuildHeader();
    void BuildRow(int slot);
    void BuildButtons();
    void HideField(int slot);

    std::unique_ptr<qt::QtWindow> window_;
    menu::Menu* menu_ = nullptr;
    std::unique_ptr<NumberClickFilter> numberFilter_;
    std::array<QLabel*, kPlayerCount> numbers_{};
    std::array<QLabel*, kPlayerCount> names_{};
    std::array<QLineEdit*, kPlayerCount> fields_{};
    std::array<std::array<QLabel*, menu::kRowFigures>, kPlayerCount> figures_{};
    std::array<MenuPanelButton*, 4> buttons_{};
    QLabel* notice_ = nullptr;  // the text area: the instructions, or a notice
};

}  // namespace vellora::windows
