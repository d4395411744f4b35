// SPDX-License-Identifier: GPL-3.0-or-later

// The data counter panel on the offscreen platform, fed by a real cabinet playing on the virtual platform:
// it joins the cabinet window's side without covering the canvas, updates after every evaluation, shows the
// same estimate as `vellora-sim guess`, hides in full screen, keeps an ended visit until the next starts,
// and keeps its open state in the preferences it is given.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <sstream>

#include "analysis/full_evidence.h"
#include "machine/cabinet_layout.h"
#include "machine/tables.h"
#include "platform/input.h"
#include "sim/guess_command.h"
#include "sim/headless_visit.h"
#include "sim/trace.h"
#include "test_support.h"
#include "windows/cabinet_window.h"
#include "windows/data_counter_panel.h"

namespace vellora::windows {
namespace {

bool HasLine(const DataCounterPanel& w, const QString& line) {
    const std::vector<QString> lines = w.Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct CounterFixture : ::testing::Test {
    CounterFixture() { cabinet.move(100, 50); }
    QApplication& app = test::TestApp();
    test::TempDir dir{"vellora-counter"};
    QSettings prefs{QString::fromStdString((dir.path() / "prefs.conf").string()), QSettings::IniFormat};
    qt::QtWindow cabinet{kCabinetWidth, kCabinetHeight, /*frameless=*/true};  // the cabinet window
};

// Plays auto play until the counter has seen `games` normal games.
void PlayUntil(sim::HeadlessVisit& visit, const DataCounterPanel& w, std::int64_t games) {
    for (long turns = 0; w.counter().normalGames() < games; ++turns) {
        ASSERT_TRUE(visit.Turn());
        ASSERT_FALSE(visit.Ended());
        ASSERT_LT(turns, 50000000L);
    }
}

TEST_F(CounterFixture, UpdatesAfterEveryEvaluationAndAgreesWithGuess) {
    sim::VisitOptions options;
    options.seed = 11;
    options.setting = Setting::FromNumber(5);
    options.coin = 50000;
    sim::HeadlessVisit visit(options);
    DataCounterPanel w(prefs, cabinet);
    visit.cabinet().SetPlayObserver(&w);
    w.VisitStarted();  // the visit was started before the counter was attached
    cabinet.show();
    w.SetOpen(true);
    ASSERT_TRUE(w.Shown());
    ASSERT_TRUE(w.isVisible());
    // The window grows by the panel on the right; the canvas keeps its place.
    EXPECT_EQ(cabinet.size(), QSize(kCabinetWidth + DataCounterPanel::kWidth, kCabinetHeight));
    EXPECT_EQ(w.geometry(), QRect(kCabinetWidth, 0, DataCounterPanel::kWidth, kCabinetHeight));
    EXPECT_EQ(cabinet.Canvas().Width(), kCabinetWidth);
    EXPECT_EQ(w.focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(HasLine(w, QStringLiteral("総ゲーム数 0 終了時計数")));
    EXPECT_TRUE(HasLine(w, QStringLiteral("データカウンター 遊技中")));
    const QImage before = w.grab().toImage();

    visit.Queue(&Cabinet::ToggleAutoPlay);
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

    // Full screen hides it; the window mode brings it back, and the window with it.
    cabinet.SetFullScreen(true);
    w.SetCabinetFullScreen(true);
    EXPECT_FALSE(w.Shown());
    EXPECT_FALSE(w.isVisible());
    cabinet.SetFullScreen(false);
    w.SetCabinetFullScreen(false);
    EXPECT_TRUE(w.Shown());
    EXPECT_EQ(cabinet.size(), QSize(kCabinetWidth + DataCounterPanel::kWidth, kCabinetHeight));

    // An ended visit stays on show, estimate and all, until the next one starts.
    const std::vector<QString> during = w.Lines();
    w.VisitEnded();
    EXPECT_TRUE(w.Shown());
    EXPECT_TRUE(HasLine(w, QStringLiteral("データカウンター 遊技終了")));
    std::vector<QString> after = w.Lines();
    after.front() = during.front();
    EXPECT_EQ(after, during);
    visit.cabinet().StartGame();
    EXPECT_TRUE(HasLine(w, QStringLiteral("総ゲーム数 0 終了時計数")));
    EXPECT_TRUE(HasLine(w, QStringLiteral("設定推測 前提: ランダム押し")));
    visit.cabinet().SetPlayObserver(nullptr);
}

// The second column, on a random-timing visit: the small wins as counted, the estimate from everything seen
// as the filter gives it for the same games, and the outlook (band and next games) once the worker is done.
TEST_F(CounterFixture, EvidencePanelShowsWinsEstimateAndOutlook) {
    sim::VisitOptions options;
    options.seed = 21;
    options.setting = Setting::FromNumber(2);
    options.coin = 50000;
    sim::HeadlessVisit visit(options);
    DataCounterPanel w(prefs, cabinet);
    visit.cabinet().SetPlayObserver(&w);
    w.VisitStarted();
    cabinet.show();
    w.SetOpen(true);
    for (int i = 0; i < 12000 && !w.estimate(); ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    ASSERT_TRUE(w.estimate().has_value());
    sim::TraceDriver driver(visit);
    for (int game = 0; w.counter().normalGames() < 1500; ++game) {
        sim::ScriptGame script;
        script.order = {0, 1, 2};
        script.press = {game % 21, (game * 7 + 3) % 21, (game * 13 + 5) % 21};
        ASSERT_TRUE(driver.Play(script).has_value());
    }
    const VisitCounter& c = w.counter();
    EXPECT_FALSE(w.EvidenceShown());
    EXPECT_EQ(w.width(), DataCounterPanel::kWidth);
    w.SetEvidenceShown(true);
    EXPECT_EQ(w.width(), DataCounterPanel::kWidth + EvidencePanel::kWidth);
    EXPECT_EQ(cabinet.width(), kCabinetWidth + DataCounterPanel::kWidth + EvidencePanel::kWidth)
        << "the window did not widen with the counter";
    EvidencePanel& panel = w.evidence();
    EXPECT_TRUE(panel.isVisible());
    const std::vector<QString> lines = panel.Lines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("ベル ") + QString::number(c.LineGames(HighSymbol)) + " "))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("チェリー ") + QString::number(c.singlePaidGames()) + " "))
        << lines[4].toStdString();
    std::vector<analysis::Sighting> seen;
    for (const SeenLines& g : c.normalGameLines()) seen.push_back({g.lineSymbols, g.singlePaid});
    const analysis::SettingEstimate full =
        analysis::EstimateFromSightings(analysis::TimingModel::RandomTiming, seen);
    ASSERT_TRUE(panel.fullEstimate().has_value());
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(panel.fullEstimate()->probability[i], full.probability[i]);
    ASSERT_EQ(static_cast<std::int64_t>(panel.differences().size()), c.normalGames());

    const QImage before = panel.grab().toImage();
    panel.WaitForOutlook();
    ASSERT_TRUE(panel.outlook().has_value());
    EXPECT_GE(panel.outlook()->band.back().games, c.normalGames());
    EXPECT_EQ(panel.outlook()->next.games, EvidencePanel::kNextGames);
    EXPECT_TRUE(panel.Lines().back().startsWith(QStringLiteral("次の1000G: プラス p = ")))
        << panel.Lines().back().toStdString();
    EXPECT_NE(panel.grab().toImage(), before) << "the band and the outlook line did not show";
    visit.cabinet().SetPlayObserver(nullptr);
}

TEST_F(CounterFixture, KeepsItsOpenStateInThePreferencesAndTheWindowItsSize) {
    prefs.setValue("DataCounter/Position", QPoint(600, 120));  // kept while the counter was a window
    {
        DataCounterPanel w(prefs, cabinet);
        EXPECT_FALSE(w.IsOpen());
        w.SetOpen(true);
        EXPECT_FALSE(w.Shown()) << "shown before any visit started";
        EXPECT_EQ(cabinet.size(), QSize(kCabinetWidth, kCabinetHeight));
        w.VisitStarted();
        EXPECT_TRUE(w.Shown());
        EXPECT_EQ(cabinet.size(), QSize(kCabinetWidth + DataCounterPanel::kWidth, kCabinetHeight));
    }
    EXPECT_EQ(cabinet.size(), QSize(kCabinetWidth, kCabinetHeight)) << "the window kept a panel that is gone";
    prefs.sync();
    EXPECT_TRUE(prefs.value("DataCounter/Open").toBool());
    EXPECT_FALSE(prefs.contains("DataCounter/Position"));
    {
        DataCounterPanel w(prefs, cabinet);
        EXPECT_TRUE(w.IsOpen());
        w.VisitStarted();
        EXPECT_TRUE(w.Shown());
        w.SetOpen(false);
        EXPECT_FALSE(w.Shown());
        EXPECT_EQ(cabinet.size(), QSize(kCabinetWidth, kCabinetHeight));
    }
    prefs.sync();
    EXPECT_FALSE(prefs.value("DataCounter/Open").toBool());
}

TEST_F(CounterFixture, TheCabinetMenuItemFollowsTheOpenState) {
    qt::QtEventLoop loop;
    CabinetWindow cabinetWindow(".", loop);
    DataCounterPanel w(prefs, cabinetWindow.window());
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
    cabinetWindow.ToggleDataCounter();
    EXPECT_FALSE(w.IsOpen());
    EXPECT_FALSE(item->isChecked());
    cabinetWindow.SetDataCounter(nullptr);
}

}  // namespace
}  // namespace vellora::windows
