// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/data_counter_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "translations/translations.h"
#include "windows/japanese_fonts.h"

namespace vellora::windows {

namespace {

using analysis::TimingModel;

// The program's own preferences. The counter's place was kept too while it was a window of its own.
constexpr char kOpenKey[] = "DataCounter/Open";
// DataCounterWindow stores its place under this same key, so constructing the panel on the same
// preferences drops that place.
constexpr char kFormerPositionKey[] = "DataCounter/Position";
constexpr char kEvidenceKey[] = "DataCounter/Evidence";

// Refresh asks the counter for this many bonuses and paintEvent draws this many rows of 17 pixels,
// so a larger number pushes the estimate down inside a panel of fixed height.
constexpr int kHistoryRows = 5;

// The menu window's colours and fonts.
const QColor kSilver(192, 192, 192);
const QColor kCellBlue(0, 96, 184);
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kBlack(0, 0, 0);
const QColor kBarBack(40, 40, 56);
const QColor kBar(255, 128, 162);
// Marks the likeliest setting's bar and also colours a BIG in the history.
const QColor kBarTop(255, 90, 103);

// No hits gives a dash instead of a division by zero. The casts keep the decimals: 1000 games with
// 4 hits read "1/250.0".
QString Odds(std::int64_t games, std::int64_t hits) {
    if (hits == 0) return QStringLiteral("-");
    return QStringLiteral("1/") +
           QString::number(static_cast<double>(games) / static_cast<double>(hits), 'f', 1);
}

// Takes a fraction, not a percentage: 0.125 reads "12.5%", and a payout rate of 1.05 reads
// "105.0%".
QString Percent(double fraction) {
    return QString::number(100 * fraction, 'f', 1) + QLatin1Char('%');
}

// number() writes a minus by itself, so just the plus is added: 120 gives "+120", 0 gives "0", -15
// gives "-15".
QString Signed(std::int64_t n) {
    return (n > 0 ? QStringLiteral("+") : QString()) + QString::number(n);
}

QString ModelText(TimingModel model) {
    return model == TimingModel::AutoPlay ? translations::QtTexts::Tr("前提: 自動実行")
                                          : translations::QtTexts::Tr("前提: ランダム押し");
}

}  // namespace

DataCounterPanel::DataCounterPanel(QSettings& prefs, qt::QtWindow& cabinet)
    : QWidget(nullptr), prefs_(prefs), cabinet_(cabinet) {
    setFixedSize(kWidth, kHeight);
    // Qt does not clear the background under this attribute, so paintEvent has to cover the whole
    // rectangle itself; its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Read straight into the field rather than through SetOpen, so restoring the choice neither
    // writes it back nor calls openChanged.
    open_ = prefs_.value(kOpenKey, false).toBool();
    if (prefs_.contains(kFormerPositionKey)) prefs_.remove(kFormerPositionKey);
    // The second column begins where the first ends, so it lies outside the panel's bounds until
    // SetEvidenceShown widens the panel.
    evidence_.setGeometry(kWidth, 0, EvidencePanel::kWidth, kHeight);
    // Registered before SetEvidenceShown, which ends by telling the cabinet window that its side
    // panel was resized.
    cabinet_.SetSidePanel(this);
    SetEvidenceShown(prefs_.value(kEvidenceKey, false).toBool());
    // The exact odds take a moment to compute the first time; play must not wait for them.
    odds_ = std::async(std::launch::async, [] {
                analysis::OddsFor(TimingModel::RandomTiming);
                analysis::OddsFor(TimingModel::AutoPlay);
                analysis::SmallWinOdds(TimingModel::RandomTiming);  // the full-evidence tables as well
                analysis::SmallWinOdds(TimingModel::AutoPlay);
            }).share();
    oddsPoll_.setInterval(100);
    // Refresh starts this timer when it finds the odds unfinished. Once they are ready, the timer
    // stops and Refresh runs again to fill in the estimate without waiting for the next game.
    QObject::connect(&oddsPoll_, &QTimer::timeout, this, [this] {
        if (OddsReady()) {
            oddsPoll_.stop();
            Refresh();
        }
    });
    // Has to follow the assignment of odds_: Refresh calls OddsReady, and wait_for on a future
    // with no shared state is undefined.
    Refresh();
}

DataCounterPanel::~DataCounterPanel() {
    // Withdrawn first, so that the cabinet window is not left with a pointer to a destroyed panel.
    cabinet_.SetSidePanel(nullptr);
    if (odds_.valid()) odds_.wait();
    prefs_.sync();
}

// A wait of zero seconds asks without blocking. It can report ready because the task was launched
// with launch::async; a deferred task would answer "deferred" until somebody waited for it.
bool DataCounterPanel::OddsReady() {
    return odds_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Setting the present state again writes nothing and calls nobody. On a real change the field, the
// preference and the visibility are settled before openChanged runs, so the callback sees the new
// state.
void DataCounterPanel::SetOpen(bool open) {
    if (open == open_) return;
    open_ = open;
    prefs_.setValue(kOpenKey, open_);
    ApplyVisibility();
    if (openChanged) openChanged(open_);
}

void DataCounterPanel::SetCabinetFullScreen(bool fullScreen) {
    cabinetFullScreen_ = fullScreen;
    ApplyVisibility();
}

// All three conditions must hold. A counter restored as open therefore stays hidden until the
// first visit starts, and leaving full screen brings it back without touching the stored choice.
void DataCounterPanel::ApplyVisibility() {
    cabinet_.ShowSidePanel(open_ && counter_.visitSeen() && !cabinetFullScreen_);
}

// The counter goes first because ApplyVisibility reads visitSeen from it; refreshing before
// showing gives the panel the new visit's figures when it appears.
void DataCounterPanel::VisitStarted() {
    counter_.VisitStarted();
    Refresh();
    ApplyVisibility();
}

void DataCounterPanel::GameEvaluated(const SeenGame& game) {
    counter_.GameEvaluated(game);
    Refresh();
}

// Visibility is not reapplied here, so the final figures stay up with the state text changed.
void DataCounterPanel::VisitEnded() {
    counter_.VisitEnded();
    Refresh();
}

// Turns the counts into the strings that paintEvent and Lines read. Everything is rebuilt on each
// call, so no row can lag behind another.
void DataCounterPanel::Refresh() {
    const VisitCounter& c = counter_;
    state_ = !c.visitSeen()     ? QString()
             : c.visitRunning() ? translations::QtTexts::Tr("遊技中")
                                : translations::QtTexts::Tr("遊技終了");
    // The payout rate is coins out over coins in, with a dash before the first coin. For 300 in
    // and 285 out it reads "95.0%" and the difference beside it is "-15".
    rows_ = {
        {translations::QtTexts::Tr("総ゲーム数"), QString::number(c.normalGames()),
         translations::QtTexts::Tr("終了時計数")},
        {translations::QtTexts::Tr("現在ゲーム数"), QString::number(c.gamesSinceBonus()), {}},
        {QStringLiteral("BIG"), QString::number(c.big()), Odds(c.normalGames(), c.big())},
        {QStringLiteral("REG"), QString::number(c.reg()), Odds(c.normalGames(), c.reg())},
        {translations::QtTexts::Tr("合成"), QString::number(c.big() + c.reg()),
         Odds(c.normalGames(), c.big() + c.reg())},
        {translations::QtTexts::Tr("投入枚数"), QString::number(c.coinsIn()), {}},
        {translations::QtTexts::Tr("払出枚数"), QString::number(c.coinsOut()), {}},
        {translations::QtTexts::Tr("機械割"),
         c.coinsIn() == 0 ? QStringLiteral("-")
                          : Percent(static_cast<double>(c.coinsOut()) / static_cast<double>(c.coinsIn())),
         translations::QtTexts::Tr("差枚 ") + Signed(c.coinsOut() - c.coinsIn())},
    };
    history_.clear();
    for (const BonusEntry& b : c.LastBonusesOldestFirst(kHistoryRows)) {  // in the cabinet's order
        // The kind stays untranslated because paintEvent picks the row's colour by comparing this
        // label with "BIG".
        history_.push_back({b.kind == BonusKind::Big ? QStringLiteral("BIG") : QStringLiteral("REG"),
                            QString::number(b.gamesBefore) + QLatin1Char('G'),
                            b.running ? translations::QtTexts::Tr("消化中")
                                      : Signed(b.coins) + translations::QtTexts::Tr("枚")});
    }

    // Chosen afresh each time, so the estimate can change model during a visit. The background
    // task prepares the odds for both models.
    model_ = c.MostlyAutoPlay() ? TimingModel::AutoPlay : TimingModel::RandomTiming;
    if (OddsReady()) {
        estimate_ = analysis::EstimateSetting(analysis::OddsFor(model_),
                                              analysis::BonusCounts{c.normalGames(), c.big(), c.reg()});
    } else {
        // An empty estimate makes paintEvent and Lines show the "computing" text in place of
        // numbers.
        estimate_.reset();
        if (!oddsPoll_.isActive()) oddsPoll_.start();
    }
    // Asked again, so the odds may have become ready since the check above. The evidence is then
    // current while the estimate stays empty until the running timer calls Refresh.
    if (OddsReady()) evidence_.Update(c, model_);
    // Schedules a repaint rather than painting now, so several refreshes in a row can share one.
    update();
}

std::vector<QString> DataCounterPanel::Lines() const {
    std::vector<QString> lines;
    // An empty third part adds no trailing space. A history row becomes, for example, "BIG 312G
    // +310" and the coin unit, with its number put in front by the caller.
    auto join = [](const Row& r) {
        QString line = r.label + QLatin1Char(' ') + r.value;
        if (!r.extra.isEmpty()) line += QLatin1Char(' ') + r.extra;
        return line;
    };
    lines.push_back(translations::QtTexts::Tr("データカウンター ") + state_);
    for (const Row& r : rows_) lines.push_back(join(r));
    lines.push_back(translations::QtTexts::Tr("ボーナス履歴"));
    for (std::size_t i = 0; i < history_.size(); ++i)
        lines.push_back(QString::number(i + 1) + QLatin1Char(' ') + join(history_[i]));
    lines.push_back(translations::QtTexts::Tr("設定推測 ") + ModelText(model_));
    for (int i = 0; i < analysis::kSettingCount; ++i) {
        lines.push_back(translations::QtTexts::Tr("設定") + QString::number(i + 1) + QLatin1Char(' ') +
                        (estimate_ ? Percent(estimate_->probability[static_cast<std::size_t>(i)])
                                   : translations::QtTexts::Tr("計算中")));
    }
    lines.push_back(translations::QtTexts::Tr("期待機械割 ") +
                    (estimate_ ? Percent(estimate_->expectedRate) : translations::QtTexts::Tr("計算中")));
    return lines;
}

void DataCounterPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), kSilver);
    // Both texts share one rectangle, drawn from opposite edges. kWidth, not width(), keeps the
    // band inside the first column when the panel is widened.
    auto band = [&](int y, int height, const QString& left, const QString& right, int pixels) {
        painter.fillRect(QRect(0, y, kWidth, height), kCellBlue);
        painter.setFont(ProportionalFont(pixels));
        painter.setPen(kWhite);
        painter.drawText(QRect(8, y, kWidth - 16, height), Qt::AlignLeft | Qt::AlignVCenter, left);
        painter.setPen(kYellow);
        painter.setFont(ProportionalFont(13));
        painter.drawText(QRect(8, y, kWidth - 16, height), Qt::AlignRight | Qt::AlignVCenter, right);
    };
    // The background fills the whole rectangle while the text keeps 4 pixels from either side.
    auto cell = [&](const QRect& r, QColor back, QColor pen, const QFont& font, const QString& text,
                    int align) {
        painter.fillRect(r, back);
        painter.setPen(pen);
        painter.setFont(font);
        painter.drawText(r.adjusted(4, 0, -4, 0), align | Qt::AlignVCenter, text);
    };

    // Laid out to the cabinet's height, so that the window keeps the cabinet's height with the panel open.
    band(0, 24, translations::QtTexts::Tr("データカウンター"), state_, 15);

    // The counts: a blue label cell, the figure in yellow on black, its odds beside it.
    int y = 27;
    // The columns end at 90, 164 and 250, leaving 4 pixels between them and 6 at the edge of the
    // 256-pixel column.
    for (const Row& r : rows_) {
        cell(QRect(6, y, 84, 19), kCellBlue, kWhite, ProportionalFont(13), r.label, Qt::AlignLeft);
        cell(QRect(94, y, 70, 19), kBlack, kYellow, FixedFont(15), r.value, Qt::AlignRight);
        cell(QRect(168, y, 82, 19), kBlack, kWhite, FixedFont(14), r.extra, Qt::AlignRight);
        y += 21;
    }

    // The last bonuses, oldest first as on the cabinet: kind, normal games before it, coins it brought.
    y += 3;
    band(y, 20, translations::QtTexts::Tr("ボーナス履歴"), translations::QtTexts::Tr("ゲーム数 / 獲得枚数"),
         13);
    y += 22;
    // Runs over the fixed number of rows, not over the history, so unused rows appear as empty
    // black strips and the part below keeps its place.
    for (int i = 0; i < kHistoryRows; ++i) {
        const QRect r(6, y, kWidth - 12, 16);
        painter.fillRect(r, kBlack);
        if (i < static_cast<int>(history_.size())) {
            const Row& h = history_[static_cast<std::size_t>(i)];
            painter.setFont(FixedFont(14));
            painter.setPen(kWhite);
            painter.drawText(QRect(12, y, 20, 16), Qt::AlignLeft | Qt::AlignVCenter, QString::number(i + 1));
            painter.setPen(h.label == QStringLiteral("BIG") ? kBarTop : QColor(120, 200, 255));
            painter.drawText(QRect(34, y, 40, 16), Qt::AlignLeft | Qt::AlignVCenter, h.label);
            painter.setPen(kYellow);
            painter.drawText(QRect(74, y, 70, 16), Qt::AlignRight | Qt::AlignVCenter, h.value);
            painter.setFont(ProportionalFont(14));
            painter.drawText(QRect(148, y, 96, 16), Qt::AlignRight | Qt::AlignVCenter, h.extra);
        }
        y += 17;
    }

    // The estimate: one bar per setting, the likeliest in the stronger colour.
    y += 3;
    band(y, 20, translations::QtTexts::Tr("設定推測"), ModelText(model_), 13);
    y += 22;
    // The strict comparison leaves a tie with the lower setting: if all are equal, setting 1 is
    // highlighted.
    int top = 0;
    if (estimate_) {
        for (int i = 1; i < analysis::kSettingCount; ++i)
            if (estimate_->probability[static_cast<std::size_t>(i)] >
                estimate_->probability[static_cast<std::size_t>(top)])
                top = i;
    }
    for (int i = 0; i < analysis::kSettingCount; ++i) {
        painter.setFont(ProportionalFont(13));
        painter.setPen(kBlack);
        painter.drawText(QRect(8, y, 42, 17), Qt::AlignLeft | Qt::AlignVCenter,
                         translations::QtTexts::Tr("設定") + QString::number(i + 1));
        const QRect bar(52, y + 2, 136, 13);
        painter.fillRect(bar, kBarBack);
        QString text = translations::QtTexts::Tr("計算中");
        if (estimate_) {
            const double p = estimate_->probability[static_cast<std::size_t>(i)];
            // The bar is 136 pixels wide, so 0.25 fills 34. A probability of 0.002 rounds to 0
            // pixels and shows as text alone.
            const int width = static_cast<int>(std::lround(p * bar.width()));
            painter.fillRect(QRect(bar.left(), bar.top(), width, bar.height()), i == top ? kBarTop : kBar);
            text = Percent(p);
        }
        cell(QRect(192, y, 58, 17), kBlack, kYellow, FixedFont(14), text, Qt::AlignRight);
        y += 19;
    }
    y += 1;
    cell(QRect(6, y, 110, 19), kCellBlue, kWhite, ProportionalFont(13),
         translations::QtTexts::Tr("期待機械割"), Qt::AlignLeft);
    cell(QRect(120, y, 130, 19), kBlack, kYellow, FixedFont(15),
         estimate_ ? Percent(estimate_->expectedRate) : translations::QtTexts::Tr("計算中"), Qt::AlignRight);
}

void DataCounterPanel::SetEvidenceShown(bool shown) {
    // Only a change is written: the preferences file is not created by merely opening the program.
    if (shown != prefs_.value(kEvidenceKey, false).toBool()) prefs_.setValue(kEvidenceKey, shown);
    evidenceShown_ = shown;
    // The size is fixed, so it has to be fixed anew for the panel to grow or shrink.
    setFixedSize(kWidth + (shown ? EvidencePanel::kWidth : 0), kHeight);
    evidence_.setVisible(shown);
    // Told last, when the panel already has its new size.
    cabinet_.SidePanelResized();
}

// The button is not checked, so a press of any of them switches the column and stores the choice.
void DataCounterPanel::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    SetEvidenceShown(!evidenceShown_);
}

}  // namespace vellora::windows
