// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/visit_log.h"

#include <QDateTime>

#include "analysis/setting_odds.h"

namespace vellora::history {

std::string LocalTimestamp() {
    const QDateTime now = QDateTime::currentDateTime();
    // A plain local time prints in ISO format without an offset; converting it to a fixed offset
    // makes Qt append one, such as +01:00.
    return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate).toStdString();
}

VisitLog::VisitLog(const Machine& machine, std::function<VisitEnding()> ending,
                   std::function<std::string()> now)
    : machine_(machine), ending_(std::move(ending)), now_(std::move(now)) {}

void VisitLog::VisitStarted() {
    counter_.VisitStarted();
    const PlayerRecord& p = machine_.player();
    // Starting from a fresh record drops whatever an unfinished visit had left. Name and coins are
    // copied now, since the player's coins change during play.
    open_ = VisitRecord{};
    open_.started = now_();
    open_.slot = machine_.state.currentPlayer + 1;
    open_.name = p.name;
    open_.coinsAtStart = p.coins;
    visitOpen_ = true;
}

void VisitLog::GameEvaluated(const SeenGame& game) {
    if (visitOpen_) counter_.GameEvaluated(game);
}

void VisitLog::VisitEnded() {
    // An end without a start, or a second end, records nothing.
    if (!visitOpen_) return;
    visitOpen_ = false;
    counter_.VisitEnded();
    const PlayerRecord& p = machine_.player();
    VisitRecord r = open_;
    r.ended = now_();
    r.setting = static_cast<int>(p.setting->Number());
    r.normalGames = counter_.normalGames();
    r.big = counter_.big();
    r.reg = counter_.reg();
    r.coinsIn = counter_.coinsIn();
    r.coinsOut = counter_.coinsOut();
    r.coinsAtEnd = p.coins;
    r.ending = ending_ ? ending_() : VisitEnding::Left;
    r.mostlyAutoPlay = counter_.MostlyAutoPlay();
    // The choice of model must follow the counts: the same bonuses weigh differently under each
    // model's odds.
    const auto model =
        r.mostlyAutoPlay ? analysis::TimingModel::AutoPlay : analysis::TimingModel::RandomTiming;
    const analysis::SettingEstimate estimate = analysis::EstimateSetting(
        analysis::OddsFor(model), analysis::BonusCounts{r.normalGames, r.big, r.reg});
    for (std::size_t i = 0; i < r.estimate.size(); ++i) r.estimate[i] = estimate.probability[i];
    // Append sets r.id, so storing comes before the copies to last_ and the `recorded` callback.
    // When there is no store or the write fails, both still get the row, with id 0.
    if (store_ != nullptr) {
        std::string error;
        if (!store_->Append(r, error) && failed) failed(error);
    }
    last_ = r;
    if (recorded) recorded(r);
}

}  // namespace vellora::history
