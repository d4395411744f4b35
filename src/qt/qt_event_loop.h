// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/event_loop.h"

namespace vellora::qt {

// The event loop of the running QApplication as the game sees it. The idle handler runs from a 0 ms timer,
// one call per idle turn; while it reports done the timer is stopped, and the next event that arrives starts
// it again. Frames, pumps, waits and message boxes hold the idle handler off, so it never runs inside any of
// them. Waits sleep in the event loop: a precise wake-up timer re-armed on every pass ends the sleep at the
// deadline, and any event ends it earlier to be served. Construct after the QApplication, on its thread.
class QtEventLoop final : public QObject, public platform::EventLoop {
  public:
    QtEventLoop();
    ~QtEventLoop() override;
    // Installed as the application's event filter.
    QtEventLoop(const QtEventLoop&) = delete;
    QtEventLoop& operator=(const QtEventLoop&) = delete;

    platform::ClockMs Now() override;
    std::uint32_t TickCount() override;
    void PumpEvents() override;
    void WaitUntil(platform::ClockMs deadline) override;
    void Sleep(std::uint32_t ms) override;
    void WaitForEvent() override;
    void SetIdleHandler(std::function<bool()> frame) override;
    std::unique_ptr<platform::Timer> CreateTimer(std::uint32_t intervalMs,
                                                 std::function<void()> tick) override;

    // Holds the idle handler off while alive (frames, pumps, waits and modal boxes take one).
    class IdleHold {
      public:
        explicit IdleHold(QtEventLoop& loop);
        ~IdleHold();
        IdleHold(const IdleHold&) = delete;
        IdleHold& operator=(const IdleHold&) = delete;

      private:
        QtEventLoop& loop_;
    };

    // For tests and the benchmark: whether the idle timer is armed, and how many idle calls were made.
    bool IdleArmed() const { return idleTimer_.isActive(); }
    std::uint64_t IdleCalls() const { return idleCalls_; }
    // For the screenshot tests: TickCount() returns `ticks` from now on, so the generator is seeded the same
    // way in every run and a visit under auto play draws the same games.
    void FixTickCount(std::uint32_t ticks) { fixedTicks_ = ticks; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RunIdle();
    void UpdateIdleTimer();

    QTimer idleTimer_;
    QTimer wakeTimer_;
    std::function<bool()> idleHandler_;
    bool idlePending_ = false;  // the handler is due at the next idle turn
    bool inFrame_ = false;
    bool replacedInFrame_ = false;
    int holds_ = 0;
    std::uint64_t idleCalls_ = 0;
    std::optional<std::uint32_t> fixedTicks_;
};

}  // namespace vellora::qt
