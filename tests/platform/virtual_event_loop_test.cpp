// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/virtual_event_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/virtual_desktop.h"
#include "platform/virtual_window.h"

namespace vellora::platform {
namespace {

using Kind = VirtualEventLoop::EventKind;

TEST(VirtualEventLoop, WaitJumpsFromTickToTickThenToTheDeadline) {
    VirtualEventLoop loop;
    std::vector<ClockMs> ticks;
    auto timer = loop.CreateTimer(40, [&] { ticks.push_back(loop.Now()); });
    timer->SetEnabled(true);
    loop.WaitUntil(130);
    EXPECT_EQ(loop.Now(), 130u);
    EXPECT_EQ(ticks, (std::vector<ClockMs>{40, 80, 120}));
    // A tick due exactly at the deadline fires before the wait returns.
    loop.WaitUntil(160);
    EXPECT_EQ(ticks.back(), 160u);
    // Sleep serves nothing; the missed ticks fire once, late, and the next falls an interval later.
    loop.Sleep(100);
    EXPECT_EQ(ticks.size(), 4u);
    loop.PumpEvents();
    EXPECT_EQ(ticks, (std::vector<ClockMs>{40, 80, 120, 160, 260}));
    loop.WaitUntil(300);
    EXPECT_EQ(ticks.back(), 300u);
    EXPECT_EQ(loop.Now(), 300u);
}

TEST(ClockReached, ComparesByDistanceAcrossTheWrap) {
    static_assert(ClockReached(100, 100) && ClockReached(101, 100) && !ClockReached(99, 100));
    static_assert(ClockReached(5, 0xFFFFFFF0u) && !ClockReached(0xFFFFFFF0u, 5));  // 21 ms across the wrap
    SUCCEED();
}

TEST(VirtualEventLoop, WaitComparesAcrossTheClockWrap) {
    VirtualEventLoop loop;
    loop.SetNow(0xFFFFFFF0u);
    std::vector<ClockMs> ticks;
    auto timer = loop.CreateTimer(10, [&] { ticks.push_back(loop.Now()); });
    timer->SetEnabled(true);
    loop.WaitUntil(0xFFFFFFF0u + 25);
    EXPECT_EQ(loop.Now(), 9u);
    EXPECT_EQ(ticks, (std::vector<ClockMs>{0xFFFFFFFAu, 4u}));
    // A deadline already passed still pumps once and returns at once.
    int served = 0;
    loop.Post(Kind::Other, [&] { ++served; });
    loop.WaitUntil(5);
    EXPECT_EQ(served, 1);
    EXPECT_EQ(loop.Now(), 9u);
}

TEST(VirtualEventLoop, TimersFireInDueOrderTiesByCreation) {
    VirtualEventLoop loop;
    std::string order;
    auto slow = loop.CreateTimer(250, [&] { order += 's'; });
    auto fastA = loop.CreateTimer(100, [&] { order += 'a'; });
    auto fastB = loop.CreateTimer(100, [&] { order += 'b'; });
    fastB->SetEnabled(true);
    fastA->SetEnabled(true);
    slow->SetEnabled(true);
    loop.WaitUntil(500);
    // 100 ab, 200 ab, 250 s, 300 ab, 400 ab, 500 sab: s was created first.
    EXPECT_EQ(order, "ababsababsab");
    // Enabling restarts the interval, also for a running timer.
    order.clear();
    fastB->SetEnabled(false);
    slow->SetEnabled(false);
    loop.WaitUntil(530);
    fastA->SetEnabled(true);
    fastB->SetEnabled(true);
    loop.WaitUntil(640);
    EXPECT_EQ(order, "ab");  // both at 630, not a at 600
    EXPECT_EQ(loop.Now(), 640u);
}

TEST(VirtualEventLoop, PumpServesQueuedEventsThenDueTicksWithoutMovingTheClock) {
    VirtualEventLoop loop;
    std::string log;
    auto timer = loop.CreateTimer(10, [&] { log += 't'; });
    timer->SetEnabled(true);
    loop.Post(Kind::Keyboard, [&] {
        log += 'k';
        loop.Post(Kind::Other, [&] { log += 'p'; });  // queued meanwhile: served by the next pump
    });
    loop.Post(Kind::Mouse, [&] { log += 'm'; });
    loop.PumpEvents();
    EXPECT_EQ(log, "km");
    EXPECT_EQ(loop.Now(), 0u);
    loop.Sleep(10);
    loop.PumpEvents();
    EXPECT_EQ(log, "kmpt");
    loop.Post(Kind::Keyboard, [&] { log += 'K'; });
    loop.Post(Kind::Mouse, [&] { log += 'M'; });
    loop.DiscardKeyboardEvents();
    loop.PumpEvents();
    EXPECT_EQ(log, "kmptM");
}

TEST(VirtualEventLoop, TickHandlerIsNotReenteredByAPumpInsideIt) {
    VirtualEventLoop loop;
    int depth = 0, maxDepth = 0, ticks = 0;
    auto timer = loop.CreateTimer(10, [&] {
        ++ticks;
        maxDepth = std::max(maxDepth, ++depth);
        loop.WaitUntil(loop.Now() + 35);
        --depth;
    });
    timer->SetEnabled(true);
    loop.WaitUntil(100);
    EXPECT_EQ(maxDepth, 1);
    // At 10 (running to 45), 55 (to 90) and 100 (to 135): the interval restarts after a tick that overran.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(loop.Now(), 135u);
}

TEST(VirtualEventLoop, IdleHandlerRunsOncePerTurnAndIsNeverReentered) {
    VirtualEventLoop loop;
    VirtualWindow window(loop, PictureKind::Null);
    int depth = 0, maxDepth = 0, frames = 0, keys = 0;
    InputHandlers handlers;
    handlers.keyDown = [&](platform::Key, platform::KeyStroke) { ++keys; };
    window.SetInputHandlers(handlers);
    auto timer = loop.CreateTimer(7, [] {});
    timer->SetEnabled(true);
    loop.SetIdleHandler([&] {
        maxDepth = std::max(maxDepth, ++depth);
        ++frames;
        window.InjectKeyDown(platform::Key::Space);
        EXPECT_FALSE(loop.RunIdleTurn());  // a turn from inside the handler refuses
        loop.WaitUntil(loop.Now() + 15);   // serves the key and the ticks, not the handler
        --depth;
        return frames >= 3;  // then done: wait for the next event
    });
    EXPECT_TRUE(loop.RunUntil([&] { return frames == 3; }));
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(keys, 3);
    EXPECT_EQ(loop.Now(), 45u);
    EXPECT_TRUE(loop.IdleDone());
    // Done: the next turn jumps to the next tick (49) instead of calling the handler.
    EXPECT_TRUE(loop.RunIdleTurn());
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(loop.Now(), 49u);
    EXPECT_TRUE(loop.RunIdleTurn());
    EXPECT_EQ(frames, 4);
    // With nothing to wait for, a done loop stalls instead of hanging.
    timer->SetEnabled(false);
    EXPECT_FALSE(loop.RunIdleTurn());
    EXPECT_EQ(loop.Stalls(), 1u);
}

TEST(VirtualEventLoop, TickCountIsSettableAndFollowsTheClock) {
    VirtualEventLoop loop;
    loop.Sleep(100);
    loop.SetTickCount(123456);
    EXPECT_EQ(loop.TickCount(), 123456u);
    loop.Sleep(44);
    EXPECT_EQ(loop.TickCount(), 123500u);
}

TEST(VirtualWindow, InjectedInputReachesTheHandlersInOrder) {
    VirtualEventLoop loop;
    VirtualWindow window(loop, PictureKind::Memory);
    std::vector<std::string> log;
    window.InjectKey(platform::Key::B);  // queued before the handlers exist
    window.InjectClick(MouseButton::Left, 30, 310);
    window.InjectMouseMove(5, 6);
    InputHandlers handlers;
    const auto name = [](platform::Key k) { return k == platform::Key::B ? "B" : "?"; };
    handlers.keyDown = [&](platform::Key k, platform::KeyStroke) {
        log.push_back(std::string("down ") + name(k));
    };
    handlers.keyUp = [&](platform::Key k) { log.push_back(std::string("up ") + name(k)); };
    handlers.mouseDown = [&](MouseButton, int x, int y) { log.push_back("press " + std::to_string(x + y)); };
    handlers.mouseMove = [&](int x, int y) { log.push_back("move " + std::to_string(x + y)); };
    handlers.mouseUp = [&](MouseButton, int x, int y) { log.push_back("release " + std::to_string(x + y)); };
    window.SetInputHandlers(handlers);
    loop.PumpEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"down B", "up B", "press 340", "release 340", "move 11"}));
    EXPECT_EQ(window.Canvas().Width(), 640);
}

TEST(VirtualDesktop, ScriptedAnswersThenDefaultsAndKeysDiscarded) {
    VirtualEventLoop loop;
    VirtualWindow window(loop, PictureKind::Null);
    VirtualDesktop desktop(loop);
    int keys = 0;
    InputHandlers handlers;
    handlers.keyDown = [&](platform::Key, platform::KeyStroke) { ++keys; };
    window.SetInputHandlers(handlers);
    desktop.QueueAnswer(BoxAnswer::Yes, 500);
    window.InjectKeyDown(platform::Key::Escape);
    EXPECT_EQ(desktop.ShowMessageBox("q?", "c", BoxIcon::Question, BoxButtons::YesNo), BoxAnswer::Yes);
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(loop.Now(), 500u);
    EXPECT_EQ(desktop.ShowMessageBox("q?", "c", BoxIcon::Question, BoxButtons::YesNo), BoxAnswer::No);
    EXPECT_EQ(desktop.ShowMessageBox("goal", "g", BoxIcon::Exclamation, BoxButtons::Ok), BoxAnswer::Ok);
    ASSERT_EQ(desktop.Boxes().size(), 3u);
    EXPECT_EQ(desktop.Boxes()[2].text, "goal");
    desktop.SetApplicationTitle("a");
    desktop.SetApplicationTitle("b");
    desktop.SetCursorPos(3, 4);
    EXPECT_EQ(desktop.Title(), "b");
    EXPECT_EQ(desktop.CursorPos(), (Point{3, 4}));
    EXPECT_TRUE(desktop.OpenWithDesktop("help/help.html"));
    EXPECT_EQ(desktop.Opened().size(), 1u);
    // A long run sets the title at every coin: the history keeps only the latest changes.
    for (int i = 0; i < 1000; ++i) desktop.SetApplicationTitle(std::to_string(i));
    EXPECT_EQ(desktop.TitleCount(), 1002u);
    EXPECT_EQ(desktop.Titles().size(), VirtualDesktop::kHistory);
    EXPECT_EQ(desktop.Title(), "999");
}

}  // namespace
}  // namespace vellora::platform
