// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/virtual_event_loop.h"

#include <algorithm>
#include <utility>

namespace vellora::platform {

namespace {

// Signed distance from `from` to `to` on the wrapping clock.
std::int32_t Ahead(ClockMs from, ClockMs to) {
    return static_cast<std::int32_t>(to - from);
}

}  // namespace

struct VirtualEventLoop::TimerSlot {
    VirtualEventLoop* loop = nullptr;  // null once the loop is gone
    std::uint32_t interval = 0;
    std::function<void()> tick;
    bool enabled = false;
    bool ticking = false;  // its handler runs: a pump inside it does not fire it again
    ClockMs due = 0;
    std::uint64_t seq = 0;
    std::uint64_t generation = 0;  // bumped by every enable, so a tick does not reschedule a restarted timer
};

class VirtualEventLoop::VirtualTimer final : public Timer {
  public:
    explicit VirtualTimer(TimerSlot* slot) : slot_(slot) {}
    ~VirtualTimer() override {
        if (slot_->loop != nullptr) slot_->loop->Unregister(slot_);
        if (slot_->ticking) {
            // Destroyed from inside its own tick: the firing loop still holds the slot and frees it.
            slot_->loop = nullptr;
            slot_->enabled = false;
            slot_->tick = {};
            return;
        }
        delete slot_;
    }
    VirtualTimer(const VirtualTimer&) = delete;
    VirtualTimer& operator=(const VirtualTimer&) = delete;

    void SetEnabled(bool enabled) override {
        if (!enabled && !slot_->enabled) return;
        slot_->enabled = enabled;
        if (slot_->loop != nullptr) slot_->loop->dueKnown_ = false;
        if (enabled && slot_->loop != nullptr) {
            slot_->due = slot_->loop->Now() + slot_->interval;
            ++slot_->generation;
        }
    }
    bool Enabled() const override { return slot_->enabled; }

  private:
    TimerSlot* slot_;
};

VirtualEventLoop::~VirtualEventLoop() {
    for (TimerSlot* t : timers_) t->loop = nullptr;
}

void VirtualEventLoop::SetNow(ClockMs now) {
    dueKnown_ = false;
    // Keep every pending tick at the same distance from the clock.
    for (TimerSlot* t : timers_) t->due = now + (t->due - now_);
    tickAtZero_ += now_ - now;
    now_ = now;
}

void VirtualEventLoop::Post(EventKind kind, std::function<void()> deliver) {
    queue_.push_back(Event{kind, std::move(deliver)});
}

void VirtualEventLoop::DiscardKeyboardEvents() {
    std::erase_if(queue_, [](const Event& e) { return e.kind == EventKind::Keyboard; });
}

std::unique_ptr<Timer> VirtualEventLoop::CreateTimer(std::uint32_t intervalMs, std::function<void()> tick) {
    auto* slot = new TimerSlot;
    slot->loop = this;
    slot->interval = intervalMs == 0 ? 1 : intervalMs;  // a 0 ms timer would stop the clock
    slot->tick = std::move(tick);
    slot->seq = nextTimerSeq_++;
    timers_.push_back(slot);
    dueKnown_ = false;
    return std::make_unique<VirtualTimer>(slot);
}

void VirtualEventLoop::Unregister(TimerSlot* slot) {
    std::erase(timers_, slot);
    dueKnown_ = false;
}

bool VirtualEventLoop::Due(const TimerSlot& t) const {
    return t.enabled && !t.ticking && Ahead(now_, t.due) <= 0;
}

bool VirtualEventLoop::NextDue(ClockMs& due) const {
    if (!dueKnown_) {
        // The earliest tick as an absolute clock value stays right while the clock moves forward.
        anyDue_ = false;
        std::int32_t best = 0;
        for (const TimerSlot* t : timers_) {
            if (!t->enabled || t->ticking) continue;
            const std::int32_t ahead = Ahead(now_, t->due);
            if (!anyDue_ || ahead < best) {
                best = ahead;
                anyDue_ = true;
            }
        }
        earliestDue_ = now_ + static_cast<ClockMs>(best);
        dueKnown_ = true;
    }
    if (!anyDue_) return false;
    due = Ahead(now_, earliestDue_) > 0 ? earliestDue_ : now_;
    return true;
}

void VirtualEventLoop::FireDueTimers() {
    // Called at every pump, so the common case (nothing due) returns at once and nothing allocates unless
    // more timers are due at once than the buffer holds.
    ClockMs next = 0;
    if (!NextDue(next) || next != now_) return;
    constexpr std::size_t kBuffer = 16;
    TimerSlot* buffer[kBuffer];
    std::vector<TimerSlot*> overflow;
    std::size_t count = 0;
    for (TimerSlot* t : timers_) {
        if (!Due(*t)) continue;
        if (count < kBuffer) {
            buffer[count] = t;
        } else {
            if (overflow.empty()) overflow.assign(buffer, buffer + kBuffer);
            overflow.push_back(t);
        }
        ++count;
    }
    if (count == 0) return;
    TimerSlot** first = overflow.empty() ? buffer : overflow.data();
    std::stable_sort(first, first + count, [this](const TimerSlot* a, const TimerSlot* b) {
        const std::int32_t da = Ahead(now_, a->due), db = Ahead(now_, b->due);
        return da != db ? da < db : a->seq < b->seq;
    });
    for (std::size_t i = 0; i < count; ++i) {
        TimerSlot* t = first[i];
        // An earlier tick of this pass may have stopped, restarted or destroyed this timer.
        if (std::find(timers_.begin(), timers_.end(), t) == timers_.end() || !Due(*t)) continue;
        const std::uint64_t generation = t->generation;
        const ClockMs firedDue = t->due;
        t->ticking = true;
        dueKnown_ = false;
        std::function<void()> tick = t->tick;  // the handler may destroy its own timer
        tick();
        t->ticking = false;
        dueKnown_ = false;
        if (t->loop == nullptr) {
            delete t;  // destroyed during its tick
            continue;
        }
        if (t->enabled && t->generation == generation) {
            t->due = firedDue + t->interval;
            if (Ahead(now_, t->due) <= 0) t->due = now_ + t->interval;  // missed ticks fire only once
        }
    }
}

void VirtualEventLoop::ServeQueued() {
    for (std::size_t n = queue_.size(); n > 0 && !queue_.empty(); --n) {
        Event e = std::move(queue_.front());
        queue_.pop_front();
        e.deliver();
    }
}

void VirtualEventLoop::WaitUntil(ClockMs deadline) {
    PumpEvents();
    while (!ClockReached(now_, deadline)) {
        if (queue_.empty()) {
            ClockMs due = 0;
            if (NextDue(due) && Ahead(due, deadline) >= 0)
                now_ = due;
            else
                now_ = deadline;
        }
        PumpEvents();
    }
}

void VirtualEventLoop::WaitForEvent() {
    if (!queue_.empty()) return;
    ClockMs due = 0;
    if (NextDue(due)) {
        now_ = due;
        return;
    }
    ++stalls_;
}

void VirtualEventLoop::SetIdleHandler(std::function<bool()> frame) {
    if (inIdle_) {
        // Replaced from inside the running handler: takes effect when it returns.
        pendingIdle_ = std::move(frame);
        idleReplaced_ = true;
        return;
    }
    idle_ = std::move(frame);
    idleDone_ = false;
}

bool VirtualEventLoop::RunIdleTurn() {
    if (inIdle_) return false;
    if (idleDone_ || !idle_) {
        const bool waiting = !queue_.empty();
        ClockMs due = 0;
        if (!waiting && !NextDue(due)) {
            ++stalls_;
            return false;
        }
        WaitForEvent();
        PumpEvents();
        idleDone_ = false;
        return true;
    }
    PumpEvents();
    if (!idle_) return true;  // a handler served above removed the idle handler
    inIdle_ = true;
    ++idleCalls_;
    idleDone_ = idle_();
    inIdle_ = false;
    if (idleReplaced_) {
        idleReplaced_ = false;
        idle_ = std::move(pendingIdle_);
        pendingIdle_ = nullptr;
        idleDone_ = false;
    }
    return true;
}

bool VirtualEventLoop::RunUntil(const std::function<bool()>& until, std::uint64_t maxTurns) {
    for (std::uint64_t turn = 0; !until(); ++turn) {
        if (turn >= maxTurns || !RunIdleTurn()) return false;
    }
    return true;
}

}  // namespace vellora::platform
