/*
 * Shows a visit's counts, last bonuses and setting estimate in a separate window beside the
 * cabinet's. Each report of play goes into the counter, then Refresh turns the counts into strings
 * and an estimate that paintEvent and Lines both read. The odds are computed on another thread;
 * until they are ready the estimate is empty and a timer polls for them. The open choice, a visit
 * having been seen and the cabinet's full-screen state together decide visibility, so a change to
 * one of them is followed by ApplyVisibility. The open choice and the window's place are kept in
 * the preferences.
 */
#include "windows/data_counter_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "windows/japanese_fonts.h"

namespace vellora::windows {

namespace {

using analysis::TimingModel;

// The program's own preferences.
constexpr char kOpenKey[] = "DataCounter/Open";
// Written by moveEvent and read once, in the constructor.
constexpr char kPositionKey[] = "DataCounter/Position";

// Used both to ask the counter for bonuses and to draw the rows, which keeps the two in step.
constexpr int kHistoryRows = 5;
// PlaceBesideCabinet leaves this gap on whichever side it picks.
constexpr int kGap = 8;  // between the cabinet and the counter

// The menu window's colours and fonts.
const QColor kSilver(192, 192, 192);
const QColor kCellBlue(0, 96, 184);
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kBlack(0, 0, 0);
const QColor kBarBack(40, 40, 56);
const QColor kBar(255, 128, 162);
const QColor kBarTop(255, 90, 103);

// The dash stands for "no hits yet" and avoids dividing by zero. 900 games with 4 hits read
// "1/225.0".
QString Odds(std::int64_t games, std::int64_t hits) {
    if (hits == 0) return QStringLiteral("-");
    return QStringLiteral("1/") +
           QString::number(static_cast<double>(games) / static_cast<double>(hits), 'f', 1);
}

// The argument is a fraction of 1: 0.5 reads "50.0%".
QString Percent(double fraction) {
    return QString::number(100 * fraction, 'f', 1) + QLatin1Char('%');
}

// Zero gets no sign, and a negative number brings its own: 8 gives "+8", -8 gives "-8".
QString Signed(std::int64_t n) {
    return (n > 0 ? QStringLiteral("+") : QString()) + QString::number(n);
}

QString ModelText(TimingModel model) {
    return model == TimingModel::AutoPlay ? QStringLiteral("前提: 自動実行")
                                          : QStringLiteral("前提: ランダム押し");
}

}  // namespace

// The window starts hidden: nothing here shows it, and ApplyVisibility waits for a visit even if
// the counter was left open. `prefs` and `beside` are held by reference and must outlive the
// window.
DataCounterWindow::DataCounterWindow(QSettings& prefs, QWidget& beside)
    : QWidget(nullptr, Qt::Window | Qt::WindowDoesNotAcceptFocus), prefs_(prefs), beside_(beside) {
    setWindowTitle(QStringLiteral("データカウンター"));
    setAttribute(Qt::WA_ShowWithoutActivating);  // the keys stay with the cabinet
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kWidth, kHeight);
    open_ = prefs_.value(kOpenKey, false).toBool();
    // A missing key gives an invalid variant, and a value of another kind may not convert to a
    // point. Either way placed_ stays false and the first showing picks a place beside the
    // cabinet.
    const QVariant kept = prefs_.value(kPositionKey);
    if (kept.canConvert<QPoint>() && kept.isValid()) {
        // The window is still hidden, and moveEvent stores nothing for a hidden window.
        move(kept.toPoint());
        placed_ = true;
    }
    // The exact odds take a moment to compute the first time; play must not wait for them.
    odds_ = std::async(std::launch::async, [] {
                analysis::OddsFor(TimingModel::RandomTiming);
                analysis::OddsFor(TimingModel::AutoPlay);
            }).share();
    // Refresh starts the timer if the odds are not ready; here it gets just its interval of 100
    // ms.
    oddsPoll_.setInterval(100);
    QObject::connect(&oddsPoll_, &QTimer::timeout, this, [this] {
        if (OddsReady()) {
            // Stopped before Refresh, which finds the odds ready and so does not start it again.
            oddsPoll_.stop();
            Refresh();
        }
    });
    // Comes after odds_ is set, since Refresh asks OddsReady and an unset future may not be waited
    // on.
    Refresh();
}

DataCounterWindow::~DataCounterWindow() {
    // Waits for the background computation to end, so closing the program during the first moments
    // can take as long as the rest of that work.
    if (odds_.valid()) odds_.wait();
    prefs_.sync();
}

// Returns at once whether or not the task is done, which lets the event thread call it on every
// refresh.
bool DataCounterWindow::OddsReady() {
    return odds_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// An unchanged state returns early, so openChanged reports real changes and the preference is not
// rewritten. The callback comes last and finds the window already shown or hidden.
void DataCounterWindow::SetOpen(bool open) {
    if (open == open_) return;
    open_ = open;
    prefs_.setValue(kOpenKey, open_);
    ApplyVisibility();
    if (openChanged) openChanged(open_);
}

void DataCounterWindow::SetCabinetFullScreen(bool fullScreen) {
    cabinetFullScreen_ = fullScreen;
    ApplyVisibility();
}

void DataCounterWindow::ApplyVisibility() {
    const bool show = open_ && counter_.visitSeen() && !cabinetFullScreen_;
    // Without a change there is nothing to do; in particular, a window already on show is not
    // moved again.
    if (show == isVisible()) return;
    if (show) {
        // A kept place that is off every screen now, or over the cabinet, gives way to one beside it.
        const QRect at(pos(), size());
        // The screen test looks at the centre alone, so a counter partly over a screen's edge
        // keeps its place while its middle is visible. Any overlap with the cabinet's frame,
        // however small, moves it.
        if (!placed_ || QGuiApplication::screenAt(at.center()) == nullptr ||
            at.intersects(beside_.frameGeometry()))
            PlaceBesideCabinet();
        // Qualified because the local variable `show` hides the method of that name.
        QWidget::show();
    } else {
        QWidget::hide();
    }
}

void DataCounterWindow::PlaceBesideCabinet() {
    // To the right of the cabinet if it fits on the screen, else to its left if that fits, else on the side
    // with more room: never over the cabinet, even if part of the counter is then off the screen.
    const QRect cabinet = beside_.frameGeometry();
    // QRect::right() is the last pixel inside, hence the + 1. A cabinet spanning x 300 to 939 puts
    // the counter at 948.
    const int right = cabinet.right() + 1 + kGap;
    const int left = cabinet.left() - kGap - kWidth;
    QPoint at(right, cabinet.top());
    // With no screen to ask, the counter simply goes to the right at the cabinet's top.
    if (const QScreen* screen = beside_.screen() ? beside_.screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int roomRight = area.right() + 1 - right;
        const int roomLeft = cabinet.left() - kGap - area.left();
        // Take a counter 250 wide on a screen from 0 to 1023. A cabinet at 300 to 939 leaves 76
        // pixels on the right and 292 on the left, so x becomes 42. At 200 to 839 neither side
        // fits, 176 against 192, and the left wins with x at -58. Equal room stays on the right.
        if (roomRight < kWidth && (roomLeft >= kWidth || roomLeft > roomRight)) at.setX(left);
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires; a counter taller than the screen is then aligned with its top. Otherwise the
        // counter slides up just enough to fit.
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - kHeight)));
    }
    move(at);
    // From now on this place is kept through hiding and showing, until one of the tests in
    // ApplyVisibility rejects it.
    placed_ = true;
}

// The counter must hear of the visit before ApplyVisibility asks it whether one was seen.
void DataCounterWindow::VisitStarted() {
    counter_.VisitStarted();
    Refresh();
    ApplyVisibility();
}

void DataCounterWindow::GameEvaluated(const SeenGame& game) {
    counter_.GameEvaluated(game);
    Refresh();
}

// The window is left as it is, showing the finished visit's figures.
void DataCounterWindow::VisitEnded() {
    counter_.VisitEnded();
    Refresh();
}

// The single place where the shown texts are made. It runs after each report and once more when
// the odds arrive, and replaces all the rows each time.
void DataCounterWindow::Refresh() {
    const VisitCounter& c = counter_;
    state_ = !c.visitSeen()     ? QString()
             : c.visitRunning() ? QStringLiteral("遊技中")
                                : QStringLiteral("遊技終了");
    rows_ = {
        {QStringLiteral("総ゲーム数"), QString::number(c.normalGames()), QStringLiteral("終了時計数")},
        {QStringLiteral("現在ゲーム数"), QString::number(c.gamesSinceBonus()), {}},
        {QStringLiteral("BIG"), QString::number(c.big()), Odds(c.normalGames(), c.big())},
        {QStringLiteral("REG"), QString::number(c.reg()), Odds(c.normalGames(), c.reg())},
        {QStringLiteral("合成"), QString::number(c.big() + c.reg()),
         Odds(c.normalGames(), c.big() + c.reg())},
        {QStringLiteral("投入枚数"), QString::number(c.coinsIn()), {}},
        {QStringLiteral("払出枚数"), QString::number(c.coinsOut()), {}},
        {QStringLiteral("機械割"),
         c.coinsIn() == 0 ? QStringLiteral("-")
                          : Percent(static_cast<double>(c.coinsOut()) / static_cast<double>(c.coinsIn())),
         QStringLiteral("差枚 ") + Signed(c.coinsOut() - c.coinsIn())},
    };
    history_.clear();
    // Its label decides the colour in paintEvent. A bonus still running shows a text instead of
    // its coins.
    for (const BonusEntry& b : c.LastBonusesOldestFirst(kHistoryRows)) {  // in the cabinet's order
        history_.push_back({b.kind == BonusKind::Big ? QStringLiteral("BIG") : QStringLiteral("REG"),
                            QString::number(b.gamesBefore) + QLatin1Char('G'),
                            b.running ? QStringLiteral("消化中") : Signed(b.coins) + QStringLiteral("枚")});
    }

    // Odds for both models come from the background task, so a change of model costs no wait.
    model_ = c.MostlyAutoPlay() ? TimingModel::AutoPlay : TimingModel::RandomTiming;
    if (OddsReady()) {
        estimate_ = analysis::EstimateSetting(analysis::OddsFor(model_),
                                              analysis::BonusCounts{c.normalGames(), c.big(), c.reg()});
    } else {
        // Drops any earlier estimate rather than leaving figures that no longer match the counts.
        estimate_.reset();
        if (!oddsPoll_.isActive()) oddsPoll_.start();
    }
    update();
}

// Builds its lines from the same fields as paintEvent, so the text follows the picture without a
// paint having taken place.
std::vector<QString> DataCounterWindow::Lines() const {
    std::vector<QString> lines;
    auto join = [](const Row& r) {
        QString line = r.label + QLatin1Char(' ') + r.value;
        if (!r.extra.isEmpty()) line += QLatin1Char(' ') + r.extra;
        return line;
    };
    lines.push_back(QStringLiteral("データカウンター ") + state_);
    for (const Row& r : rows_) lines.push_back(join(r));
    lines.push_back(QStringLiteral("ボーナス履歴"));
    for (std::size_t i = 0; i < history_.size(); ++i)
        lines.push_back(QString::number(i + 1) + QLatin1Char(' ') + join(history_[i]));
    lines.push_back(QStringLiteral("設定推測 ") + ModelText(model_));
    for (int i = 0; i < analysis::kSettingCount; ++i) {
        lines.push_back(QStringLiteral("設定") + QString::number(i + 1) + QLatin1Char(' ') +
                        (estimate_ ? Percent(estimate_->probability[static_cast<std::size_t>(i)])
                                   : QStringLiteral("計算中")));
    }
    lines.push_back(QStringLiteral("期待機械割 ") +
                    (estimate_ ? Percent(estimate_->expectedRate) : QStringLiteral("計算中")));
    return lines;
}

void DataCounterWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), kSilver);
    // The left text takes the given size, the right one stays at 13 pixels.
    auto band = [&](int y, int height, const QString& left, const QString& right, int pixels) {
        painter.fillRect(QRect(0, y, kWidth, height), kCellBlue);
        painter.setFont(ProportionalFont(pixels));
        painter.setPen(kWhite);
        painter.drawText(QRect(8, y, kWidth - 16, height), Qt::AlignLeft | Qt::AlignVCenter, left);
        painter.setPen(kYellow);
        painter.setFont(ProportionalFont(13));
        painter.drawText(QRect(8, y, kWidth - 16, height), Qt::AlignRight | Qt::AlignVCenter, right);
    };
    auto cell = [&](const QRect& r, QColor back, QColor pen, const QFont& font, const QString& text,
                    int align) {
        painter.fillRect(r, back);
        painter.setPen(pen);
        painter.setFont(font);
        painter.drawText(r.adjusted(4, 0, -4, 0), align | Qt::AlignVCenter, text);
    };

    band(0, 26, QStringLiteral("データカウンター"), state_, 15);

    // The counts: a blue label cell, the figure in yellow on black, its odds beside it.
    int y = 32;
    for (const Row& r : rows_) {
        cell(QRect(6, y, 84, 22), kCellBlue, kWhite, ProportionalFont(13), r.label, Qt::AlignLeft);
        cell(QRect(94, y, 70, 22), kBlack, kYellow, FixedFont(16), r.value, Qt::AlignRight);
        cell(QRect(168, y, 82, 22), kBlack, kWhite, FixedFont(14), r.extra, Qt::AlignRight);
        y += 24;
    }

    // The last bonuses, oldest first as on the cabinet: kind, normal games before it, coins it brought.
    y += 4;
    band(y, 20, QStringLiteral("ボーナス履歴"), QStringLiteral("ゲーム数 / 獲得枚数"), 13);
    y += 22;
    // Rows without a bonus are still filled black, which holds the estimate below at a fixed
    // height.
    for (int i = 0; i < kHistoryRows; ++i) {
        const QRect r(6, y, kWidth - 12, 18);
        painter.fillRect(r, kBlack);
        if (i < static_cast<int>(history_.size())) {
            const Row& h = history_[static_cast<std::size_t>(i)];
            painter.setFont(FixedFont(14));
            painter.setPen(kWhite);
            painter.drawText(QRect(12, y, 20, 18), Qt::AlignLeft | Qt::AlignVCenter, QString::number(i + 1));
            // Relies on the exact label that Refresh writes.
            painter.setPen(h.label == QStringLiteral("BIG") ? kBarTop : QColor(120, 200, 255));
            painter.drawText(QRect(34, y, 40, 18), Qt::AlignLeft | Qt::AlignVCenter, h.label);
            painter.setPen(kYellow);
            painter.drawText(QRect(74, y, 70, 18), Qt::AlignRight | Qt::AlignVCenter, h.value);
            painter.setFont(ProportionalFont(14));
            painter.drawText(QRect(148, y, 96, 18), Qt::AlignRight | Qt::AlignVCenter, h.extra);
        }
        y += 20;
    }

    // The estimate: one bar per setting, the likeliest in the stronger colour.
    y += 4;
    band(y, 20, QStringLiteral("設定推測"), ModelText(model_), 13);
    y += 24;
    // Starts at the first setting and moves on a strictly greater probability, so the lowest of
    // equal settings is marked.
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
        painter.drawText(QRect(8, y, 42, 18), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("設定") + QString::number(i + 1));
        const QRect bar(52, y + 2, 136, 14);
        painter.fillRect(bar, kBarBack);
        QString text = QStringLiteral("計算中");
        if (estimate_) {
            const double p = estimate_->probability[static_cast<std::size_t>(i)];
            // Rounded to whole pixels of the 136 available: 0.5 gives 68.
            const int width = static_cast<int>(std::lround(p * bar.width()));
            painter.fillRect(QRect(bar.left(), bar.top(), width, bar.height()), i == top ? kBarTop : kBar);
            text = Percent(p);
        }
        cell(QRect(192, y, 58, 18), kBlack, kYellow, FixedFont(14), text, Qt::AlignRight);
        y += 22;
    }
    y += 2;
    cell(QRect(6, y, 110, 22), kCellBlue, kWhite, ProportionalFont(13), QStringLiteral("期待機械割"),
         Qt::AlignLeft);
    cell(QRect(120, y, 130, 22), kBlack, kYellow, FixedFont(16),
         estimate_ ? Percent(estimate_->expectedRate) : QStringLiteral("計算中"), Qt::AlignRight);
}

void DataCounterWindow::closeEvent(QCloseEvent* event) {
    // Closed by the window system: the same as closing it from the cabinet.
    event->accept();
    // The window still counts as visible here, so SetOpen hides it the usual way, stores the
    // choice and informs openChanged.
    SetOpen(false);
}

void DataCounterWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Moves handled while hidden, such as restoring the kept place, are not written back.
    if (isVisible()) prefs_.setValue(kPositionKey, pos());
}

}  // namespace vellora::windows
