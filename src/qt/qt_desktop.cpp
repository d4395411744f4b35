// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/qt_desktop.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <QUrl>

#include "platform/texts.h"
#include "qt/qt_keys.h"
#include "qt/qt_window.h"

namespace vellora::qt {

namespace {

// Carries out desktop requests through Qt, translating between the platform's types and Qt's on
// the way in and out. A message box first flushes waiting input, then runs modally with the idle
// handler held off and key repeats filtered, and its button is mapped back to a BoxAnswer. Cursor
// calls go through the full-screen window's canvas mapping when there is one and use plain screen
// coordinates otherwise.
QMessageBox::Icon ToQtIcon(platform::BoxIcon icon) {
    switch (icon) {
        case platform::BoxIcon::Question:
            return QMessageBox::Question;
        case platform::BoxIcon::Exclamation:
            return QMessageBox::Warning;
        case platform::BoxIcon::Error:
            return QMessageBox::Critical;
        case platform::BoxIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Eats user input while installed.
class InputEater final : public QObject {
  protected:
    // Returning true stops an event before its target sees it; paints, timers and other events
    // pass through.
    bool eventFilter(QObject*, QEvent* event) override { return event->isInputEvent(); }
};

// Eats the keyboard's repeats of a held key while installed, so that the key that opened a box does not
// answer it too.
class RepeatEater final : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Must come first: the cast below is valid only for key events.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        const bool repeat = IsKeyRepeat(key);
        NoteKeyRelease(key);
        return repeat;
    }
};

}  // namespace

// The static pointer is set only after a successful load, so later calls return at once while a
// failed attempt can be repeated. The application owns the installed translator as its parent.
bool InstallJapaneseQtTranslation() {
    static QTranslator* translator = nullptr;
    if (translator != nullptr) return true;
    auto* candidate = new QTranslator(qApp);
    if (!candidate->load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete candidate;
        return false;
    }
    QCoreApplication::installTranslator(candidate);
    translator = candidate;
    return true;
}

// A filter on the application object sees the events of every receiver, so one pass drops waiting
// input whichever window it was meant for. The hold keeps the idle handler from running during
// that pass.
void QtDesktop::DiscardPendingInput() {
    QtEventLoop::IdleHold hold(loop_);
    InputEater eater;
    qApp->installEventFilter(&eater);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(&eater);
}

platform::BoxAnswer QtDesktop::ShowMessageBox(const std::string& text, const std::string& caption,
                                              platform::BoxIcon icon, platform::BoxButtons buttons) {
    DiscardPendingInput();
    const bool yesNo = buttons == platform::BoxButtons::YesNo;
    QMessageBox box(ToQtIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    // Above a full-screen window that stays on top, like a box of the whole system.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Taken anew because DiscardPendingInput released its own hold on return. Timers and other
    // events still run inside exec.
    QtEventLoop::IdleHold hold(loop_);
    RepeatEater repeats;
    qApp->installEventFilter(&repeats);
    const int answer = box.exec();
    qApp->removeEventFilter(&repeats);
    switch (answer) {
        case QMessageBox::Ok:
            return platform::BoxAnswer::Ok;
        case QMessageBox::Yes:
            return platform::BoxAnswer::Yes;
        case QMessageBox::No:
            return platform::BoxAnswer::No;
        // Reached when no listed button gave the result. Escape normally answers Ok or No instead,
        // as Qt uses a lone button or the single No as its escape button.
        default:
            return platform::BoxAnswer::Closed;
    }
}

platform::WindowSystemAbilities QtDesktop::Abilities() const {
    return CurrentWindowSystem();
}

void QtDesktop::SetCursorPos(int x, int y) {
    if (!CurrentWindowSystem().movePointer) return;  // Qt would only warn that it cannot
    if (QtWindow* window = QtWindow::FullScreenWindow()) {
        // The half aims at the middle of the canvas pixel, so rounding stays inside it when the
        // picture is enlarged. At a scale of 2 with no offset, (10, 20) becomes (21, 41) rather
        // than the pixel's corner (20, 40).
        const QPointF local = window->CanvasToWidget().map(QPointF(x + 0.5, y + 0.5));
        QCursor::setPos(window->mapToGlobal(local.toPoint()));
        return;
    }
    QCursor::setPos(x, y);
}

// Reverses SetCursorPos: in full screen the global position is made local to the window and then
// turned into a canvas point.
platform::Point QtDesktop::CursorPos() const {
    const QPoint global = QCursor::pos();
    if (QtWindow* window = QtWindow::FullScreenWindow())
        return window->ToCanvas(QPointF(window->mapFromGlobal(global)));
    return {global.x(), global.y()};
}

// The title in the program's language. The machine builds its play title, "ヴェローラ (N枚) BIG", without
// knowing the language; it is translated here, where it is shown.
static std::string TranslatedTitle(const std::string& title) {
    static const std::string kHead = "ヴェローラ (";
    static const std::string kUnit = "枚)";
    const std::size_t unit = title.find(kUnit);
    // The head must stand at the very start. It contains no 枚, so a match for the unit lies after
    // it and the length below cannot go negative.
    if (title.rfind(kHead, 0) == 0 && unit != std::string::npos) {
        // "ヴェローラ (3枚) BIG" splits into "3" and " BIG"; without a suffix the second part is empty.
        // Offsets count bytes, but the cuts fall at the ends of whole matched strings, so no
        // character is split.
        return vellora::platform::Texts::Tr(
            "ヴェローラ (%1枚)%2",
            {title.substr(kHead.size(), unit - kHead.size()), title.substr(unit + kUnit.size())});
    }
    // Other titles are looked up whole.
    return platform::Texts::Tr(title.c_str());
}

void QtDesktop::SetApplicationTitle(const std::string& title) {
    QtWindow::SetApplicationTitle(QString::fromStdString(TranslatedTitle(title)));
}

// A relative path is resolved against the current directory first, because a file URL needs an
// absolute one.
bool QtDesktop::OpenWithDesktop(const std::string& path) {
    return QDesktopServices::openUrl(
        QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath()));
}

}  // namespace vellora::qt
