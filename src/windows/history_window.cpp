// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/history_window.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>

#include "history/calibration.h"
#include "history/history_csv.h"
#include "translations/translations.h"
#include "windows/japanese_fonts.h"

namespace vellora::windows {

namespace {

using history::VisitRecord;

// Shows the recorded visits of one slot as a sortable table, a bar chart and a check of how well
// the setting estimates held up, and writes them to CSV. Choosing a slot loads its visits into one
// list, and a single fill step then rebuilds the table, totals, chart and check from it, so the
// views agree. The list runs oldest first: the chart keeps that order and the table reverses it.
// Export uses the same list, whatever order the user has sorted the table into. Without a store
// the list stays empty and the totals line says so.
QString Percent(double fraction) {
    return QString::number(100 * fraction, 'f', 1) + QLatin1Char('%');
}

// A plus sign is added for gains only; zero stays bare and a loss carries its own minus.
QString Signed(std::int64_t n) {
    return (n > 0 ? QStringLiteral("+") : QString()) + QString::number(n);
}

// Stores a number rather than text, so the column sorts by value: 9 comes before 10, while as text
// "10" would come first. The flags leave out editing.
QTableWidgetItem* Number(std::int64_t n) {
    auto* item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, static_cast<qlonglong>(n));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

QTableWidgetItem* Real(double value, int places) {
    // The table takes ownership of the item when it is set into a cell.
    auto* item = new QTableWidgetItem;
    // Rounded, so that the cell shows what it sorts by.
    item->setData(Qt::DisplayRole, QString::number(value, 'f', places).toDouble());
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// For cells that sort as text, and for the "-" that stands in where there is no value.
QTableWidgetItem* Text(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// "2026-12-14T21:07:38+09:00" as "2026-12-14 21:07".
QString ShortTime(const std::string& iso) {
    // The first 16 characters end at the minutes. The seconds and the zone offset are cut off, not
    // converted, so the time shown is the local time as recorded.
    return QString::fromStdString(iso).left(16).replace(QLatin1Char('T'), QLatin1Char(' '));
}

// The column headings, in the program's language.
QStringList Columns() {
    // The order is shared with Fill, which sets its cells by a running column number; a heading
    // added or moved here needs the same change there. The table takes its column count from this
    // list.
    return {
        QStringLiteral("No."),
        translations::QtTexts::Tr("開始"),
        translations::QtTexts::Tr("終了"),
        translations::QtTexts::Tr("設定"),
        translations::QtTexts::Tr("通常G"),
        QStringLiteral("BIG"),
        QStringLiteral("REG"),
        translations::QtTexts::Tr("投入"),
        translations::QtTexts::Tr("払出"),
        translations::QtTexts::Tr("機械割%"),
        translations::QtTexts::Tr("差枚"),
        translations::QtTexts::Tr("終わり方"),
        translations::QtTexts::Tr("自動"),
        translations::QtTexts::Tr("推測最有力"),
        translations::QtTexts::Tr("設定の推測%"),
    };
}

}  // namespace

QString EndingText(VisitEnding ending) {
    // The cases all return, so the empty string at the end serves only a value outside them.
    switch (ending) {
        case VisitEnding::Left:
            return translations::QtTexts::Tr("メニューへ");
        case VisitEnding::Goal:
            return translations::QtTexts::Tr("目標達成");
        case VisitEnding::GameOver:
            return translations::QtTexts::Tr("ゲームオーバー");
        case VisitEnding::Signal:
            return translations::QtTexts::Tr("強制終了");
        case VisitEnding::SessionEnd:
            return translations::QtTexts::Tr("セッション終了");
    }
    return {};
}

DifferencePlot::DifferencePlot(QWidget* parent) : QWidget(parent) {
    setMinimumSize(300, 160);
}

// Takes the list by value and moves it in, so a caller that is done with its list can hand it over
// without a copy. The order given is the order drawn, left to right.
void DifferencePlot::SetDifferences(std::vector<std::int64_t> differences) {
    differences_ = std::move(differences);
    update();
}

void DifferencePlot::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(24, 24, 40));
    // The left margin of 56 pixels leaves room for the scale's labels, which are 52 wide, and the
    // bottom margin for the caption.
    const QRect area = rect().adjusted(56, 12, -12, -20);
    painter.setFont(ProportionalFont(11));
    // Returning here also keeps the bar step below from dividing by zero visits.
    if (differences_.empty()) {
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, translations::QtTexts::Tr("まだ記録がありません"));
        return;
    }
    std::int64_t top = 100, bottom = -100;  // a scale of at least ±100 coins
    for (std::int64_t d : differences_) {
        top = std::max(top, d);
        bottom = std::min(bottom, d);
    }
    // Never below 200, because the limits start at 100 and -100 and only move outwards. That also
    // keeps zero on the scale.
    const double span = static_cast<double>(top - bottom);
    // Measures downwards from the top value. With a scale of 300 to -100, zero lies 300/400, or
    // three quarters, of the way down.
    auto yOf = [&](std::int64_t v) {
        return area.top() + static_cast<int>(static_cast<double>(top - v) / span * area.height());
    };
    const int zero = yOf(0);
    painter.setPen(QColor(200, 200, 200));
    painter.drawText(QRect(0, area.top() - 6, 52, 12), Qt::AlignRight | Qt::AlignVCenter, Signed(top));
    painter.drawText(QRect(0, zero - 6, 52, 12), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    painter.drawText(QRect(0, area.bottom() - 6, 52, 12), Qt::AlignRight | Qt::AlignVCenter, Signed(bottom));
    painter.drawText(QRect(area.left(), area.bottom() + 4, area.width(), 14), Qt::AlignCenter,
                     translations::QtTexts::Tr("来店ごとの差枚 (古い順, %1回)").arg(differences_.size()));
    // Each visit gets an equal share of the width, and its bar fills about 70% of that. 100 visits
    // on 300 pixels give a step of 3 and bars 2 wide.
    const double step = static_cast<double>(area.width()) / static_cast<double>(differences_.size());
    // With more visits than pixels the step falls below 1, and bars one pixel wide then share
    // columns.
    const int barWidth = std::max(1, static_cast<int>(step * 0.7));
    for (std::size_t i = 0; i < differences_.size(); ++i) {
        // Half of the unused width goes on the left, which centres the bar in its share.
        const int x = area.left() + static_cast<int>(step * static_cast<double>(i) + (step - barWidth) / 2);
        const int y = yOf(differences_[i]);
        const QColor colour = differences_[i] >= 0 ? QColor(255, 90, 103) : QColor(90, 160, 255);
        // A gain starts at its own height and ends at zero, and a loss starts at zero, so the
        // smaller y is the upper edge in both cases. The height is at least 1.
        painter.fillRect(QRect(x, std::min(y, zero), barWidth, std::max(1, std::abs(y - zero))), colour);
    }
    // Comes after the bars so that the line runs across them.
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(area.left(), zero, area.right(), zero);
}

// The window flag makes this a window of its own even when it has a parent. `store` may be null;
// loading and the totals text both allow for that. The widgets are made as children, so Qt deletes
// them with the window.
HistoryWindow::HistoryWindow(history::HistoryStore* store, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store) {
    setFont(ProportionalFont(13));
    resize(900, 520);
    auto* layout = new QVBoxLayout(this);
    totals_ = new QLabel(this);
    totals_->setTextFormat(Qt::PlainText);
    totals_->setWordWrap(true);
    layout->addWidget(totals_);

    tabs_ = new QTabWidget(this);
    table_ = new QTableWidget(0, static_cast<int>(Columns().size()), this);
    table_->setHorizontalHeaderLabels(Columns());
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabs_->addTab(table_, translations::QtTexts::Tr("一覧"));
    plot_ = new DifferencePlot(this);
    tabs_->addTab(plot_, translations::QtTexts::Tr("差枚グラフ"));

    // The page is kept in a member because FillCalibration looks up its tab by this widget rather
    // than by a fixed position.
    calibrationPage_ = new QWidget(this);
    auto* calibrationLayout = new QVBoxLayout(calibrationPage_);
    calibrationSummary_ = new QLabel(calibrationPage_);
    calibrationSummary_->setWordWrap(true);
    calibrationLayout->addWidget(calibrationSummary_);
    calibrationTable_ = new QTableWidget(0, 4, calibrationPage_);
    calibrationTable_->setHorizontalHeaderLabels(
        {translations::QtTexts::Tr("推測の確率"), translations::QtTexts::Tr("件数"),
         translations::QtTexts::Tr("推測の平均"), translations::QtTexts::Tr("実際の設定だった割合")});
    calibrationTable_->verticalHeader()->hide();
    calibrationTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    calibrationTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    calibrationLayout->addWidget(calibrationTable_);
    tabs_->addTab(calibrationPage_, translations::QtTexts::Tr("推測の検証"));
    layout->addWidget(tabs_, 1);

    auto* buttons = new QHBoxLayout;
    export_ = new QPushButton(translations::QtTexts::Tr("CSV出力..."), this);
    auto* close = new QPushButton(translations::QtTexts::Tr("閉じる"), this);
    buttons->addWidget(export_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    QObject::connect(export_, &QPushButton::clicked, this, [this] { AskAndExport(); });
    QObject::connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// Can be called again for another slot or to reload the same one, since the old visits are dropped
// before anything is read.
void HistoryWindow::ShowSlot(int slot, const QString& name) {
    slot_ = slot;
    name_ = name;
    setWindowTitle(translations::QtTexts::Tr("遊技履歴 - %1 %2").arg(slot).arg(name));
    visits_.clear();
    if (store_ != nullptr) {
        std::string error;
        // Archived visits are left out, so they count in neither the totals nor the check of the
        // estimates.
        visits_ = store_->Visits(slot, history::Archived::Excluded, error);
    }
    Fill();
}

void HistoryWindow::Fill() {
    // With sorting on, setting a cell in the sorted column could move its row at once, and the
    // remaining cells would land in another visit's row.
    table_->setSortingEnabled(false);
    table_->setRowCount(static_cast<int>(visits_.size()));
    std::int64_t games = 0, in = 0, out = 0, big = 0, reg = 0;
    std::vector<std::int64_t> differences;
    // Newest first.
    for (std::size_t i = 0; i < visits_.size(); ++i) {
        // Reads the list backwards: with five visits, row 0 shows index 4 and row 4 shows index 0.
        const VisitRecord& v = visits_[visits_.size() - 1 - i];
        const int row = static_cast<int>(i);
        int c = 0;
        table_->setItem(row, c++, Number(v.id));
        table_->setItem(row, c++, Text(ShortTime(v.started)));
        table_->setItem(row, c++, Text(ShortTime(v.ended)));
        table_->setItem(row, c++, Number(v.setting));
        // These five must stay in the order of the headings, from normal games to coins paid out.
        for (std::int64_t n : {v.normalGames, v.big, v.reg, v.coinsIn, v.coinsOut})
            table_->setItem(row, c++, Number(n));
        // A visit can be without a payout rate, and its cell then holds "-" as text instead of a
        // number.
        const std::optional<double> rate = v.PayoutRate();
        table_->setItem(row, c++, rate ? Real(100 * *rate, 1) : Text(QStringLiteral("-")));
        table_->setItem(row, c++, Number(v.Difference()));
        table_->setItem(row, c++, Text(EndingText(v.ending)));
        table_->setItem(row, c++, Text(v.mostlyAutoPlay ? translations::QtTexts::Tr("自動") : QString()));
        table_->setItem(row, c++, Number(v.LikeliestSetting()));
        // The share the estimate gave to the setting the visit really had, not to the likeliest
        // one shown in the column before.
        table_->setItem(row, c++, Real(100 * v.EstimateOf(v.setting), 1));
    }
    // A second pass, oldest first, because the chart needs its differences in that order while the
    // table above was filled the other way round.
    for (const VisitRecord& v : visits_) {
        games += v.normalGames;
        in += v.coinsIn;
        out += v.coinsOut;
        big += v.big;
        reg += v.reg;
        differences.push_back(v.Difference());
    }
    table_->setSortingEnabled(true);
    // Each fill returns to the highest visit number first, whatever column the user had sorted by.
    table_->sortByColumn(0, Qt::DescendingOrder);
    plot_->SetDifferences(std::move(differences));

    if (store_ == nullptr) {
        totals_->setText(translations::QtTexts::Tr("遊技履歴のデータベースを開けませんでした。"));
    } else {
        // The payout rate is total out over total in, not the mean of the visits' rates, so long
        // visits weigh more. In 1000 and out 970 give "97.0%"; with no coins in it shows "-".
        totals_->setText(
            translations::QtTexts::Tr(
                "来店 %1回   通常 %2G   BIG %3   REG %4   投入 %5枚   払出 %6枚   機械割 %7   差枚 %8")
                .arg(visits_.size())
                .arg(games)
                .arg(big)
                .arg(reg)
                .arg(in)
                .arg(out)
                .arg(in == 0 ? QStringLiteral("-")
                             : Percent(static_cast<double>(out) / static_cast<double>(in)))
                .arg(Signed(out - in)));
    }
    export_->setEnabled(!visits_.empty());
    FillCalibration();
}

// Runs at the end of each fill, so the tab opens or closes as the number of visits crosses the
// minimum.
void HistoryWindow::FillCalibration() {
    const int index = tabs_->indexOf(calibrationPage_);
    const bool enough = static_cast<int>(visits_.size()) >= history::kCalibrationMinVisits;
    tabs_->setTabEnabled(index, enough);
    // Clears the rows of the slot shown before, which would otherwise remain when this one has too
    // few visits.
    calibrationTable_->setRowCount(0);
    if (!enough) {
        calibrationSummary_->setText(
            translations::QtTexts::Tr("推測の検証は%1回以上の来店で表示します (現在 %2回)。")
                .arg(history::kCalibrationMinVisits)
                .arg(visits_.size()));
        return;
    }
    const history::Calibration c = history::Calibrate(visits_);
    calibrationSummary_->setText(
        translations::QtTexts::Tr(
            "最有力と推測した設定が実際の設定だった来店: %1 / %2回 (%3)\n"
            "下の表は、推測が各設定に付けた確率を10%刻みに分け、その確率を付けた設定が実際の設定"
            "だった割合と並べたものです。両者が近いほど推測は当てになります。")
            .arg(c.hits)
            .arg(c.visits)
            .arg(Percent(c.HitRate())));
    calibrationTable_->setRowCount(static_cast<int>(c.bins.size()));
    // Each bin becomes one row, in the order Calibrate returns them. A bin from 0.1 to 0.2 is
    // labelled "10 - 20%"; rounding rather than truncating keeps a product such as 28.999 from
    // showing as 28.
    for (std::size_t b = 0; b < c.bins.size(); ++b) {
        const history::ReliabilityBin& bin = c.bins[b];
        const int row = static_cast<int>(b);
        calibrationTable_->setItem(
            row, 0,
            Text(
                QStringLiteral("%1 - %2%").arg(std::lround(100 * bin.low)).arg(std::lround(100 * bin.high))));
        // An empty bin still shows its count of 0, with "-" for the two figures that have no pairs
        // to rest on.
        calibrationTable_->setItem(row, 1, Number(bin.pairs));
        calibrationTable_->setItem(
            row, 2, bin.pairs == 0 ? Text(QStringLiteral("-")) : Text(Percent(bin.meanStated)));
        calibrationTable_->setItem(
            row, 3, bin.pairs == 0 ? Text(QStringLiteral("-")) : Text(Percent(bin.Frequency())));
    }
}

bool HistoryWindow::ExportCsv(const QString& path, QString& error) const {
    const std::string csv = history::ToCsv(visits_, true);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile file(path);
    // The steps run in this order and stop at the first failure. Comparing the size written
    // catches a partial write, and commit comes last because it puts the file in place.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size()) ||
        !file.commit()) {
        // Set only on failure; after success the caller's text is unchanged.
        error = file.errorString();
        return false;
    }
    return true;
}

void HistoryWindow::AskAndExport() {
    // The location can be empty when the system names no such folder, and the home folder then
    // takes its place.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder.isEmpty() ? QDir::homePath() : folder)
                                  .filePath(QStringLiteral("vellora-history-%1.csv").arg(slot_));
    const QString path = QFileDialog::getSaveFileName(this, translations::QtTexts::Tr("CSV出力"), suggested,
                                                      QStringLiteral("CSV (*.csv)"));
    // An empty path means the dialog was cancelled, so it ends quietly without a message.
    if (path.isEmpty()) return;
    QString error;
    // The message fills in path and error in one arg call, so a "%2" inside the path is not
    // mistaken for the second placeholder.
    if (!ExportCsv(path, error))
        QMessageBox::warning(
            this, translations::QtTexts::Tr("CSV出力"),
            translations::QtTexts::Tr("ファイル %1 に書き込めませんでした。\n%2").arg(path, error));
}

}  // namespace vellora::windows
