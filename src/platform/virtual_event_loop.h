// SPDX-License-Identifier: GPL-3.0-or-later

// The headless event loop: a virtual millisecond clock that never waits, an event queue that tests and the
// headless tool fill with injected input, and timers that fire in virtual time. A whole visit driven on it
// replays exactly, whatever the speed of the machine it runs on.
//
// Time moves only when code waits or sleeps: WaitUntil jumps the clock from one due timer tick to the next
// and finally to the deadline, serving queued events and ticks at every stop; Sleep jumps without serving
// anything; WaitForEvent jumps to the next tick when nothing is queued. Nothing else advances the clock.
//
// The idle hook is driven from outside: RunIdleTurn() is one turn of the toolkit's message loop (serve what
// is queued, then call the idle handler once, or, after it reported done, wait for the next event or tick).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/event_loop.h"

namespace vellora::platform {

class VirtualEventLoop final : public EventLoop {
  public:
    // Kinds of queued events; a message box discards the keyboard ones already waiting.
    enum class EventKind { Keyboard, Mouse, Other };

    VirtualEventLoop() = default;
    ~VirtualEventLoop() override;
    VirtualEventLoop(const VirtualEventLoop&) = delete;  // timers and handlers point back into the loop
    VirtualEventLoop& operator=(const VirtualEventLoop&) = delete;

    // EventLoop.
    ClockMs Now() override { return now_; }
    std::uint32_t TickCount() override { return tickAtZero_ + now_; }
    // Serves the events queued at the time of the call, in order, then every timer due at the current time
    // (each once, by due time, ties by creation order). The clock does not move.
    void PumpEvents() override {
        if (!queue_.empty()) ServeQueued();
        if (!dueKnown_ || (anyDue_ && static_cast<std::int32_t>(now_ - earliestDue_) >= 0)) FireDueTimers();
    }
    // Pumps once, then while Now() < deadline (wrapping comparison): jumps to the earlier of the next due
    // tick and the deadline and pumps there. Events queued by handlers meanwhile are served without moving
    // the clock.
    void WaitUntil(ClockMs deadline) override;
    void Sleep(std::uint32_t ms) override { now_ += ms; }
    // Returns at once when an event is queued or a timer is due; otherwise jumps the clock to the next
    // timer tick (served by the next pump). With no event and no enabled timer it returns without waiting
    // and counts a stall: nothing could ever wake a real loop there.
    void WaitForEvent() override;
    // Replacing the handler from inside it takes effect when the running call returns.
    void SetIdleHandler(std::function<bool()> frame) override;
    // Enabling a timer starts a fresh interval at the current time, also when it was running (as the real
    // platform's timers do). A tick that was missed while nobody pumped (a Sleep, a long handler) fires once
    // late and the next one falls an interval after the current time.
    std::unique_ptr<Timer> CreateTimer(std::uint32_t intervalMs, std::function<void()> tick) override;

    // The clock, for tests: set it anywhere, for example just before the 2^32 wrap.
    void SetNow(ClockMs now);
    // TickCount() reads `count` now and advances with the clock.
    void SetTickCount(std::uint32_t count) { tickAtZero_ = count - now_; }

    // Queues an event; `deliver` runs when a pump serves it.
    void Post(EventKind kind, std::function<void()> deliver);
    // Drops the keyboard events waiting in the queue.
    void DiscardKeyboardEvents();
    std::size_t PendingEvents() const { return queue_.size(); }

    // One turn of the message loop, called from outside any handler: serves the queued events and due ticks,
    // then calls the idle handler once. If the handler reported done on its last call, the turn instead
    // waits for the next event (WaitForEvent) and serves it; the handler runs again on a later turn.
    // Returns false when nothing could happen: no handler to call and nothing to wait for, or a call from
    // inside the idle handler (which is never re-entered).
    bool RunIdleTurn();
    // Runs turns until `until` holds (tested before every turn). Returns false when a turn could not run
    // or after `maxTurns` turns without `until` holding.
    bool RunUntil(const std::function<bool()>& until, std::uint64_t maxTurns = UINT64_MAX);

    bool IdleDone() const { return idleDone_; }
    bool InIdleHandler() const { return inIdle_; }
    std::uint64_t IdleCalls() const { return idleCalls_; }
    std::uint64_t Stalls() const { return stalls_; }

  private:
    struct TimerSlot;
    class VirtualTimer;

    void ServeQueued();  // the events queued at the time of the call
    bool Due(const TimerSlot& t) const;
    // The earliest tick of an enabled timer not running its handler; false when there is none.
    bool NextDue(ClockMs& due) const;
    void FireDueTimers();
    void Unregister(TimerSlot* slot);

    ClockMs now_ = 0;
    std::uint32_t tickAtZero_ = 0;
    struct Event {
        EventKind kind;
        std::function<void()> deliver;
    };
    std::deque<Event> queue_;
    std::vector<TimerSlot*> timers_;  // in creation order
    std::uint64_t nextTimerSeq_ = 0;
    // Cache of the earliest tick of the enabled, idle timers; any change to a timer clears dueKnown_.
    mutable bool dueKnown_ = false;
    mutable bool anyDue_ = false;
    mutable ClockMs earliestDue_ = 0;

    std::function<bool()> idle_;
    std::function<bool()> pendingIdle_;
    bool idleReplaced_ = false;
    bool idleDone_ = false;
    bool inIdle_ = false;
    std::uint64_t idleCalls_ = 0;
    std::uint64_t stalls_ = 0;
};

}  // namespace vellora::platform
