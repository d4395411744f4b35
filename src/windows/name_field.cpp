// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/name_field.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace vellora::windows {

namespace {

// A menu caption with its key, as the toolkit's own edit menus show it.
QString WithKey(const QString& caption, QKeySequence::StandardKey key) {
    const QString keys = QKeySequence(key).toString(QKeySequence::NativeText);
    return keys.isEmpty() ? caption : caption + QLatin1Char('\t') + keys;
}

}  // namespace

NameField::NameField(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

QString NameField::Taken(const QString& text) const {
    if (!rules_.paste || text.isEmpty()) return {};
    return QString::fromStdString(rules_.paste(text.toStdString()));
}

void NameField::PasteText(const QString& text) {
    const QString taken = Taken(text);
    if (!taken.isEmpty()) insert(taken);  // replaces the selection; the field's length cuts the rest
}

QMenu* NameField::CreateEditMenu() {
    // The captions are the toolkit's own, so its translation applies to them.
    auto* menu = new QMenu(this);
    const bool selected = hasSelectedText();
    QAction* cut = menu->addAction(WithKey(QLineEdit::tr("Cu&t"), QKeySequence::Cut), this, &QLineEdit::cut);
    cut->setEnabled(selected);
    QAction* copy =
        menu->addAction(WithKey(QLineEdit::tr("&Copy"), QKeySequence::Copy), this, &QLineEdit::copy);
    copy->setEnabled(selected);
    QAction* paste = menu->addAction(WithKey(QLineEdit::tr("&Paste"), QKeySequence::Paste), this,
                                     [this] { PasteText(QGuiApplication::clipboard()->text()); });
    paste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    menu->addSeparator();
    QAction* all = menu->addAction(WithKey(QLineEdit::tr("Select All"), QKeySequence::SelectAll), this,
                                   &QLineEdit::selectAll);
    all->setEnabled(!text().isEmpty() && selectedText() != text());
    return menu;
}

void NameField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (rules_.enter) rules_.enter();
        return;  // swallowed: no beep
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteText(QGuiApplication::clipboard()->text());
        return;
    }
    const QString text = event->text();
    const bool typed = event->key() == Qt::Key_Backspace ||
                       (!text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7F);
    if (event->key() != Qt::Key_Escape && typed) {
        const std::string character = event->key() == Qt::Key_Backspace ? "\b" : text.toStdString();
        if (!rules_.type || !rules_.type(character)) {
            // A character the name keeps in another form goes in as that form; others leave the field as it
            // is.
            if (event->key() != Qt::Key_Backspace) PasteText(text);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void NameField::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    const QString taken = Taken(commit);
    if (taken == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cleaned(event->preeditString(), event->attributes());
    cleaned.setCommitString(taken, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&cleaned);
}

void NameField::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the X11 selection where the press put the cursor.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        PasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NameField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateEditMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void NameField::dropEvent(QDropEvent* event) {
    // Text dragged within the field is the field's own already; the toolkit moves it.
    if (event->source() == this || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // The toolkit drops what the rules take, so that it places the cursor and selects the text as usual.
    QMimeData taken;
    taken.setText(Taken(event->mimeData()->text()));
    QDropEvent cleaned(event->position(), event->possibleActions(), &taken, event->buttons(),
                       event->modifiers());
    cleaned.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&cleaned);
    event->setDropAction(cleaned.dropAction());
    event->setAccepted(cleaned.isAccepted());
}

}  // namespace vellora::windows
