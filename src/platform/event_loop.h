// SPDX-License-Identifier: GPL-3.0-or-later

// The clock, the event pump, waits, sleeps, timers and the idle hook. Everything runs on one thread:
// event handlers, timer ticks and the idle handler all run from inside the pump.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace vellora::platform {

using ClockMs = std::uint32_t;

// Whether the wrapping clock reading `now` is at or past `deadline`. They are compared by their signed
// distance, so a wait that spans the clock's turn-over at 2^32 ms ends on time instead of some 49 days later.
constexpr bool ClockReached(ClockMs now, ClockMs deadline) {
    return static_cast<std::int32_t>(now - deadline) >= 0;
}

// A periodic timer. Created disabled; enabling it (again) starts a fresh interval. Ticks run only while
// events are being served. A tick handler is not re-entered by a pump inside itself.
class Timer {
  public:
    virtual ~Timer() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
};

class EventLoop {
  public:
    virtual ~EventLoop() = default;

    // Milliseconds of a monotonic clock, wrapping at 2^32: the frame and animation clock.
    virtual ClockMs Now() = 0;

    // Milliseconds since the system started; used only to seed the lottery generator.
    virtual std::uint32_t TickCount() = 0;

    // Serves every pending event once and returns. Never runs the idle handler.
    virtual void PumpEvents() = 0;

    // Serves events at least once, then until ClockReached(Now(), deadline). Real time passes asleep in the
    // event loop, not spinning. Never runs the idle handler.
    virtual void WaitUntil(ClockMs deadline) = 0;

    // Sleeps without serving any event.
    virtual void Sleep(std::uint32_t ms) = 0;

    // Blocks until at least one event is waiting (it is not served).
    virtual void WaitForEvent() = 0;

    // Installs the idle handler: called once per idle turn of the event loop. It returns `done`: true means
    // "do not call me again until the next event has arrived", false means "call me again at once".
    // A pump or wait inside the handler never calls it again (no re-entry). Replaces any earlier handler.
    virtual void SetIdleHandler(std::function<bool()> frame) = 0;

    // A timer of the given interval whose ticks call `tick`.
    virtual std::unique_ptr<Timer> CreateTimer(std::uint32_t intervalMs, std::function<void()> tick) = 0;
};

}  // namespace vellora::platform
