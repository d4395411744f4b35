// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "qt/qt_event_loop.h"
#include "test_support.h"

namespace vellora::qt {
namespace {

using test::TestApp;

// Runs the application's event loop for `ms` milliseconds of real time.
void RunFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the application's event loop until `done` holds (checked every few milliseconds) or `capMs` passed.
void RunUntil(const std::function<bool()>& done, int capMs = 3000) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done()) loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(capMs, &loop, &QEventLoop::quit);
    loop.exec();
}

struct EventLoopTest : ::testing::Test {
    QApplication& app = TestApp();
    QtEventLoop loop;
};

TEST_F(EventLoopTest, IdleHandlerIsNeverReenteredByPumpsWaitsOrPostedWork) {
    int depth = 0, maxDepth = 0, frames = 0, timerTicks = 0;
    auto timer = loop.CreateTimer(2, [&] { ++timerTicks; });
    timer->SetEnabled(true);
    loop.SetIdleHandler([&] {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        ++frames;
        QTimer::singleShot(0, [] {});  // posted work that a pump inside the frame serves
        loop.PumpEvents();
        loop.WaitUntil(loop.Now() + 5);
        --depth;
        return false;
    });
    RunUntil([&] { return frames > 5 && timerTicks > 5; });
    loop.SetIdleHandler({});
    EXPECT_EQ(maxDepth, 1);
    EXPECT_GT(frames, 5);
    EXPECT_GT(timerTicks, 5);  // the timer was served inside the frames' waits
}

TEST_F(EventLoopTest, IdleHandlerRunsContinuouslyUntilDoneThenWaitsForTheNextEvent) {
    int frames = 0;
    bool done = false;
    loop.SetIdleHandler([&] {
        ++frames;
        return done;
    });
    RunUntil([&] { return frames > 20; }, 10000);
    EXPECT_GT(frames, 20);  // called again and again while not done
    EXPECT_TRUE(loop.IdleArmed());

    done = true;
    RunFor(10);
    const int afterDone = frames;
    RunFor(50);  // nothing arrives but the end of this wait
    EXPECT_LE(frames, afterDone + 1);

    const int beforeEvent = frames;
    QTimer::singleShot(0, [] {});  // the next event
    RunFor(200);  // long enough that the frame it wakes is served even when the process is held up
    EXPECT_GE(frames, beforeEvent + 1);
    EXPECT_LE(frames, beforeEvent + 3);
    loop.SetIdleHandler({});
}

TEST_F(EventLoopTest, AHandlerInstalledFromInsideAFrameRunsAtTheNextIdleTurn) {
    int oldCalls = 0, newCalls = 0;
    loop.SetIdleHandler([&] {
        ++oldCalls;
        loop.SetIdleHandler([&] {
            ++newCalls;
            return true;
        });
        return true;  // done, yet the new handler is due
    });
    RunUntil([&] { return newCalls > 0; }, 500);
    EXPECT_EQ(oldCalls, 1);
    EXPECT_GE(newCalls, 1);
    loop.SetIdleHandler({});
}

TEST_F(EventLoopTest, PumpsAndWaitsOutsideAFrameDoNotCallTheIdleHandler) {
    int frames = 0;
    loop.SetIdleHandler([&] {
        ++frames;
        return false;
    });
    frames = 0;
    loop.PumpEvents();
    loop.WaitUntil(loop.Now() + 10);
    bool arrived = false;
    const platform::ClockMs before = loop.Now();  // taken first: a hold-up after it only lengthens the wait
    QTimer::singleShot(20, Qt::PreciseTimer, [&] { arrived = true; });
    loop.WaitForEvent();
    EXPECT_TRUE(arrived);                 // asleep until the timer's event came, and served it
    EXPECT_GE(loop.Now() - before, 19u);  // a precise timer does not fire early
    EXPECT_EQ(frames, 0);
    loop.SetIdleHandler({});
}

TEST_F(EventLoopTest, TimersTickInTheOrderOfTheirDeadlines) {
    // Served as they fall due, and after the process was held up with all of them overdue at once: the
    // earlier deadline goes first; equal intervals tick in the order they were enabled. The intervals lie
    // 100 ms apart, so that enabling them one after another on a loaded machine (or in the checked build)
    // does not reorder the deadlines.
    for (const bool heldUp : {false, true}) {
        SCOPED_TRACE(heldUp ? "held up past every deadline" : "served as they fall due");
        std::string order;
        std::vector<std::unique_ptr<platform::Timer>> timers;
        const std::pair<char, std::uint32_t> intervals[] = {
            {'a', 400}, {'b', 300}, {'c', 100}, {'x', 200}, {'y', 200}};
        for (const auto& [name, interval] : intervals) {
            const size_t index = timers.size();
            timers.push_back(loop.CreateTimer(interval, [&, name = name, index] {
                order += name;
                timers[index]->SetEnabled(false);
            }));
        }
        auto never = loop.CreateTimer(1, [&] { order += '!'; });
        for (auto& timer : timers) timer->SetEnabled(true);
        EXPECT_FALSE(never->Enabled());
        if (heldUp) loop.Sleep(450);  // serves nothing
        EXPECT_EQ(order, "");
        for (const platform::ClockMs start = loop.Now(); order.size() < 5 && loop.Now() - start < 5000;)
            loop.WaitUntil(loop.Now() + 10);
        EXPECT_EQ(order, "cxyba");
    }
}

TEST_F(EventLoopTest, EnablingAgainStartsAFreshIntervalAndTicksAreNotReentered) {
    int ticks = 0, depth = 0, maxDepth = 0;
    std::unique_ptr<platform::Timer> timer;
    timer = loop.CreateTimer(5, [&] {
        ++ticks;
        maxDepth = std::max(maxDepth, ++depth);
        loop.Sleep(12);  // overdue again before the handler is through
        loop.PumpEvents();
        --depth;
    });
    timer->SetEnabled(true);
    for (const platform::ClockMs start = loop.Now(); ticks < 3 && loop.Now() - start < 3000;)
        loop.WaitUntil(loop.Now() + 10);
    timer->SetEnabled(false);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(maxDepth, 1);

    int fresh = 0;
    auto restarted = loop.CreateTimer(2000, [&] { ++fresh; });
    restarted->SetEnabled(true);
    for (int i = 0; i < 5; ++i) {
        loop.WaitUntil(loop.Now() + 20);
        restarted->SetEnabled(true);  // restarted every 20 ms or so: a 2 s interval never completes
    }
    EXPECT_EQ(fresh, 0);
    EXPECT_TRUE(restarted->Enabled());
}

TEST_F(EventLoopTest, DeadlineWaitsServeEventsAndNeverEndEarly) {
    bool served = false;
    QTimer::singleShot(3, [&] { served = true; });
    const platform::ClockMs deadline = loop.Now() + 15;
    loop.WaitUntil(deadline);
    EXPECT_TRUE(served);
    EXPECT_GE(loop.Now(), deadline);

    // Accuracy of 15 ms frame waits, reported for information only.
    const auto steadyMs = [] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    std::vector<double> late;
    double next = std::floor(steadyMs()) + 15;  // the clock counts these milliseconds, modulo 2^32
    for (int i = 0; i < 40; ++i, next += 15) {
        loop.WaitUntil(platform::ClockMs(std::uint64_t(next)));
        late.push_back(steadyMs() - next);
        ASSERT_GE(late.back(), 0.0);
    }
    std::sort(late.begin(), late.end());
    std::printf("15 ms deadline waits: median %.3f ms late, max %.3f ms late\n", late[late.size() / 2],
                late.back());
}

TEST_F(EventLoopTest, ClockCountsMilliseconds) {
    const platform::ClockMs before = loop.Now();
    loop.Sleep(20);
    const platform::ClockMs elapsed = loop.Now() - before;
    EXPECT_GE(elapsed, 20u);
    EXPECT_LT(elapsed, 2000u);
    EXPECT_NE(loop.TickCount(), 0u);
}

}  // namespace
}  // namespace vellora::qt
