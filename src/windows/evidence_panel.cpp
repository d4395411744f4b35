// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/evidence_panel.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "machine/tables.h"
#include "translations/translations.h"
#include "windows/japanese_fonts.h"

namespace vellora::windows {

namespace {

using analysis::kSmallWins;
using analysis::SmallWin;
using analysis::TimingModel;

// Turns the running record of a visit into win counts, a setting estimate and an outlook, and
// draws them as one narrow column. An update feeds the filter the games it has not yet weighed,
// which after a reset is the whole visit, then refreshes the estimate and at certain moments hands
// a request to the worker. A timer collects the answer later, and the visit number carried in the
// request decides whether it still applies. Painting and the text list read the state left by
// these steps, so the counts and the estimate must be set before a request goes out.
const QColor kSilver(192, 192, 192);
const QColor kCellBlue(0, 96, 184);
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kBlack(0, 0, 0);
const QColor kBarBack(40, 40, 56);
const QColor kBar(255, 128, 162);
const QColor kBarTop(255, 90, 103);
// The fourth value is the alpha, so the black plot shows through the band.
const QColor kBand(0, 96, 184, 110);
const QColor kPath(255, 255, 0);

constexpr int kSubmitEvery = 10;  // normal games between two outlook requests (bonuses ask at once)
constexpr int kPlotHeight = 150;

// The names the reels show.
QString WinName(SmallWin win) {
    // Each case returns, so the empty string after the switch is reached only by a value outside
    // these cases.
    switch (win) {
        case SmallWin::Bell:
            return translations::QtTexts::Tr("ベル");
        case SmallWin::Melon:
            return translations::QtTexts::Tr("スイカ");
        case SmallWin::Plum:
            return translations::QtTexts::Tr("プラム");
        case SmallWin::Cherry:
            return translations::QtTexts::Tr("チェリー");
        case SmallWin::Replay:
            return translations::QtTexts::Tr("リプレイ");
    }
    return {};
}

// Turns a rate per game into "one in so many": 0.125 gives "1/8.0". A rate of zero gives "-" and
// so never reaches the division.
QString Odds(double perGame) {
    return perGame > 0 ? QStringLiteral("1/") + QString::number(1 / perGame, 'f', 1) : QStringLiteral("-");
}

QString Percent(double fraction) {
    return QString::number(100 * fraction, 'f', 1) + QLatin1Char('%');
}

// Only a positive number needs its sign added: 5 gives "+5", 0 stays "0", and a negative number
// brings its own minus.
QString Signed(std::int64_t n) {
    return (n > 0 ? QStringLiteral("+") : QString()) + QString::number(n);
}

// The band's 10% and 90% at `games` normal games, between its points by straight lines.
std::pair<double, double> BandAt(const std::vector<analysis::BandPoint>& band, double games) {
    // Stops at the first segment whose right end reaches `games`, which relies on the points being
    // in rising order of games.
    for (std::size_t i = 1; i < band.size(); ++i) {
        if (static_cast<double>(band[i].games) >= games) {
            const auto& a = band[i - 1];
            const auto& b = band[i];
            // The share of the segment already covered. Between points at 0 and 100 games with
            // lows 0 and -50, 40 games give t = 0.4 and a low of -20.
            const double t = (games - static_cast<double>(a.games)) / static_cast<double>(b.games - a.games);
            return {a.low + t * (b.low - a.low), a.high + t * (b.high - a.high)};
        }
    }
    // Past the last point the band stays flat at its final values. The band must not be empty
    // here, so callers check that first.
    return {band.back().low, band.back().high};
}

}  // namespace

EvidencePanel::EvidencePanel(QWidget* parent) : QWidget(parent) {
    // Keeps keyboard focus from moving to the panel.
    setFocusPolicy(Qt::NoFocus);
    poll_.setInterval(100);
    // The timer fires in the widget's own thread, so the outlook is stored and repainted there and
    // the panel's members need no lock.
    QObject::connect(&poll_, &QTimer::timeout, this, [this] { TakeOutlook(); });
    poll_.start();
}

// Works by comparing the counter with what was seen last time, so a call that brings no new game
// adds nothing to the filter or the win counts.
void EvidencePanel::Update(const VisitCounter& counter, TimingModel model) {
    const std::vector<SeenLines>& lines = counter.normalGameLines();
    // The counter starts each visit from nothing: fewer games than already weighed mean a new visit.
    const bool newVisit = !filter_ || lines.size() < observed_;
    // Dropping the outlook here makes the texts say that it is being computed until an answer for
    // the new visit arrives.
    if (newVisit) {
        ++visit_;
        differences_.clear();
        bonusesSeen_ = 0;
        outlook_.reset();
    }
    // The win counts restart together with the filter because the loop below counts the games
    // again from the first. The coin differences do not depend on the model and are kept.
    if (newVisit || model != model_) {
        model_ = model;
        filter_.emplace(model_);  // a changed model weighs the whole visit again
        observed_ = 0;
        wins_ = {};
    }
    const bool moreGames = lines.size() > observed_;
    for (; observed_ < lines.size(); ++observed_) {
        const analysis::Sighting seen{lines[observed_].lineSymbols, lines[observed_].singlePaid};
        filter_->Observe(seen);
        // Each kind is asked about separately for the same game, not picked as one exclusive
        // result.
        for (SmallWin win : kSmallWins) wins_[static_cast<std::size_t>(win)] += analysis::Shows(seen, win);
    }
    games_ = static_cast<std::int64_t>(lines.size());
    // The new entries take the present coin difference. With one game per call that is one entry;
    // if three games arrive together, all three get the same value.
    if (static_cast<std::int64_t>(differences_.size()) < games_)
        differences_.resize(static_cast<std::size_t>(games_), counter.coinsOut() - counter.coinsIn());
    estimate_ = filter_->Estimate();
    const std::int64_t bonuses = counter.big() + counter.reg();
    // Needs `moreGames` because an update without a new game would otherwise ask again while the
    // count rests on a multiple of ten, say 20.
    if (newVisit || bonuses != bonusesSeen_ || (moreGames && games_ % kSubmitEvery == 0)) Submit(counter);
    bonusesSeen_ = bonuses;
    update();
}

// Reads the estimate, the filter and the game count, so Update must have set them for the current
// visit before calling this.
void EvidencePanel::Submit(const VisitCounter& counter) {
    analysis::OutlookWorker::Request request;
    request.weights = estimate_->probability;
    request.held = filter_->HeldFlag();
    const std::vector<SeenLines>& lines = counter.normalGameLines();
    // The emptiness test comes first because back() needs an element. The replay bit of the last
    // normal game counts only if a game has been played since the last bonus.
    request.replay =
        !lines.empty() && counter.gamesSinceBonus() > 0 && ((lines.back().lineSymbols >> ReplaySymbol) & 1);
    // At least one game is asked for, even at the start of a visit when none has been played.
    request.visitGames = std::max<std::int64_t>(games_, 1);
    request.nextGames = kNextGames;
    request.tag = visit_;
    worker_.Submit(request);
}

void EvidencePanel::TakeOutlook() {
    // An answer with an older visit number is taken from the worker but not shown, so the outlook
    // on display stays as it was.
    if (auto result = worker_.Take(); result && result->request.tag == visit_) {
        outlook_ = std::move(result);
        update();
    }
}

void EvidencePanel::WaitForOutlook() {
    worker_.Drain();
    TakeOutlook();
}

// The order matters beyond reading: paintEvent draws the last entry as the bottom line, so the
// text on the next games must stay last.
std::vector<QString> EvidencePanel::Lines() const {
    std::vector<QString> lines;
    lines.push_back(translations::QtTexts::Tr("小役カウンター"));
    const analysis::SmallWinOddsTable& odds = analysis::SmallWinOdds(model_);
    for (SmallWin win : kSmallWins) {
        const auto w = static_cast<std::size_t>(win);
        // 30 wins in 200 games give 0.15, shown as "1/6.7". The test for zero games avoids
        // dividing by zero.
        const double seen = games_ == 0 ? 0.0 : static_cast<double>(wins_[w]) / static_cast<double>(games_);
        // Row 0 of the table holds setting 1 and row 5 setting 6.
        lines.push_back(WinName(win) + QLatin1Char(' ') + QString::number(wins_[w]) + QLatin1Char(' ') +
                        (wins_[w] == 0 ? QStringLiteral("-") : Odds(seen)) +
                        translations::QtTexts::Tr(" 設定1〜6 ") + Odds(odds[0][w]) +
                        translations::QtTexts::Tr("〜") + Odds(odds[5][w]));
    }
    lines.push_back(translations::QtTexts::Tr("設定推測 全情報"));
    for (int i = 0; i < analysis::kSettingCount; ++i)
        lines.push_back(
            translations::QtTexts::Tr("設定") + QString::number(i + 1) + QLatin1Char(' ') +
            (estimate_ ? Percent(estimate_->probability[static_cast<std::size_t>(i)]) : QStringLiteral("-")));
    const std::int64_t now = differences_.empty() ? 0 : differences_.back();
    QString plot = translations::QtTexts::Tr("差枚数 ") + Signed(now);
    // BandAt reads the last point, so an empty band is ruled out here.
    if (outlook_ && !outlook_->band.empty() && games_ > 0) {
        const auto [low, high] = BandAt(outlook_->band, static_cast<double>(games_));
        plot += translations::QtTexts::Tr(" 予想10〜90% ") + Signed(std::lround(low)) +
                translations::QtTexts::Tr("〜") + Signed(std::lround(high));
    }
    lines.push_back(plot);
    lines.push_back(outlook_ ? translations::QtTexts::Tr("次の1000G: プラス p = ") +
                                   Percent(outlook_->next.ahead) + translations::QtTexts::Tr(" 中央値 ") +
                                   Signed(outlook_->next.median) + translations::QtTexts::Tr("枚")
                             : translations::QtTexts::Tr("次の1000G: 計算中"));
    return lines;
}

void EvidencePanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), kSilver);
    const int w = width();
    // Leaves its own font and pen set on the painter, so later drawing has to choose them anew.
    const auto header = [&](int y, const QString& text) {
        painter.fillRect(QRect(0, y, w, 20), kCellBlue);
        painter.setFont(ProportionalFont(13));
        painter.setPen(kWhite);
        painter.drawText(QRect(8, y, w - 16, 20), Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    const auto text = [&](const QRect& r, const QColor& pen, const QFont& font, const QString& s, int align) {
        painter.setPen(pen);
        painter.setFont(font);
        painter.drawText(r, align | Qt::AlignVCenter, s);
    };

    // The small wins: count, odds as counted, and the range the six settings give.
    header(0, translations::QtTexts::Tr("小役カウンター"));
    painter.setFont(ProportionalFont(11));
    painter.setPen(kYellow);
    painter.drawText(QRect(8, 0, w - 16, 20), Qt::AlignRight | Qt::AlignVCenter,
                     translations::QtTexts::Tr("設定1〜6"));
    const analysis::SmallWinOddsTable& odds = analysis::SmallWinOdds(model_);
    // `y` is the running top edge for everything below; each block adds its own height, so a
    // changed row moves all that follows.
    int y = 24;
    for (SmallWin win : kSmallWins) {
        const auto i = static_cast<std::size_t>(win);
        painter.fillRect(QRect(6, y, w - 12, 18), kBlack);
        text(QRect(10, y, 56, 18), kWhite, ProportionalFont(13), WinName(win), Qt::AlignLeft);
        text(QRect(62, y, 44, 18), kYellow, FixedFont(13), QString::number(wins_[i]), Qt::AlignRight);
        const double seen = games_ == 0 ? 0.0 : static_cast<double>(wins_[i]) / static_cast<double>(games_);
        text(QRect(108, y, 58, 18), kYellow, FixedFont(13), wins_[i] == 0 ? QStringLiteral("-") : Odds(seen),
             Qt::AlignRight);
        // Setting 1's and setting 6's odds, as normal games per win.
        text(QRect(168, y, 82, 18), kWhite, FixedFont(11),
             QString::number(1 / odds[0][i], 'f', 1) + translations::QtTexts::Tr("〜") +
                 QString::number(1 / odds[5][i], 'f', 1),
             Qt::AlignRight);
        y += 20;
    }

    // The estimate from everything seen: two columns of three bars.
    y += 2;
    header(y, translations::QtTexts::Tr("設定推測（全情報）"));
    y += 24;
    int top = 0;
    if (estimate_) {
        // The strict comparison lets the lower setting win a tie, so exactly one bar gets the
        // stronger colour.
        for (int i = 1; i < analysis::kSettingCount; ++i)
            if (estimate_->probability[static_cast<std::size_t>(i)] >
                estimate_->probability[static_cast<std::size_t>(top)])
                top = i;
    }
    for (int i = 0; i < analysis::kSettingCount; ++i) {
        // Settings 1 to 3 fill the left column and 4 to 6 the right. Setting 5 has i = 4, which
        // puts it on the right in the second row, 20 pixels down.
        const int x = i < 3 ? 6 : w / 2 + 2;
        const int row = y + (i % 3) * 20;
        text(QRect(x, row, 16, 18), kBlack, ProportionalFont(12), QString::number(i + 1), Qt::AlignLeft);
        const QRect bar(x + 14, row + 3, 54, 12);
        painter.fillRect(bar, kBarBack);
        if (estimate_) {
            const double p = estimate_->probability[static_cast<std::size_t>(i)];
            painter.fillRect(
                QRect(bar.left(), bar.top(), static_cast<int>(std::lround(p * bar.width())), bar.height()),
                i == top ? kBarTop : kBar);
            text(QRect(x + 70, row, 50, 18), kBlack, FixedFont(12), Percent(p), Qt::AlignRight);
        }
    }
    // Three rows of 20 pixels and a gap of 4.
    y += 64;

    // The visit's difference by normal game against the band expected from its start.
    header(y, translations::QtTexts::Tr("差枚数と予想 10〜90%"));
    y += 22;
    const QRect plot(6, y, w - 12, kPlotHeight);
    painter.fillRect(plot, kBlack);
    // The axis covers at least 100 games, so 30 games fill only the left 30% of the plot.
    const double span = static_cast<double>(std::max<std::int64_t>(games_, 100));
    // Starting both limits at zero keeps the zero line inside the plot even if the visit has only
    // won or only lost.
    double low = 0, high = 0;
    for (std::int64_t d : differences_)
        low = std::min(low, static_cast<double>(d)), high = std::max(high, static_cast<double>(d));
    const bool band = outlook_ && outlook_->band.size() > 1;
    if (band) {
        // The scale also takes in the band, sampled at 21 evenly spaced points, over the games on
        // the axis.
        for (int k = 0; k <= 20; ++k) {
            const auto [l, h] = BandAt(outlook_->band, span * k / 20);
            low = std::min(low, l);
            high = std::max(high, h);
        }
    }
    // A range of at least 100 coins keeps small swings small and the division in `py` away from
    // zero: -20 to 30 becomes -20 to 80.
    if (high - low < 100) high = low + 100;
    const auto px = [&](double games) { return plot.left() + games / span * (plot.width() - 1); };
    // Screen y grows downwards, so the lowest value maps to the bottom edge and the highest to the
    // top.
    const auto py = [&](double coins) {
        return plot.bottom() - (coins - low) / (high - low) * (plot.height() - 1);
    };
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (band) {
        // One closed outline: out along the 90% edge from left to right, then back along the 10%
        // edge.
        QPainterPath area;
        area.moveTo(px(0), py(0));
        for (int k = 1; k <= 40; ++k)
            area.lineTo(px(span * k / 40), py(BandAt(outlook_->band, span * k / 40).second));
        for (int k = 40; k >= 0; --k)
            area.lineTo(px(span * k / 40), py(BandAt(outlook_->band, span * k / 40).first));
        area.closeSubpath();
        painter.fillPath(area, kBand);
    }
    // Drawn after the band and before the visit's path, so the path lies on top of both.
    painter.setPen(QPen(kSilver, 1, Qt::DotLine));
    painter.drawLine(QPointF(plot.left(), py(0)), QPointF(plot.right(), py(0)));
    if (!differences_.empty()) {
        QPainterPath path;
        path.moveTo(px(0), py(0));
        // Thins long visits to about one point per pixel: 2440 games on a plot 244 wide give a
        // stride of 10.
        const std::size_t stride =
            std::max<std::size_t>(1, differences_.size() / static_cast<std::size_t>(plot.width()));
        // Entry i is the difference after game i + 1; game 0 is the starting point at zero.
        for (std::size_t i = 0; i < differences_.size(); i += stride)
            path.lineTo(px(static_cast<double>(i + 1)), py(static_cast<double>(differences_[i])));
        // The stride can step over the newest game, so the path is always ended there.
        path.lineTo(px(static_cast<double>(differences_.size())),
                    py(static_cast<double>(differences_.back())));
        painter.setPen(QPen(kPath, 1.5));
        painter.drawPath(path);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    y += kPlotHeight + 4;

    const std::vector<QString> lines = Lines();
    painter.fillRect(QRect(6, y, w - 12, 20), kBlack);
    text(QRect(10, y, w - 20, 20), kYellow, ProportionalFont(11), lines.back(), Qt::AlignLeft);
}

}  // namespace vellora::windows
