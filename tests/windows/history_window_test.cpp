// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/history_window.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "history/history_csv.h"
#include "test_support.h"

namespace vellora::windows {
namespace {

using history::VisitRecord;

// Fills a real history database with generated visits and checks the window's table, totals,
// calibration page and CSV export against them. Visit() and Add() compute the figures from n, so
// the literals in the tests can be worked out by hand and change with those formulas. The fixture
// opens the store, Add() fills it, and only then does a window load one slot through ShowSlot().
VisitRecord Visit(int n, int setting, std::int64_t in, std::int64_t out) {
    VisitRecord r;
    r.started = "2026-12-" + std::to_string(10 + n) + "T20:00:00+09:00";
    r.ended = "2026-12-" + std::to_string(10 + n) + "T21:00:00+09:00";
    r.slot = 2;
    r.name = "たろう";
    r.setting = setting;
    r.normalGames = 100 * n;
    r.big = n % 3;
    r.reg = n % 2;
    r.coinsIn = in;
    r.coinsOut = out;
    r.estimate = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
    // Index n % 6 gets 0.5 and the other five keep 0.1, so the six still add up to 1; for n = 8
    // the peak is at index 2.
    r.estimate[static_cast<std::size_t>(n % 6)] = 0.5;
    return r;
}

// store_ is declared after dir_ and so is destroyed before it. The windows are locals of the test
// bodies and go before the store whose raw pointer they were given.
class HistoryWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::TestApp();
        std::string error;
        store_ = history::HistoryStore::Open((dir_.path() / "history.sqlite").string(),
                                             history::Access::ReadWrite, error);
        ASSERT_TRUE(store_) << error;
    }
    void Add(int visits) {
        for (int n = 1; n <= visits; ++n) {
            VisitRecord r = Visit(n, 1 + n % 6, 1000 + n, 900 + 20 * n);
            std::string error;
            ASSERT_TRUE(store_->Append(r, error)) << error;
        }
        // Counted in by mistake, this visit would give slot 2 a fourth row and raise its coins in
        // from 3006 to 3011.
        VisitRecord other = Visit(1, 1, 5, 5);  // another slot's
        other.slot = 3;
        std::string error;
        ASSERT_TRUE(store_->Append(other, error));
    }

    test::TempDir dir_{"history-window"};
    std::unique_ptr<history::HistoryStore> store_;
};

TEST_F(HistoryWindowTest, NewestFirstSortableWithTotalsPlotAndNoCalibrationUnderTenVisits) {
    Add(3);
    HistoryWindow w(store_.get());
    w.ShowSlot(2, QStringLiteral("たろう"));
    QTableWidget* t = w.table();
    ASSERT_EQ(t->rowCount(), 3);
    EXPECT_EQ(t->item(0, 0)->data(Qt::DisplayRole).toLongLong(), 3);  // the newest row first
    EXPECT_EQ(t->item(2, 0)->data(Qt::DisplayRole).toLongLong(), 1);
    EXPECT_EQ(t->item(0, 10)->data(Qt::DisplayRole).toLongLong(), (900 + 60) - (1000 + 3));  // difference
    // A click on the difference column sorts by it, as numbers.
    t->sortByColumn(10, Qt::AscendingOrder);
    // The differences are -81, -62 and -43 for visits 1 to 3. Compared as text, "-43" would come
    // first and put visit 3 on top.
    EXPECT_EQ(t->item(0, 0)->data(Qt::DisplayRole).toLongLong(), 1);
    EXPECT_TRUE(t->isSortingEnabled());
    // For n = 1 to 3, BIG is 1 + 2 + 0, REG is 1 + 0 + 1 and coins out are 920 + 940 + 960; the
    // rate is 2820 / 3006.
    EXPECT_EQ(
        w.totals()->text(),
        QStringLiteral(
            "来店 3回   通常 600G   BIG 3   REG 2   投入 3006枚   払出 2820枚   機械割 93.8%   差枚 -186"));
    EXPECT_FALSE(w.tabs()->isTabEnabled(2));
    EXPECT_TRUE(w.calibrationSummary()->text().contains(QStringLiteral("現在 3回")));
}

TEST_F(HistoryWindowTest, TenVisitsBringTheCalibrationAndTheCsvExportReadsBack) {
    Add(12);
    HistoryWindow w(store_.get());
    w.ShowSlot(2, QStringLiteral("たろう"));
    ASSERT_EQ(w.visits().size(), 12u);
    EXPECT_TRUE(w.tabs()->isTabEnabled(2));
    // The likeliest setting (n % 6 + 1) was in force (n % 6 + 1) in every visit.
    EXPECT_TRUE(w.calibrationSummary()->text().contains(QStringLiteral("12 / 12回 (100.0%)")))
        << w.calibrationSummary()->text().toStdString();
    ASSERT_EQ(w.calibrationTable()->rowCount(), 10);
    // Twelve visits with six estimates each give 72 pairs: five of 0.1 per visit make these 60,
    // and the one 0.5 per visit makes the 12 in row 5.
    EXPECT_EQ(w.calibrationTable()->item(1, 1)->data(Qt::DisplayRole).toLongLong(), 60);  // the 10% pairs
    EXPECT_EQ(w.calibrationTable()->item(5, 3)->text(), QStringLiteral("100.0%"));        // the 50% pairs

    const QString path = QString::fromStdString((dir_.path() / "export.csv").string());
    QString error;
    ASSERT_TRUE(w.ExportCsv(path, error)) << error.toStdString();
    const std::string csv = test::ReadAll(path.toStdString());
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBFid,started,"));
    std::string parseError;
    const auto back = history::FromCsv(csv, parseError);
    ASSERT_TRUE(back) << parseError;
    EXPECT_EQ(*back, w.visits());

    // Every page paints.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (int page = 0; page < w.tabs()->count(); ++page) {
        w.tabs()->setCurrentIndex(page);
        EXPECT_FALSE(w.grab().isNull());
    }
}

TEST_F(HistoryWindowTest, WithoutADatabaseItSaysSo) {
    HistoryWindow w(nullptr);
    w.ShowSlot(1, QStringLiteral("x"));
    EXPECT_EQ(w.table()->rowCount(), 0);
    EXPECT_TRUE(w.totals()->text().contains(QStringLiteral("開けません")));
    EXPECT_FALSE(w.exportButton()->isEnabled());
}

}  // namespace
}  // namespace vellora::windows
