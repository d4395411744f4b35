// The data counter window on the offscreen platform, fed by a real cabinet playing on the virtual
// platform: it updates after every evaluation, shows the same estimate as `vellora-sim guess`, hides in
// full screen, keeps an ended visit until the next starts, and keeps its open state and position in the
// preferences it is given.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <sstream>

#include "machine/cabinet_layout.h"
#include "platform/input.h"
#include "sim/guess_command.h"
#include "sim/headless_visit.h"
#include "test_support.h"
#include "windows/cabinet_window.h"
#include "windows/data_counter_window.h"

namespace vellora::windows {
namespace {

bool HasLine(const DataCounterWindow& w, const QString& line) {
    const std::vector<QString> lines = w.Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct CounterFixture : ::testing::Test {
    CounterFixture() {
        cabinet.setFixedSize(kCabinetWidth, kCabinetHeight);
        cabinet.move(100, 50);
    }
    QApplication& app = test::TestApp();
    test::TempDir dir{"vellora-counter"};
    QSettings prefs{QString::fromStdString((dir.path() / "prefs.conf").string()), QSettings::IniFormat};
    QWidget cabinet;  // stands in for the cabinet window beside which the counter opens
};

// Plays auto play until the counter has seen `games` normal games.
void PlayUntil(sim::HeadlessVisit& visit, const DataCounterWindow& w, std::int64_t games) {
    for (long turns = 0; w.counter().normalGames() < games; ++turns) {
        ASSERT_TRUE(visit.Turn());
        ASSERT_FALSE(visit.Ended());
        ASSERT_LT(turns, 50000000L);
    }
}

TEST_F(CounterFixture, UpdatesAfterEveryEvaluationAndAgreesWithGuess) {
    sim::VisitOptions options;
    options.seed = 11;
    options.setting = 5;
    options.coin = 50000;
    sim::HeadlessVisit visit(options);
    DataCounterWindow w(prefs, cabinet);
    visit.cabinet().SetPlayObserver(&w);
    w.VisitStarted();  // the visit was started before the counter was attached
    w.SetOpen(true);
    ASSERT_TRUE(w.isVisible());
    EXPECT_FALSE(w.geometry().intersects(cabinet.frameGeometry())) << "the counter covers the cabinet";
    EXPECT_TRUE(HasLine(w, QStringLiteral("総ゲーム数 0 終了時計数")));
    EXPECT_TRUE(HasLine(w, QStringLiteral("データカウンター 遊技中")));
    const QImage before = w.grab().toImage();

    visit.PressKey(platform::key::Letter('A'));
    PlayUntil(visit, w, 1);
    EXPECT_TRUE(HasLine(w, QStringLiteral("総ゲーム数 1 終了時計数")));
    EXPECT_TRUE(HasLine(w, QStringLiteral("現在ゲーム数 1")));
    EXPECT_TRUE(HasLine(w, QStringLiteral("投入枚数 3")));
    EXPECT_NE(w.grab().toImage(), before) << "the window did not repaint after the evaluation";

    PlayUntil(visit, w, 2000);
    const VisitCounter& c = w.counter();
    ASSERT_GT(c.big() + c.reg(), 0);
    EXPECT_EQ(w.timingModel(), analysis::TimingModel::AutoPlay);  // every game auto-played
    EXPECT_TRUE(HasLine(w, QStringLiteral("設定推測 前提: 自動実行")));
    EXPECT_TRUE(HasLine(w, QStringLiteral("BIG ") + QString::number(c.big()) + QStringLiteral(" 1/") +
                               QString::number(2000.0 / static_cast<double>(c.big()), 'f', 1)));
    EXPECT_FALSE(c.bonuses().empty());
    // Row 1 is the oldest of the last five bonuses, as on the cabinet's history panel.
    const BonusEntry first = c.LastBonusesOldestFirst(5).front();
    EXPECT_TRUE(
        HasLine(w, QStringLiteral("1 ") + (first.kind == BonusKind::Big ? "BIG " : "REG ") +
                       QString::number(first.gamesBefore) + "G " +
                       (first.running ? QStringLiteral("消化中")
                                      : (first.coins > 0 ? "+" : "") + QString::number(first.coins) + "枚")));

    // The same computation as the tool: guess's JSON for the window's counts and model is the window's
    // estimate, figure for figure.
    // The exact odds are computed off the event thread the first time; the window fills in when they are
    // ready: within two minutes even in a sanitizer build on a busy machine.
    for (int i = 0; i < 12000 && !w.estimate(); ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    ASSERT_TRUE(w.estimate().has_value());
    const std::string games = std::to_string(c.normalGames()), big = std::to_string(c.big()),
                      reg = std::to_string(c.reg());
    const std::vector<std::string_view> args = {"--games", games,      "--big", big,     "--reg",
                                                reg,       "--timing", "auto",  "--json"};
    std::ostringstream out, err;
    ASSERT_EQ(sim::RunGuess(args, out, err), 0) << err.str();
    EXPECT_EQ(out.str(),
              sim::GuessJson({c.normalGames(), c.big(), c.reg()}, w.timingModel(), *w.estimate()) + "\n");
    for (int i = 0; i < analysis::kSettingCount; ++i) {
        EXPECT_TRUE(HasLine(
            w, QStringLiteral("設定") + QString::number(i + 1) + " " +
                   QString::number(100 * w.estimate()->probability[static_cast<std::size_t>(i)], 'f', 1) +
                   "%"));
    }

    // Full screen hides it; the window mode brings it back.
    w.SetCabinetFullScreen(true);
    EXPECT_FALSE(w.isVisible());
    w.SetCabinetFullScreen(false);
    EXPECT_TRUE(w.isVisible());

    // An ended visit stays on show, estimate and all, until the next one starts.
    const std::vector<QString> during = w.Lines();
    w.VisitEnded();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(HasLine(w, QStringLiteral("データカウンター 遊技終了")));
    std::vector<QString> after = w.Lines();
    after.front() = during.front();
    EXPECT_EQ(after, during);
    visit.cabinet().StartGame();
    EXPECT_TRUE(HasLine(w, QStringLiteral("総ゲーム数 0 終了時計数")));
    EXPECT_TRUE(HasLine(w, QStringLiteral("設定推測 前提: ランダム押し")));
    visit.cabinet().SetPlayObserver(nullptr);
}

TEST_F(CounterFixture, KeepsItsOpenStateAndPlaceInThePreferences) {
    {
        DataCounterWindow w(prefs, cabinet);
        EXPECT_FALSE(w.IsOpen());
        w.SetOpen(true);
        EXPECT_FALSE(w.isVisible()) << "shown before any visit started";
        w.VisitStarted();
        EXPECT_TRUE(w.isVisible());
        w.move(600, 120);
        QApplication::processEvents();
    }
    prefs.sync();
    EXPECT_TRUE(prefs.value("DataCounter/Open").toBool());
    EXPECT_EQ(prefs.value("DataCounter/Position").toPoint(), QPoint(600, 120));
    {
        DataCounterWindow w(prefs, cabinet);
        EXPECT_TRUE(w.IsOpen());
        w.VisitStarted();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.pos(), QPoint(600, 120));
        w.close();  // by the window system: closed for good
        EXPECT_FALSE(w.IsOpen());
    }
    prefs.sync();
    EXPECT_FALSE(prefs.value("DataCounter/Open").toBool());

    // A kept place over the cabinet (it was moved since) gives way to one beside it.
    prefs.setValue("DataCounter/Open", true);
    prefs.setValue("DataCounter/Position", QPoint(150, 60));
    DataCounterWindow w(prefs, cabinet);
    w.VisitStarted();
    ASSERT_TRUE(w.isVisible());
    EXPECT_FALSE(w.frameGeometry().intersects(cabinet.frameGeometry()));
}

TEST_F(CounterFixture, TheCabinetMenuItemFollowsTheOpenState) {
    qt::QtEventLoop loop;
    CabinetWindow cabinetWindow(".", loop);
    DataCounterWindow w(prefs, cabinetWindow.window());
    cabinetWindow.SetDataCounter(&w);
    QAction* item = nullptr;
    for (QAction* a : cabinetWindow.popupMenu().actions())
        if (a->text() == QStringLiteral("データカウンター (C)")) item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    cabinetWindow.ToggleDataCounter();  // what the C key and the item ask of the view
    EXPECT_TRUE(w.IsOpen());
    EXPECT_TRUE(item->isChecked());
    w.close();
    EXPECT_FALSE(item->isChecked());
    cabinetWindow.SetDataCounter(nullptr);
}

}  // namespace
}  // namespace vellora::windows
