// SPDX-License-Identifier: GPL-3.0-or-later

// The data counter beside the cabinet, like the counters halls put above each machine: a panel on the
// cabinet window's right side showing this visit's games, bonuses, coins and last bonuses, and the setting
// estimate players make from them. Being part of the cabinet window, it goes wherever the cabinet goes,
// never covers it and never takes the keys, whatever the window system. It learns of the play only as a
// player sees it (the cabinet's PlayObserver reports). Whether it is open is the program's own preference;
// the players' settings file never hears of it.
#pragma once

#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <future>
#include <optional>
#include <vector>

#include "analysis/setting_estimate.h"
#include "analysis/setting_odds.h"
#include "cabinet/play_observer.h"
#include "cabinet/visit_counter.h"
#include "machine/cabinet_layout.h"
#include "qt/qt_window.h"
#include "windows/evidence_panel.h"

namespace vellora::windows {

class DataCounterPanel final : public QWidget, public PlayObserver {
  public:
    static constexpr int kWidth = 256;  // one column: the cabinet and the counter fit a 1024-pixel screen
    static constexpr int kHeight = kCabinetHeight;

    // `prefs` keeps the open state; `cabinet` is the cabinet window, which takes the panel as its side
    // panel. Both must outlive the panel. The panel shows once a visit has started, when it is open and the
    // cabinet is not in full screen.
    DataCounterPanel(QSettings& prefs, qt::QtWindow& cabinet);
    ~DataCounterPanel() override;
    // A live widget inside the cabinet window.
    DataCounterPanel(const DataCounterPanel&) = delete;
    DataCounterPanel& operator=(const DataCounterPanel&) = delete;

    bool IsOpen() const { return open_; }
    // Opens or closes the counter and keeps the choice.
    void SetOpen(bool open);
    void Toggle() { SetOpen(!open_); }
    // Hidden while the cabinet fills the screen; back with the window mode.
    void SetCabinetFullScreen(bool fullScreen);
    // Whether the panel is on the cabinet window's side now (shown there whenever the window is).
    bool Shown() const { return cabinet_.SidePanelShown(); }
    // Told whenever the open state changes.
    std::function<void(bool open)> openChanged;

    // PlayObserver: a new visit clears the counts; an ended one stays on show until the next starts.
    void VisitStarted() override;
    void GameEvaluated(const SeenGame& game) override;
    void VisitEnded() override;

    const VisitCounter& counter() const { return counter_; }
    analysis::TimingModel timingModel() const { return model_; }
    // The estimate on show; empty while the odds are still being computed.
    const std::optional<analysis::SettingEstimate>& estimate() const { return estimate_; }
    // Every text on show, one entry per row or bar, in painting order (the parts of a row joined by spaces).
    std::vector<QString> Lines() const;
    // The second column: small wins, the estimate from everything seen and the outlook. A click on the
    // counter shows or hides it (the window widens by it); the choice is kept in the preferences.
    EvidencePanel& evidence() { return evidence_; }
    bool EvidenceShown() const { return evidenceShown_; }
    void SetEvidenceShown(bool shown);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    struct Row {
        QString label, value, extra;
    };

    void Refresh();
    void ApplyVisibility();
    bool OddsReady();

    QSettings& prefs_;
    qt::QtWindow& cabinet_;
    VisitCounter counter_;
    bool open_ = false;
    bool cabinetFullScreen_ = false;
    std::shared_future<void> odds_;  // the exact odds are computed once, off the event thread
    QTimer oddsPoll_;
    analysis::TimingModel model_ = analysis::TimingModel::RandomTiming;
    std::optional<analysis::SettingEstimate> estimate_;
    QString state_;
    std::vector<Row> rows_;
    std::vector<Row> history_;
    EvidencePanel evidence_{this};
    bool evidenceShown_ = false;
};

}  // namespace vellora::windows
