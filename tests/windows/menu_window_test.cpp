// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt menu window on the offscreen platform: layout, selection, name entry, deletion and start, driven by
// real key and mouse events.
#include "windows/menu_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "qt/qt_event_loop.h"
#include "qt/qt_picture.h"
#include "recording_sound_output.h"
#include "scripted_desktop.h"
#include "test_support.h"

namespace vellora::windows {
namespace {

namespace fs = std::filesystem;
using platform::BoxAnswer;

using test::TestApp;

// Types `text` into `target` one character at a time, as a keyboard would (QTest only knows ASCII keys).
void Type(QWidget* target, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

QColor Background(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}

class MenuWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directories(root_ / "data"); }
    void TearDown() override {
        menu_.reset();
        view_.reset();
    }

    void Open(const std::string& ini = "") {
        if (!ini.empty()) std::ofstream(root_ / "data/vellora.ini", std::ios::binary) << ini;
        store_ = std::make_unique<menu::PlayerStore>(
            machine_.players, menu::SlotPictures{},
            menu::StoreLocations{(root_ / "data/vellora.ini").string(), (root_ / "data").string()},
            [](const std::string&, menu::FileFailure) {});
        view_ = std::make_unique<MenuWindow>();
        menu::MenuHooks hooks;
        hooks.startGame = [this] { ++started_; };
        menu_ = std::make_unique<menu::Menu>(
            machine_, *store_, menu::MenuPlatform{loop_, desktop_, view_->window(), sound_, factory_}, *view_,
            menu::MenuPictures{}, hooks, (root_ / "data/wall8.bmp").string());
        view_->Attach(menu_.get());
        menu_->Open();
        view_->window().Show();
        view_->window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_->window()));
        loop_.PumpEvents();
    }

    QWidget* Focus() const { return QApplication::focusWidget(); }
    void Key(Qt::Key key) {
        QWidget* target = Focus() != nullptr ? Focus() : &view_->window();
        QTest::keyClick(target, key);
    }
    void Register(int slot, const QString& name) {
        QTest::mouseClick(view_->numberLabel(slot), Qt::LeftButton);
        QLineEdit* field = view_->nameField(slot);
        ASSERT_EQ(Focus(), field);
        Type(field, name);  // the placeholder is selected: typing replaces it
        QTest::keyClick(field, Qt::Key_Return);
    }

    QApplication& app_ = TestApp();  // before anything of Qt
    test::TempDir tmp_{"vellora-menuwin"};
    const fs::path root_ = tmp_.path();
    Machine machine_;
    qt::QtEventLoop loop_;
    test::ScriptedDesktop desktop_;
    RecordingSoundOutput sound_;
    qt::QtPictureFactory factory_;
    std::unique_ptr<menu::PlayerStore> store_;
    std::unique_ptr<MenuWindow> view_;
    std::unique_ptr<menu::Menu> menu_;
    int started_ = 0;
};

TEST_F(MenuWindowTest, LayoutTextsAndStartingState) {
    Open("[M2]\r\nSet=1\r\nName=P2\r\nCoin=2\r\n");
    qt::QtWindow& w = view_->window();
    EXPECT_EQ(w.size(), QSize(492, 433));
    EXPECT_EQ(w.windowTitle().toStdString(), "メニュー (ぱちすろ\"ヴェローラ\" Version 2.2)");
    // Every button's caption fits inside its frame, and the figures keep off their cells' right edges.
    for (QLabel* button :
         {static_cast<QLabel*>(view_->startButton()), static_cast<QLabel*>(view_->historyButton()),
          static_cast<QLabel*>(view_->deleteButton()), static_cast<QLabel*>(view_->quitButton())}) {
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 4, button->contentsRect().width())
            << button->text().toStdString();
    }
    EXPECT_GE(view_->figureLabel(1, menu::RowFigure::Coin)->contentsMargins().right(), 2);
    EXPECT_EQ(view_->numberLabel(9)->text(), "10");
    EXPECT_EQ(view_->numberLabel(9)->geometry(), QRect(20, 236 + 28 * 4, 24, 22));
    EXPECT_EQ(view_->figureLabel(9, menu::RowFigure::Coin)->geometry(), QRect(236, 237 + 28 * 4, 51, 24));
    EXPECT_EQ(view_->numberLabel(0)->font().family(), "IPAGothic");
    EXPECT_EQ(view_->startButton()->text().toStdString(), "ゲーム開始 (SPACE)");
    EXPECT_EQ(view_->quitButton()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(view_->numberLabel(3)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Background(view_->numberLabel(0)), QColor(255, 0, 0));
    EXPECT_EQ(Background(view_->numberLabel(1)), QColor(0, 96, 184));
    EXPECT_TRUE(view_->nameField(0)->isVisible());
    EXPECT_EQ(view_->nameField(0)->text(), "Non Player");
    EXPECT_EQ(Focus(), view_->nameField(0));
    // A finished player's row in pink with its figures; no wallpaper: silver.
    EXPECT_TRUE(view_->nameLabel(1)->isVisible());
    EXPECT_EQ(Background(view_->figureLabel(1, menu::RowFigure::Coin)), QColor(255, 90, 124));
    EXPECT_EQ(view_->figureLabel(1, menu::RowFigure::Coin)->text(), "2");
    EXPECT_EQ(view_->figureLabel(1, menu::RowFigure::Setting)->text(), "4");
    EXPECT_FALSE(view_->figureLabel(2, menu::RowFigure::Round)->isVisible());
    EXPECT_EQ(w.grab().toImage().pixel(300, 70), qRgb(192, 192, 192));
}

TEST_F(MenuWindowTest, ArrowKeysWrapAndNamesAreEnteredWithEnter) {
    Open();
    Key(Qt::Key_Up);
    EXPECT_EQ(machine_.state.currentPlayer, 9);
    EXPECT_EQ(Background(view_->numberLabel(9)), QColor(255, 0, 0));
    EXPECT_EQ(Focus(), view_->nameField(9));
    Key(Qt::Key_Down);
    EXPECT_EQ(machine_.state.currentPlayer, 0);

    QLineEdit* field = view_->nameField(0);
    // é has no Shift-JIS form: not taken; 〜 goes in as the ～ the settings file gives back for it.
    Type(field, QString::fromUtf8("髙é橋〜"));
    EXPECT_EQ(field->text().toStdString(), "髙橋～");
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(machine_.players[0].registered);
    EXPECT_EQ(machine_.players[0].name, "髙橋");
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(view_->nameLabel(0)->text().toStdString(), "髙橋");
    EXPECT_EQ(view_->figureLabel(0, menu::RowFigure::Coin)->text(), "1000");
    EXPECT_EQ(view_->figureLabel(0, menu::RowFigure::Setting)->text(), "-");

    // Pasting a line break or a character without a Shift-JIS form is refused as well.
    Key(Qt::Key_Down);
    view_->nameField(1)->setText("ok");
    view_->nameField(1)->insert("a\nb");
    view_->nameField(1)->insert(QString::fromUtf8("😀"));
    EXPECT_EQ(view_->nameField(1)->text(), "ok");
}

// Leaving an unregistered slot hides its name field and hands the keyboard to the window while the key is
// still on its way: the move must happen once, not again when the key reaches the window.
TEST_F(MenuWindowTest, ArrowKeyFromANameFieldMovesOneSlot) {
    Open("[M2]\r\nSet=1\r\nName=P2\r\n[M4]\r\nSet=1\r\nName=P4\r\n");
    ASSERT_EQ(Focus(), view_->nameField(0));
    sound_.calls.clear();
    Key(Qt::Key_Down);
    EXPECT_EQ(machine_.state.currentPlayer, 1);
    EXPECT_EQ(sound_.Plays(platform::SoundSlot::Selection), 1) << "one selection sound";
    QTest::mouseClick(view_->numberLabel(2), Qt::LeftButton);
    ASSERT_EQ(Focus(), view_->nameField(2));
    Key(Qt::Key_Up);
    EXPECT_EQ(machine_.state.currentPlayer, 1);
}

TEST_F(MenuWindowTest, NamesShowAsPlainTextAndPastingStartsAFreshPlayer) {
    Open("[M1]\r\nSet=1\r\nName=<b>Bo</b>b\r\n[M2]\r\nCoin=5\r\n");
    EXPECT_EQ(view_->nameLabel(0)->textFormat(), Qt::PlainText);
    EXPECT_EQ(view_->nameLabel(0)->text(), QString("<b>Bo</b>b"));

    // Slot 2 holds leftovers of an unregistered player; a pasted name resets it like a typed one.
    QTest::mouseClick(view_->numberLabel(1), Qt::LeftButton);
    ASSERT_EQ(Focus(), view_->nameField(1));
    QApplication::clipboard()->setText("Bob");
    QTest::keyClick(view_->nameField(1), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view_->nameField(1)->text(), QString("Bob"));
    QTest::keyClick(view_->nameField(1), Qt::Key_Return);
    EXPECT_TRUE(machine_.players[1].registered);
    EXPECT_EQ(machine_.players[1].coins, 1000);
    EXPECT_EQ(machine_.players[1].setting, std::nullopt);

    // What a name cannot hold is left out of a paste.
    QTest::mouseClick(view_->numberLabel(2), Qt::LeftButton);
    QApplication::clipboard()->setText("a\tb");
    QTest::keyClick(view_->nameField(2), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view_->nameField(2)->text(), QString("ab"));
}

// Every way of putting text into a name field at once follows the typing rules, and taking any text resets
// the free slot as the first typed character does. (The X11 selection's middle-button paste needs a real X
// server: name_field_x11_test.)
TEST_F(MenuWindowTest, EveryWayOfPuttingTextInFollowsTheTypingRules) {
    Open();
    QLineEdit* field = view_->nameField(0);
    using Put = std::function<void(const QString&)>;
    const std::pair<const char*, Put> ways[] = {
        {"Ctrl+V",
         [&](const QString& t) {
             QApplication::clipboard()->setText(t);
             QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert",
         [&](const QString& t) {
             QApplication::clipboard()->setText(t);
             QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"context menu",
         [&](const QString& t) {
             QApplication::clipboard()->setText(t);
             QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(field, &open);
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr);
             QAction* paste = nullptr;
             for (QAction* a : menu->actions())
                 if (a->text().startsWith(QLineEdit::tr("&Paste"))) paste = a;
             ASSERT_NE(paste, nullptr);
             paste->trigger();
             menu->close();
         }},
        {"drop",
         [&](const QString& t) {
             QMimeData mime;
             mime.setText(t);
             QDropEvent drop(QPointF(field->width() - 2, 5), Qt::CopyAction, &mime, Qt::LeftButton,
                             Qt::NoModifier);
             // Straight to the field: the application delivers drops only to the target of a running drag.
             static_cast<QObject*>(field)->event(&drop);
         }},
        {"input method",
         [&](const QString& t) {
             QInputMethodEvent commit;
             commit.setCommitString(t);
             QApplication::sendEvent(field, &commit);
         }},
    };
    struct Case {
        const char* before;
        const char* put;
        const char* after;
    };
    const Case cases[] = {
        {"", "Ann\nBob", "Ann"},                          // the first line
        {"", "a\tb\u00e9\U0001F600c", "abc"},             // no tabs, nothing without a Shift-JIS form
        {"X", "\r\nBob", "X"},                            // nothing taken
        {"ABCDEFGHIJKLMNO", "xyz", "ABCDEFGHIJKLMNOxy"},  // cut at 17 as typing would
    };
    for (const auto& [way, put] : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way) + ": " + c.put);
            field->setText(QString::fromUtf8(c.before));
            field->end(false);
            machine_.players[0].coins = 5;
            put(QString::fromUtf8(c.put));
            EXPECT_EQ(field->text().toStdString(), c.after);
            EXPECT_EQ(machine_.players[0].coins, std::string(c.before) == c.after ? 5 : 1000);
        }
    }
}

TEST_F(MenuWindowTest, TheContextMenuOffersCutCopyPasteAndSelectAll) {
    Open();
    QLineEdit* field = view_->nameField(0);  // "Non Player", all of it selected
    QApplication::clipboard()->setText("Bob");
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            items << a->text().section(QLatin1Char('\t'), 0, 0) + (a->isEnabled() ? "" : "-");
    EXPECT_EQ(items, QStringList({"Cu&t", "&Copy", "&Paste", "Select All-"}));
    menu->actions()[0]->trigger();  // cut
    menu->close();
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QString("Non Player"));
}

TEST_F(MenuWindowTest, DeletionAnsweredNoThenYes) {
    Open("[M1]\r\nSet=1\r\nName=P1\r\n");
    ASSERT_TRUE(view_->nameLabel(0)->isVisible());
    desktop_.answers = {BoxAnswer::No};
    Key(Qt::Key_Delete);
    EXPECT_EQ(desktop_.asked, std::vector<std::string>{"登録を削除しますか？"});
    EXPECT_TRUE(machine_.players[0].registered);
    EXPECT_TRUE(view_->nameLabel(0)->isVisible());

    desktop_.answers = {BoxAnswer::Yes};
    QTest::mouseClick(view_->deleteButton(), Qt::LeftButton);
    EXPECT_FALSE(machine_.players[0].registered);
    EXPECT_FALSE(view_->nameLabel(0)->isVisible());
    EXPECT_FALSE(view_->figureLabel(0, menu::RowFigure::Round)->isVisible());
    EXPECT_TRUE(view_->nameField(0)->isVisible());
    EXPECT_EQ(view_->nameField(0)->text(), "Non Player");
    EXPECT_EQ(Focus(), view_->nameField(0));
}

// The keyboard repeats a held key: Esc and Delete ask once per press.
TEST_F(MenuWindowTest, AHeldEscOrDeleteAsksOnce) {
    Open("[M1]\r\nSet=1\r\nName=P1\r\n");
    auto send = [this](Qt::Key key, bool repeat) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(Focus() != nullptr ? Focus() : &view_->window(), &press);
    };
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Escape}) {
        desktop_.asked.clear();
        send(key, false);
        for (int i = 0; i < 3; ++i) send(key, true);
        EXPECT_EQ(desktop_.asked.size(), 1u) << key;
    }
    EXPECT_TRUE(machine_.players[0].registered);
}

TEST_F(MenuWindowTest, TwoQuickSpacesStartOneGameAndFinishedRowsNone) {
    Open("[M1]\r\nSet=1\r\nName=P1\r\n[M2]\r\nSet=1\r\nName=P2\r\nRound=999\r\n");
    QTest::mouseClick(view_->numberLabel(1), Qt::LeftButton);
    Key(Qt::Key_Space);
    EXPECT_EQ(started_, 0);  // finished
    EXPECT_TRUE(view_->window().isVisible());

    QTest::mouseClick(view_->numberLabel(0), Qt::LeftButton);
    QWidget& w = view_->window();
    QApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    QApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    QElapsedTimer clock;
    clock.start();
    loop_.PumpEvents();
    EXPECT_EQ(started_, 1);
    EXPECT_TRUE(menu_->StartPending());
    EXPECT_FALSE(w.isVisible());
    EXPECT_GE(clock.elapsed(), 750);
    QTest::mouseClick(view_->startButton(), Qt::LeftButton);
    EXPECT_EQ(started_, 1);
}

}  // namespace
}  // namespace vellora::windows
