// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/qt_event_loop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <chrono>
#include <climits>
#include <thread>
#include <utility>

namespace vellora::qt {

namespace {

std::int64_t MonotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A QTimer of the precise kind whose handler is never entered again from a pump inside itself.
class QtTimer final : public platform::Timer {
  public:
    QtTimer(std::uint32_t intervalMs, std::function<void()> tick) : tick_(std::move(tick)) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(int(std::min<std::uint32_t>(intervalMs, INT_MAX)));
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (inTick_) return;
            inTick_ = true;
            tick_();
            inTick_ = false;
        });
    }
    void SetEnabled(bool enabled) override {
        if (enabled)
            timer_.start();  // a fresh interval, also when already running
        else
            timer_.stop();
    }
    bool Enabled() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
    std::function<void()> tick_;
    bool inTick_ = false;
};

// Events that our own drawing and waiting cause; they are not news from the outside world.
bool IsOwnEvent(const QEvent* event) {
    switch (event->type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
            return true;
        default:
            return false;
    }
}

}  // namespace

QtEventLoop::IdleHold::IdleHold(QtEventLoop& loop) : loop_(loop) {
    if (++loop_.holds_ == 1) loop_.UpdateIdleTimer();
}

QtEventLoop::IdleHold::~IdleHold() {
    if (--loop_.holds_ == 0) loop_.UpdateIdleTimer();
}

QtEventLoop::QtEventLoop() {
    idleTimer_.setInterval(0);
    connect(&idleTimer_, &QTimer::timeout, this, [this] { RunIdle(); });
    wakeTimer_.setSingleShot(true);
    wakeTimer_.setTimerType(Qt::PreciseTimer);
    QCoreApplication::instance()->installEventFilter(this);
}

QtEventLoop::~QtEventLoop() {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeEventFilter(this);
}

platform::ClockMs QtEventLoop::Now() {
    return platform::ClockMs(MonotonicNs() / 1'000'000);
}

std::uint32_t QtEventLoop::TickCount() {
    if (fixedTicks_) return *fixedTicks_;
    return std::uint32_t(MonotonicNs() / 1'000'000);
}

void QtEventLoop::PumpEvents() {
    IdleHold hold(*this);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventLoop::WaitUntil(platform::ClockMs deadline) {
    IdleHold hold(*this);
    constexpr std::int64_t kMs = 1'000'000;
    // The sleep in the event loop ends this much before the deadline: Qt's timers count whole milliseconds
    // from when they were started and may fire up to a millisecond late. The rest is slept exactly.
    constexpr std::int64_t kMargin = 2 * kMs;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const std::int64_t nowNs = MonotonicNs();
        const platform::ClockMs now = platform::ClockMs(nowNs / kMs);
        if (platform::ClockReached(now, deadline)) break;
        // When the millisecond count turns over to `deadline`.
        const std::int64_t remaining = std::int64_t(deadline - now) * kMs - nowNs % kMs;
        if (remaining > kMargin) {
            const std::int64_t sleepMs = std::min<std::int64_t>((remaining - kMargin) / kMs + 1, INT_MAX);
            wakeTimer_.start(int(sleepMs));
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        } else {
            std::this_thread::sleep_for(std::chrono::nanoseconds(remaining));
        }
    }
    wakeTimer_.stop();
}

void QtEventLoop::Sleep(std::uint32_t ms) {
    QThread::msleep(ms);
}

void QtEventLoop::WaitForEvent() {
    // Qt cannot block for an event without dispatching it: the first events to arrive are served here.
    IdleHold hold(*this);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void QtEventLoop::SetIdleHandler(std::function<bool()> frame) {
    idleHandler_ = std::move(frame);
    idlePending_ = true;
    replacedInFrame_ = inFrame_;
    UpdateIdleTimer();
}

std::unique_ptr<platform::Timer> QtEventLoop::CreateTimer(std::uint32_t intervalMs,
                                                          std::function<void()> tick) {
    return std::make_unique<QtTimer>(intervalMs, std::move(tick));
}

void QtEventLoop::UpdateIdleTimer() {
    // A running 0 ms timer would also keep every nested wait from sleeping, so it runs only when it may fire.
    const bool wanted = idleHandler_ && idlePending_ && holds_ == 0;
    if (wanted && !idleTimer_.isActive())
        idleTimer_.start();
    else if (!wanted && idleTimer_.isActive())
        idleTimer_.stop();
}

void QtEventLoop::RunIdle() {
    if (holds_ > 0 || !idleHandler_) return;
    bool done = false;
    idlePending_ = false;
    replacedInFrame_ = false;
    {
        IdleHold hold(*this);
        ++idleCalls_;
        // Copied: the handler may replace itself.
        const std::function<bool()> handler = idleHandler_;
        inFrame_ = true;
        done = handler();
        inFrame_ = false;
    }
    // Events served inside the frame were its own business; only later ones wake a finished handler.
    // A handler installed during the frame runs at the next idle turn whatever the old one answered.
    idlePending_ = !done || replacedInFrame_;
    UpdateIdleTimer();
}

bool QtEventLoop::eventFilter(QObject* watched, QEvent* event) {
    if (!idlePending_ && watched != &idleTimer_ && watched != &wakeTimer_ && !IsOwnEvent(event)) {
        idlePending_ = true;
        UpdateIdleTimer();
    }
    return false;
}

}  // namespace vellora::qt
