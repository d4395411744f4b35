// SPDX-License-Identifier: GPL-3.0-or-later

// One player's visit history in a window of its own, opened from the menu: the visits in a table (newest
// first, sortable by any column), the totals, a plot of the coin difference per visit, export to CSV, and,
// from kCalibrationMinVisits visits on, how well the setting estimate did. It reads the history database
// and never writes it.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>
#include <vector>

#include "history/history_store.h"
#include "history/visit_record.h"

namespace vellora::windows {

// The coin difference of each visit as bars, oldest on the left, with the zero line.
class DifferencePlot final : public QWidget {
  public:
    explicit DifferencePlot(QWidget* parent = nullptr);
    void SetDifferences(std::vector<std::int64_t> differences);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<std::int64_t> differences_;
};

class HistoryWindow final : public QWidget {
  public:
    // `store` (may be nullptr: the history could not be opened) must outlive the window.
    explicit HistoryWindow(history::HistoryStore* store, QWidget* parent = nullptr);

    // Shows the history of slot `slot` (1..10) whose present player is `name`, read afresh.
    void ShowSlot(int slot, const QString& name);
    // Writes the rows on show to `path` as CSV (UTF-8 with a byte-order mark, whole or not at all).
    bool ExportCsv(const QString& path, QString& error) const;

    int slot() const { return slot_; }
    const std::vector<history::VisitRecord>& visits() const { return visits_; }
    QTableWidget* table() const { return table_; }
    QLabel* totals() const { return totals_; }
    QTabWidget* tabs() const { return tabs_; }
    QLabel* calibrationSummary() const { return calibrationSummary_; }
    QTableWidget* calibrationTable() const { return calibrationTable_; }
    QPushButton* exportButton() const { return export_; }

  private:
    void Fill();
    void FillCalibration();
    void AskAndExport();

    history::HistoryStore* store_;
    int slot_ = 1;
    QString name_;
    std::vector<history::VisitRecord> visits_;
    QLabel* totals_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTableWidget* table_ = nullptr;
    DifferencePlot* plot_ = nullptr;
    QWidget* calibrationPage_ = nullptr;
    QLabel* calibrationSummary_ = nullptr;
    QTableWidget* calibrationTable_ = nullptr;
    QPushButton* export_ = nullptr;
};

// The ending as the history window names it.
QString EndingText(VisitEnding ending);

}  // namespace vellora::windows
