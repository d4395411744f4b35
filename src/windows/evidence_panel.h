// SPDX-License-Identifier: GPL-3.0-or-later

// The data counter's second column: what a player counts beyond the bonuses (each small win and replay,
// with its odds per normal game as counted and as each setting gives it), the setting estimate from
// everything seen (the forward filter over every normal game's lines), and the outlook: this visit's coin
// difference by normal game against the 10-90% band expected from the visit's start under the estimate,
// and the next 1000 games from now. The outlook is computed on a worker thread and shown when it is ready,
// so no game ever waits for it.
#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "analysis/full_evidence.h"
#include "analysis/setting_odds.h"
#include "analysis/visit_outlook.h"
#include "cabinet/visit_counter.h"

namespace vellora::windows {

class EvidencePanel final : public QWidget {
  public:
    static constexpr int kWidth = 256;
    static constexpr int kNextGames = 1000;

    explicit EvidencePanel(QWidget* parent);
    EvidencePanel(const EvidencePanel&) = delete;  // a live widget with a worker thread
    EvidencePanel& operator=(const EvidencePanel&) = delete;

    // After the counter has taken a game, or a visit has started or ended: cheap, called on every game.
    void Update(const VisitCounter& counter, analysis::TimingModel model);

    const std::optional<analysis::SettingEstimate>& fullEstimate() const { return estimate_; }
    // The newest outlook on show, if one has come back from the worker for this visit.
    const std::optional<analysis::OutlookWorker::Result>& outlook() const { return outlook_; }
    // This visit's coin difference after each normal game.
    const std::vector<std::int64_t>& differences() const { return differences_; }
    // Waits for the worker and shows its newest result (tests; the panel polls on its own).
    void WaitForOutlook();
    // Every text on show, in painting order.
    std::vector<QString> Lines() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Submit(const VisitCounter& counter);
    void TakeOutlook();

    analysis::TimingModel model_ = analysis::TimingModel::RandomTiming;
    std::optional<analysis::EvidenceFilter> filter_;
    std::size_t observed_ = 0;  // normal games the filter has seen
    std::int64_t bonusesSeen_ = 0;
    std::array<std::int64_t, analysis::kSmallWinCount> wins_{};
    std::int64_t games_ = 0;
    std::vector<std::int64_t> differences_;
    std::optional<analysis::SettingEstimate> estimate_;
    analysis::OutlookWorker worker_;
    std::optional<analysis::OutlookWorker::Result> outlook_;
    std::int64_t visit_ = 0;  // numbers the visits, so that a late outlook of an earlier one is dropped
    QTimer poll_;
};

}  // namespace vellora::windows
