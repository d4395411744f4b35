// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/menu_window.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QValidator>

#include "translations/translations.h"
#include "windows/japanese_fonts.h"
#include "windows/name_field.h"

namespace vellora::windows {

namespace {

QColor ToQColor(platform::Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// Both pairs of palette roles are set, so one helper serves labels (Window, WindowText) and edit
// fields (Base, Text). The palette starts as a copy of the widget's own, which leaves its other
// roles alone. Without the auto-fill a plain label would stay transparent and show the canvas
// behind it.
void SetColours(QWidget* widget, QColor background, QColor text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The rows form two groups of five, 28 pixels apart within a group. Slot 4 starts at 96 + 28 * 4 =
// 208 and slot 5 at 237, so the step between the groups is 29 pixels.
int RowTop(int slot) {
    return slot < 5 ? 96 + 28 * slot : 237 + 28 * (slot - 5);
}

// The same as RowTop for slots 0 to 4, but one pixel higher from slot 5 on: slot 5 gives 236 here
// and 237 there.
int NumberTop(int slot) {
    return slot < 5 ? 96 + 28 * slot : 236 + 28 * (slot - 5);
}

const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);

// Accepts only text that a name can hold: printable characters with a Shift-JIS form.
class NameValidator final : public QValidator {
  public:
    using QValidator::QValidator;
    // The answer is never Intermediate: text is either acceptable or refused at once, so an edit
    // that would bring in a forbidden character leaves the field as it was.
    State validate(QString& input, int& /*pos*/) const override {
        return menu::NameTextAllowed(input.toStdString()) ? Acceptable : Invalid;
    }
};

// Reads the slot that BuildRow stored on the control. An object without the property would give 0,
// which is also the first row, so any control that uses this filter needs the property set.
int SlotOf(const QObject* object) {
    return object->property("slot").toInt();
}

}  // namespace

// Plain labels report no clicks, so one filter object watches all the number labels and tells them
// apart by their slot property. It asks the owner for its menu at each event, so it follows Attach
// without being installed again.
class MenuWindow::NumberClickFilter final : public QObject {
  public:
    explicit NumberClickFilter(MenuWindow& owner) : owner_(owner) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false hands the event on to the label. Before Attach, or after detaching,
        // clicks therefore do nothing here.
        if (event->type() != QEvent::MouseButtonRelease || owner_.menu_ == nullptr) return false;
        // The cast relies on the type check above: only a mouse button event gets this far.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        owner_.menu_->ChooseSlot(SlotOf(watched));
        return true;
    }

  private:
    MenuWindow& owner_;
};

MenuPanelButton::MenuPanelButton(const QString& caption, QColor colour, QWidget* parent)
    : QLabel(caption, parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(3);
    setAlignment(Qt::AlignCenter);
    setFont(ProportionalFont(15));
    SetColours(this, colour, kWhite);
    setCursor(Qt::PointingHandCursor);
}

void MenuPanelButton::mousePressEvent(QMouseEvent* event) {
    // A press of another button clears the mark, so a left press followed by a right press no
    // longer counts as the start of a click.
    pressed_ = event->button() == Qt::LeftButton;
}

void MenuPanelButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // The mark is cleared before the callback runs, so each press gives at most one click and the
    // button's state is settled whatever the callback does.
    pressed_ = false;
    if (click && clicked) clicked();
}

// The filter must exist before BuildRow installs it on the number labels. No menu is known yet
// while the controls are built, so every callback set up from here tests menu_ when it runs.
MenuWindow::MenuWindow()
    : window_(std::make_unique<qt::QtWindow>(menu::kMenuWidth, menu::kMenuHeight, false)),
      numberFilter_(std::make_unique<NumberClickFilter>(*this)) {
    // A fixed single border with a caption and no title-bar buttons.
    window_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window_->setWindowTitle(translations::QtTexts::Tr(menu::kMenuCaption));
    window_->setFont(ProportionalFont(12));
    window_->SetKeyPreview(qt::KeyPreview::Shared);  // the focused control sees the menu's keys as well
    window_->Canvas().Fill(platform::Rect::At(0, 0, menu::kMenuWidth, menu::kMenuHeight), menu::kSilver);
    BuildHeader();
    for (int slot = 0; slot < kPlayerCount; ++slot) BuildRow(slot);
    BuildButtons();

    qt::QtWindowHandlers handlers;
    // A paint request can come before Attach; the canvas then keeps the silver ground filled in
    // above.
    handlers.paint = [this] {
        if (menu_ != nullptr) menu_->RepaintAll();
    };
    // The window has no close button; the program ends through the quit key or button only.
    handlers.close = [] { return false; };
    window_->SetHandlers(std::move(handlers));
}

MenuWindow::~MenuWindow() {
    // The order matters: the menu is cut off first so that events during the teardown cannot reach
    // it, then the filter is taken off the labels, and then the window is destroyed with its child
    // controls. Left to the members' own order, the filter would be destroyed before the window
    // whose labels use it.
    menu_ = nullptr;
    for (QLabel* label : numbers_) label->removeEventFilter(numberFilter_.get());
    window_.reset();
}

void MenuWindow::Attach(menu::Menu* menu) {
    menu_ = menu;
}

// The label belongs to the window, which deletes it. Only the text colour is set, so the
// background stays transparent until a caller uses SetColours.
QLabel* MenuWindow::AddLabel(const QString& text, const platform::Rect& at, const QFont& font,
                             QColor textColour) {
    auto* label = new QLabel(text, window_.get());
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, textColour);
    label->setPalette(palette);
    // A width of 0 asks for a label sized to its text, as the BIG and REG headings do. The size is
    // measured after the font is set, since it depends on it.
    if (at.width() > 0) {
        window_->PlaceChild(label, at);
    } else {
        label->adjustSize();
        window_->PlaceChild(label, platform::Rect::At(at.left, at.top, label->width(), label->height()));
    }
    return label;
}

void MenuWindow::BuildHeader() {
    struct Heading {
        const char* text;
        int left;
        int width;  // 0: as wide as the text
    };
    constexpr Heading kHeadings[] = {{platform::Texts::Mark("選択"), 18, 29},
                                     {platform::Texts::Mark("プレーヤー名"), 50, 137},
                                     {platform::Texts::Mark("回数"), 196, 30},
                                     {platform::Texts::Mark("コイン"), 241, 40},
                                     {platform::Texts::Mark("プレー数"), 297, 47},
                                     {"BIG", 361, 0},
                                     {"REG", 399, 0},
                                     {platform::Texts::Mark("前回設定"), 431, 52}};
    for (const Heading& h : kHeadings) {
        QLabel* heading = AddLabel(translations::QtTexts::Tr(h.text),
                                   platform::Rect::At(h.left, 78, h.width, h.width > 0 ? 16 : 0),
                                   ProportionalFont(13), kWhite);
        // A soft dark outline keeps the white headings readable on any wallpaper.
        auto* shadow = new QGraphicsDropShadowEffect(heading);
        shadow->setOffset(0, 0);
        shadow->setBlurRadius(4);
        shadow->setColor(QColor(20, 10, 40, 230));
        heading->setGraphicsEffect(shadow);
    }
    notice_ = AddLabel(QString(), platform::Rect::At(86, 6, 320, 66), ProportionalFont(13), kBlue);
    notice_->setWordWrap(true);
    notice_->setTextFormat(Qt::PlainText);  // a notice may hold a player's name
    notice_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ShowNotice({});
}

// An empty text brings back the instructions in the larger font; a notice is trimmed and shown in
// the smaller one. The instructions are looked up at each call.
void MenuWindow::ShowNotice(const std::string& text) {
    const QString instructions = translations::QtTexts::Tr(
        "｢選択｣をクリックか↑↓でプレーヤーを選択してください。\n"
        "名前入力は｢ENTER｣で決定。\n"
        "｢登録削除｣ボタンを押すか｢DEL｣でクリアーします。\n"
        "ゲームは｢ゲーム開始｣ボタンを押すか｢SPACE｣で開始。");
    notice_->setFont(ProportionalFont(text.empty() ? 13 : 11));
    notice_->setText(text.empty() ? instructions : QString::fromStdString(text).trimmed());
}

// A row holds a name label and a name field in the same rectangle, plus six figure cells. These
// all start hidden, and ShowRow later decides between label and field; only the number is visible
// from the start. Slots count from 0, while the number shown is slot + 1.
void MenuWindow::BuildRow(int slot) {
    const auto s = static_cast<std::size_t>(slot);
    QLabel* number = AddLabel(QString::number(slot + 1), platform::Rect::At(20, NumberTop(slot), 24, 22),
                              FixedFont(19), kWhite);
    number->setAlignment(Qt::AlignCenter);
    SetColours(number, ToQColor(menu::kRowBlue), kWhite);
    number->setProperty("slot", slot);
    number->setCursor(Qt::PointingHandCursor);
    number->installEventFilter(numberFilter_.get());
    numbers_[s] = number;

    const int top = RowTop(slot);
    QLabel* name = AddLabel(QString(), platform::Rect::At(52, top, 137, 22), FixedFont(16), kYellow);
    SetColours(name, kBlack, kYellow);
    name->setTextFormat(Qt::PlainText);  // a name is never markup
    name->hide();
    names_[s] = name;

    auto* field = new NameField(QString::fromUtf8(kNoPlayerName), window_.get());
    window_->PlaceChild(field, platform::Rect::At(52, top, 137, 22));
    field->setFont(FixedFont(16));
    field->setFrame(false);
    field->setMaxLength(menu::kMaxNameLength);
    // The validator is a child of the field and is deleted with it.
    field->setValidator(new NameValidator(field));
    SetColours(field, kBlack, kYellow);
    field->setProperty("slot", slot);
    // With no menu attached the field refuses typing, takes nothing from a paste and ignores
    // Enter. The slot is captured by value because the callbacks outlive this call.
    field->SetRules({
        [this, slot](std::string_view typed) {
            return menu_ != nullptr && menu_->AcceptTypedCharacter(slot, typed);
        },
        [this, slot](std::string_view text) {
            return menu_ != nullptr ? menu_->AcceptPastedText(slot, text) : "";
        },
        [this, slot] {
            if (menu_ != nullptr) menu_->ConfirmName(slot);
        },
    });
    field->hide();
    fields_[s] = field;

    struct Cell {
        int left;
        int width;
    };
    const bool upper = slot < 5;
    // The order is that of MenuRow::figures, since ShowRow fills cell c from figure c. Some cells
    // of the lower rows sit one pixel off those of the upper rows.
    const std::array<Cell, 6> cells = {
        {{196, 31}, {upper ? 235 : 236, 51}, {296, 51}, {356, 32}, {396, 32}, {upper ? 437 : 436, 38}}};
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const bool proportional = upper && (c == 3 || c == 4);  // Big and Reg of the upper rows
        QLabel* cell = AddLabel(QString(), platform::Rect::At(cells[c].left, top, cells[c].width, 24),
                                proportional ? ProportionalFont(19) : FixedFont(19), kWhite);
        cell->setAlignment(c == 5 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
        cell->setContentsMargins(0, 0, 3, 0);  // the figures keep off their cells' right edges
        SetColours(cell, ToQColor(menu::kRowBlue), kWhite);
        cell->hide();
        figures_[s][c] = cell;
    }
}

void MenuWindow::BuildButtons() {
    struct Button {
        const char* caption;
        int left;
        int width;
        QColor colour;
    };
    // The order here fixes each button's index for the callbacks below and for the accessors, not
    // its place on screen. The last entry, at 173, stands second from the left: the first ends at
    // 15 + 152 = 167, and 173 + 82 = 255 leaves the same 6-pixel gap before 261.
    const Button kButtons[] = {{platform::Texts::Mark("ゲーム開始 (SPACE)"), 15, 152, QColor(255, 128, 162)},
                               {platform::Texts::Mark("登録削除 (DEL)"), 261, 122, QColor(255, 128, 0)},
                               {platform::Texts::Mark("終了 (ESC)"), 389, 87, QColor(255, 90, 103)},
                               {platform::Texts::Mark("履歴 (H)"), 173, 82, QColor(120, 96, 200)}};
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto* button = new MenuPanelButton(translations::QtTexts::Tr(kButtons[i].caption), kButtons[i].colour,
                                           window_.get());
        window_->PlaceChild(button, platform::Rect::At(kButtons[i].left, 384, kButtons[i].width, 41));
        buttons_[i] = button;
    }
    buttons_[0]->clicked = [this] {
        if (menu_ != nullptr) menu_->StartVisit();
    };
    buttons_[1]->clicked = [this] {
        if (menu_ != nullptr) menu_->DeleteSlot();
    };
    buttons_[2]->clicked = [this] {
        if (menu_ != nullptr) menu_->Quit();
    };
    buttons_[3]->clicked = [this] {
        if (menu_ != nullptr) menu_->OpenHistory();
    };
}

// Every number is recoloured, so the earlier selection needs no remembering. A value outside the
// slots would leave none highlighted.
void MenuWindow::ShowSelection(int current) {
    for (int slot = 0; slot < kPlayerCount; ++slot) {
        SetColours(numbers_[static_cast<std::size_t>(slot)],
                   ToQColor(slot == current ? menu::kSelectedRed : menu::kRowBlue), kWhite);
    }
}

void MenuWindow::ShowRow(int slot, const menu::MenuRow& row) {
    if (slot < 0 || slot >= kPlayerCount) return;
    const auto s = static_cast<std::size_t>(slot);
    // The finished colour covers the name and the figures only; the number's colour belongs to
    // ShowSelection.
    const QColor cells = ToQColor(row.finished ? menu::kFinishedPink : menu::kRowBlue);
    if (row.registered) {
        SetColours(names_[s], cells, kYellow);
        names_[s]->setText(QString::fromStdString(row.name));
        // The tip is set on each call, so an empty reason also removes one left from before.
        names_[s]->setToolTip(QString::fromStdString(row.finishedReason));
        names_[s]->show();
        for (std::size_t c = 0; c < 6; ++c) {
            SetColours(figures_[s][c], cells, kWhite);
            figures_[s][c]->setText(QString::fromStdString(row.figures[c]));
            figures_[s][c]->setToolTip(QString::fromStdString(row.finishedReason));
            figures_[s][c]->show();
        }
        HideField(slot);
    } else {
        // The labels keep their old texts while hidden; the registered branch rewrites them before
        // showing them again.
        names_[s]->hide();
        for (QLabel* cell : figures_[s]) cell->hide();
        if (row.nameFieldVisible)
            fields_[s]->show();
        else
            HideField(slot);
    }
}

void MenuWindow::HideField(int slot) {
    QLineEdit* field = fields_[static_cast<std::size_t>(slot)];
    // A hidden field must not keep the keyboard (Qt moves the focus on only while the window is active).
    if (window_->focusWidget() == field) window_->setFocus(Qt::OtherFocusReason);
    field->hide();
}

void MenuWindow::SetNameText(int slot, const std::string& text) {
    if (slot < 0 || slot >= kPlayerCount) return;
    // This sets the text directly, without asking the typing and paste rules; the field's maximum
    // length still applies.
    fields_[static_cast<std::size_t>(slot)]->setText(QString::fromStdString(text));
}

std::string MenuWindow::NameText(int slot) const {
    // A slot out of range gives the same empty string as an empty field.
    if (slot < 0 || slot >= kPlayerCount) return {};
    return fields_[static_cast<std::size_t>(slot)]->text().toStdString();
}

void MenuWindow::FocusNameField(int slot) {
    if (slot < 0 || slot >= kPlayerCount) return;
    // The whole text is selected, so that the first character typed replaces the placeholder name.
    QLineEdit* field = fields_[static_cast<std::size_t>(slot)];
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

}  // namespace vellora::windows
