// SPDX-License-Identifier: GPL-3.0-or-later

// Builds the history's row of each visit from what the cabinet reports, as the data counter counts it, and
// stores it when the visit ends. The row's setting estimate is the data counter's: the counts weighed with
// the odds of the player's presses, or of auto play when it pulled most levers.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cabinet/play_observer.h"
#include "cabinet/visit_counter.h"
#include "history/history_store.h"
#include "machine/machine.h"

namespace vellora::history {

// The local time now, ISO 8601 with its UTC offset, to the second.
std::string LocalTimestamp();

class VisitLog final : public PlayObserver {
  public:
    // `machine` must outlive the log; `ending` tells how the visit that is ending ended; `now` gives the time
    // stamps (LocalTimestamp unless a test fixes them).
    VisitLog(const Machine& machine, std::function<VisitEnding()> ending,
             std::function<std::string()> now = LocalTimestamp);

    // Where rows go; nullptr: nowhere (the history could not be opened). Must outlive the log or be replaced.
    void SetStore(HistoryStore* store) { store_ = store; }
    // Told of every ended visit after its row was stored (or could not be).
    std::function<void(const VisitRecord& record)> recorded;
    // Told when a row could not be stored, with the reason.
    std::function<void(const std::string& error)> failed;

    void VisitStarted() override;
    void GameEvaluated(const SeenGame& game) override;
    void VisitEnded() override;

    // The row of the last ended visit.
    const std::optional<VisitRecord>& last() const { return last_; }

  private:
    const Machine& machine_;
    std::function<VisitEnding()> ending_;
    std::function<std::string()> now_;
    HistoryStore* store_ = nullptr;
    VisitCounter counter_;
    VisitRecord open_;
    bool visitOpen_ = false;
    std::optional<VisitRecord> last_;
};

}  // namespace vellora::history
