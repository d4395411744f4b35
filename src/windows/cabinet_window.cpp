// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/cabinet_window.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <utility>

#include "cabinet/cabinet.h"
#include "machine/cabinet_layout.h"
#include "translations/translations.h"
#include "windows/data_counter_panel.h"

namespace vellora::windows {

namespace {

// Builds the cabinet's window with its two scroll bars, popup menu and notice label, and passes
// bar moves and menu commands to the attached Cabinet. The constructor creates the controls;
// Attach then supplies the cabinet and the hooks, and before that, or after Detach, bar moves and
// menu commands reach nothing. The setters work the other way, putting positions, check marks and
// enabled states into the controls. The data counter panel is optional and is wired separately
// through SetDataCounter.
struct BarDesign {
    ScrollBarId id;
    platform::Rect rect;
    int minimum, maximum, initial, largeChange;
};

// Where a notice shows: across the reels, in cabinet coordinates (shifted with the cabinet in full screen).
constexpr platform::Rect kNoticeRect = platform::Rect::At(20, 150, 445, 70);

constexpr BarDesign kSpeedBar{ScrollBarId::Speed, kSpeedBarRect, 0, 99, 5, 10};
constexpr BarDesign kDotBar{ScrollBarId::Dot, kDotBarRect, 1, 10, 6, 1};

// `caption` is a source text, translated when the menu is built; `checked` is the mark the entry
// starts with.
struct MenuEntry {
    MenuItem item;
    const char* caption;
    bool checkable;
    bool checked;
};

// BuildPopupMenu stores an action for each row here, and the menu setters and SetDataCounter then
// use it without a null check, so an item passed to them needs a row.
constexpr MenuEntry kCommands[] = {
    {MenuItem::AutoPlay, platform::Texts::Mark("自動実行 (A)"), true, false},
    {MenuItem::Assist, platform::Texts::Mark("マウスの順押し補助 (S)"), true, true},
    {MenuItem::Sound, platform::Texts::Mark("サウンドを鳴らす (D)"), true, true},
    {MenuItem::FullScreen, platform::Texts::Mark("全画面表示 (F)"), true, false},
    {MenuItem::StayOnTop, platform::Texts::Mark("常に手前表示 (G)"), true, false},
    {MenuItem::Minimize, platform::Texts::Mark("最小化 (H)"), false, false},
    {MenuItem::Help, platform::Texts::Mark("ゲーム解説を見る (F1)"), false, false},
    {MenuItem::DataCounter, platform::Texts::Mark("データカウンター (C)"), true, false},
    {MenuItem::EndVisit, platform::Texts::Mark("ゲーム終了 (ESC)"), false, false},
};

constexpr const char* kLegend[] = {
    platform::Texts::Mark("***** キーの説明 *****"), platform::Texts::Mark("回転スタート (SPACE)"),
    platform::Texts::Mark("左ストップ (B)"),         platform::Texts::Mark("中ストップ (N)"),
    platform::Texts::Mark("右ストップ (M)"),         platform::Texts::Mark("ウィンドウ開閉 (V)"),
    platform::Texts::Mark("ゲーム終了 (ESC)"),
};

// Flat bars in the cabinet's colours, so they sit in the panel drawn for them.
constexpr char kBarStyle[] =
    "QScrollBar:horizontal { background: #1c1418; border: 1px solid #6a5a40; height: 19px; margin: 0 17px; }"
    "QScrollBar::handle:horizontal { background: #d8c8a0; min-width: 14px; border: 1px solid #fff4d0; }"
    "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { background: #3a2c24; width: 16px;"
    " border: 1px solid #6a5a40; subcontrol-origin: margin; }"
    "QScrollBar::add-line:horizontal { subcontrol-position: right; }"
    "QScrollBar::sub-line:horizontal { subcontrol-position: left; }"
    "QScrollBar::left-arrow:horizontal, QScrollBar::right-arrow:horizontal { width: 6px; height: 6px;"
    " background: #d8c8a0; }"
    "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }";

}  // namespace

// The window title, menu captions and legend are translated once, during construction, so the
// program's language has to be chosen before this runs.
CabinetWindow::CabinetWindow(std::string programFolder, qt::QtEventLoop& loop)
    : programFolder_(std::move(programFolder)),
      loop_(loop),
      window_(kCabinetWidth, kCabinetHeight, /*frameless=*/true) {
    window_.setWindowTitle(translations::QtTexts::Tr(kCabinetCaption));
    QPalette palette = window_.palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));  // silver
    window_.setPalette(palette);
    // The cabinet sees every key, also one meant for a control on it.
    window_.SetKeyPreview(qt::KeyPreview::Taken);
    // The cursor's shape follows the pointer over the cabinet's controls, with or without a button held.
    window_.setMouseTracking(true);
    BuildScrollBars();
    BuildPopupMenu();
    BuildNotice();
}

CabinetWindow::~CabinetWindow() {
    Detach();
}

void CabinetWindow::BuildScrollBars() {
    auto make = [this](const BarDesign& d) {
        auto* bar = new QScrollBar(Qt::Horizontal, &window_);
        bar->setRange(d.minimum, d.maximum);
        bar->setPageStep(d.largeChange);
        bar->setSingleStep(1);
        // Set before the signal is connected, so the initial value is not reported as a move.
        bar->setValue(d.initial);
        bar->setFocusPolicy(Qt::NoFocus);  // no tab stop: keys stay with the cabinet
        bar->setCursor(Qt::PointingHandCursor);
        bar->setStyleSheet(QString::fromLatin1(kBarStyle));
        QObject::connect(bar, &QScrollBar::valueChanged, bar, [this, id = d.id](int value) {
            // QScrollBar emits valueChanged for changes made by code too; settingBars_ marks
            // those, so that they are not sent back to the cabinet.
            if (settingBars_ || cabinet_ == nullptr) return;
            if (id == ScrollBarId::Speed) {
                cabinet_->SetSpeed(value);
            } else {
                cabinet_->SetDot(value);
            }
        });
        return bar;
    };
    speedBar_ = make(kSpeedBar);
    dotBar_ = make(kDotBar);
    PlaceScrollBars();
}

// Works from the design rectangles plus the summed offset, not from where the bars are now, so a
// shift by (100, 50) followed by (-100, -50) brings them back exactly.
void CabinetWindow::PlaceScrollBars() {
    auto shifted = [this](platform::Rect r) {
        return platform::Rect{r.left + barOffset_.x, r.top + barOffset_.y, r.right + barOffset_.x,
                              r.bottom + barOffset_.y};
    };
    window_.PlaceChild(speedBar_, shifted(kSpeedBar.rect));
    window_.PlaceChild(dotBar_, shifted(kDotBar.rect));
}

void CabinetWindow::BuildPopupMenu() {
    const platform::WindowSystemAbilities abilities = qt::CurrentWindowSystem();
    for (const MenuEntry& e : kCommands) {
        QString caption = translations::QtTexts::Tr(e.caption);
        // A command the window system cannot carry out stays in the menu, greyed, saying why.
        const bool unavailable = e.item == MenuItem::StayOnTop && !abilities.stayOnTop;
        if (unavailable) caption += translations::QtTexts::Tr("（この環境では使えません）");
        QAction* action = popup_.addAction(caption);
        action->setEnabled(!unavailable);
        action->setCheckable(e.checkable);
        action->setChecked(e.checked);
        Action(e.item) = action;
        QObject::connect(action, &QAction::triggered, &popup_, [this, item = e.item] {
            // The command sets the check mark itself; undo the toolkit's own toggle first.
            QAction* a = Action(item);
            // Qt toggles a checkable action before it emits triggered: a mark that was on arrives
            // here as off and is turned on again, so the command starts from the state the player
            // saw.
            if (a->isCheckable()) a->setChecked(!a->isChecked());
            if (cabinet_ != nullptr) cabinet_->RunMenuCommand(item);
        });
    }
    popup_.addSeparator();
    // The legend rows have no handler; choosing one just closes the menu.
    for (const char* text : kLegend) popup_.addAction(translations::QtTexts::Tr(text));
}

// The cabinet is held by plain pointer and the bars, menu and paint handler call through it, so
// Detach has to run before the cabinet is destroyed.
void CabinetWindow::Attach(Cabinet& cabinet, CabinetWindowHooks hooks) {
    cabinet_ = &cabinet;
    hooks_ = std::move(hooks);
    // The cabinet takes the window's input itself; the window asks for paints and may refuse to close.
    qt::QtWindowHandlers h;
    h.paint = [this] {
        if (cabinet_ != nullptr) cabinet_->RepaintAll();
    };
    // Reads the flag at each close request, so a later change of closeAllowed_ takes effect
    // without setting the handlers again.
    h.close = [this] { return closeAllowed_; };
    window_.SetHandlers(std::move(h));
}

// Drops the handlers, which capture this window, but keeps hooks_: the menu-window calls still
// reach their hooks after a detach.
void CabinetWindow::Detach() {
    cabinet_ = nullptr;
    window_.SetHandlers({});
}

void CabinetWindow::BuildNotice() {
    notice_ = new QLabel(&window_);
    // Clicks pass through the notice to whatever lies beneath it, so it never blocks play while it
    // shows.
    notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice_->setFocusPolicy(Qt::NoFocus);
    notice_->setWordWrap(true);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setStyleSheet(QStringLiteral(
        "QLabel { background: rgba(0, 0, 0, 200); color: #fff4d0; border: 1px solid #d8c8a0; padding: 6px; }"));
    notice_->hide();
    noticeTimer_.setSingleShot(true);
    noticeTimer_.setInterval(4000);
    QObject::connect(&noticeTimer_, &QTimer::timeout, notice_, [this] { notice_->hide(); });
}

// `text` is a source text and is looked up here, so callers pass it untranslated.
void CabinetWindow::ShowNotice(const std::string& text) {
    notice_->setText(translations::QtTexts::Tr(text.c_str()));
    // Across the cabinet above the reels, in whichever mode: placed on the canvas, it scales with it.
    window_.PlaceChild(notice_, kNoticeRect);
    notice_->show();
    // Child widgets stack in order, and raising the label keeps it above any sibling it overlaps.
    notice_->raise();
    // Starting a running timer restarts it: a second notice 3 seconds after the first stays its
    // own full 4 seconds.
    noticeTimer_.start();
}

QString CabinetWindow::Notice() const {
    // isVisibleTo ignores whether the window itself is showing, so a notice put up while the
    // window is hidden still counts.
    return notice_->isVisibleTo(&window_) ? notice_->text() : QString();
}

// The old panel's callback is cleared first, since it captures this window and would go on setting
// the check mark. Null leaves no panel attached. A new panel's current state is copied at once, as
// openChanged reports later changes.
void CabinetWindow::SetDataCounter(DataCounterPanel* counter) {
    if (counter_ != nullptr) counter_->openChanged = nullptr;
    counter_ = counter;
    if (counter_ == nullptr) return;
    Action(MenuItem::DataCounter)->setChecked(counter_->IsOpen());
    counter_->openChanged = [this](bool open) { Action(MenuItem::DataCounter)->setChecked(open); };
    counter_->SetCabinetFullScreen(window_.FullScreen());
}

void CabinetWindow::ToggleDataCounter() {
    // The check mark is not touched here; it is left to the openChanged callback.
    if (counter_ != nullptr) counter_->Toggle();
}

void CabinetWindow::ScreenModeChanged(bool fullScreen) {
    if (counter_ != nullptr) counter_->SetCabinetFullScreen(fullScreen);
}

void CabinetWindow::OpenPopupMenu() {
    if (cabinet_ == nullptr) return;
    // Like any modal menu it holds the frame loop off while it is open; the lamp timers keep running.
    qt::QtEventLoop::IdleHold hold(loop_);
    // exec returns when the menu closes, and `hold` lasts until the end of this scope.
    popup_.exec(QCursor::pos());
}

void CabinetWindow::SetScrollBarPosition(ScrollBarId bar, int position) {
    // setValue emits its signal before it returns, so raising the flag around this one call is
    // enough. The bar clamps the value to its range: 12 on the dot bar becomes 10.
    settingBars_ = true;
    scrollBar(bar).setValue(position);
    settingBars_ = false;
}

void CabinetWindow::MoveScrollBars(int dx, int dy) {
    // The shift is relative to the present place, not absolute, so undoing a move takes the
    // opposite amounts.
    barOffset_.x += dx;
    barOffset_.y += dy;
    PlaceScrollBars();
}

void CabinetWindow::SetScrollBarsEnabled(bool enabled) {
    speedBar_->setEnabled(enabled);
    dotBar_->setEnabled(enabled);
}

void CabinetWindow::SetMenuChecked(MenuItem item, bool checked) {
    Action(item)->setChecked(checked);
}

void CabinetWindow::SetMenuEnabled(MenuItem item, bool enabled) {
    Action(item)->setEnabled(enabled);
}

void CabinetWindow::MinimizeApplication() {
    window_.Minimize();
}

void CabinetWindow::ShowMenuWindow() {
    // An unset hook is skipped, which also covers calls made before Attach.
    if (hooks_.showMenu) hooks_.showMenu();
}

void CabinetWindow::HideMenuWindow() {
    if (hooks_.hideMenu) hooks_.hideMenu();
}

void CabinetWindow::ReturnToMenu() {
    if (hooks_.returnToMenu) hooks_.returnToMenu();
}

platform::Point CabinetWindow::ScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen to ask, the full-screen mode's own size stands in, so the caller gets a
    // usable size.
    if (screen == nullptr) return {kFullScreenWidth, kFullScreenHeight};
    const QSize size = screen->size();
    return {size.width(), size.height()};
}

}  // namespace vellora::windows
