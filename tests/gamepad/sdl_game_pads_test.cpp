// SPDX-License-Identifier: GPL-3.0-or-later

// The SDL layer: virtual pads' presses become PadButton presses, pads come and go.
#include "gamepad/sdl_game_pads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/virtual_event_loop.h"
#include "virtual_pad.h"

namespace vellora::testing {
namespace {

using platform::PadButton;

class SdlGamePadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pads.Start()) << SDL_GetError();
        pads.SetButtonHandler([this](PadButton b) { pressed.push_back(b); });
    }

    platform::VirtualEventLoop loop;
    SdlGamePads pads{loop};
    std::vector<PadButton> pressed;
};

TEST_F(SdlGamePadsTest, EveryKnownButtonArrivesOnceOnItsPressAndTheOthersNot) {
    VirtualPad pad;
    pads.Poll();
    ASSERT_EQ(pads.ConnectedCount(), 1);
    const std::vector<std::pair<SDL_GameControllerButton, PadButton>> table = {
        {SDL_CONTROLLER_BUTTON_A, PadButton::A},
        {SDL_CONTROLLER_BUTTON_B, PadButton::B},
        {SDL_CONTROLLER_BUTTON_X, PadButton::X},
        {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
        {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right},
    };
    for (const auto& [sdl, expected] : table) {
        pressed.clear();
        pad.Press(sdl);
        pads.Poll();
        EXPECT_EQ(pressed, std::vector<PadButton>{expected}) << "SDL button " << sdl;
    }
    pressed.clear();
    for (auto other : {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_GUIDE,
                       SDL_CONTROLLER_BUTTON_RIGHTSTICK}) {
        pad.Press(other);
    }
    pads.Poll();
    EXPECT_TRUE(pressed.empty());
}

// The event loop's timers read the pads: quickly while one is plugged in, and only now and then, to find a
// newly plugged one, while none is.
TEST_F(SdlGamePadsTest, TheEventLoopsTimersReadThePadsQuicklyOnlyWhileOneIsPluggedIn) {
    using Ms = std::uint32_t;
    // Waits in steps of the quick interval and returns how long the pad took to be seen as `count` pads.
    const auto timeUntil = [&](int count) {
        const Ms start = loop.Now();
        while (pads.ConnectedCount() != count && loop.Now() - start <= 2 * SdlGamePads::kHotPlugIntervalMs)
            loop.WaitUntil(loop.Now() + SdlGamePads::kPollIntervalMs);
        return loop.Now() - start;
    };
    for (int plug = 0; plug < 2; ++plug) {
        SCOPED_TRACE(plug == 0 ? "plugged in after the start" : "plugged in again after an unplug");
        VirtualPad pad;
        const Ms found = timeUntil(1);
        EXPECT_GT(found, SdlGamePads::kPollIntervalMs);  // not read at the quick rate while idle
        EXPECT_LE(found, SdlGamePads::kHotPlugIntervalMs + SdlGamePads::kPollIntervalMs);
        ASSERT_EQ(pads.ConnectedCount(), 1);

        // Plugged in, every quick tick reads it: the press arrives at the next one, not before.
        pad.Press(SDL_CONTROLLER_BUTTON_A);
        EXPECT_TRUE(pressed.empty());
        loop.WaitUntil(loop.Now() + SdlGamePads::kPollIntervalMs);
        EXPECT_EQ(pressed, std::vector<PadButton>{PadButton::A});
        pressed.clear();

        pad.Unplug();
        EXPECT_LE(timeUntil(0), SdlGamePads::kPollIntervalMs);
    }
}

// A pad plugged in before the start is usable at once, not only after the slow look for new pads.
TEST_F(SdlGamePadsTest, APadPluggedInBeforeTheStartIsOpenedAtOnce) {
    VirtualPad pad;
    SdlGamePads later{loop};
    ASSERT_TRUE(later.Start()) << SDL_GetError();
    EXPECT_EQ(later.ConnectedCount(), 1);
    std::vector<PadButton> laterPressed;
    later.SetButtonHandler([&](PadButton b) { laterPressed.push_back(b); });
    pad.Press(SDL_CONTROLLER_BUTTON_START);
    loop.WaitUntil(loop.Now() + SdlGamePads::kPollIntervalMs);
    EXPECT_EQ(laterPressed, std::vector<PadButton>{PadButton::Start});
}

TEST_F(SdlGamePadsTest, PadsPluggedInAndOutComeAndGoWithoutDisturbingTheOthers) {
    VirtualPad first;
    {
        VirtualPad second;
        pads.Poll();
        EXPECT_EQ(pads.ConnectedCount(), 2);
        first.Press(SDL_CONTROLLER_BUTTON_A);
        second.Press(SDL_CONTROLLER_BUTTON_B);
        pads.Poll();
        EXPECT_EQ(pressed, (std::vector<PadButton>{PadButton::A, PadButton::B}));
        second.Press(SDL_CONTROLLER_BUTTON_X);  // pressed, then unplugged before the read
    }
    pressed.clear();
    pads.Poll();
    EXPECT_EQ(pads.ConnectedCount(), 1);
    first.Press(SDL_CONTROLLER_BUTTON_Y);
    pads.Poll();
    EXPECT_EQ(pressed.back(), PadButton::Y);

    first.Unplug();
    pads.Poll();
    EXPECT_EQ(pads.ConnectedCount(), 0);
    pressed.clear();
    VirtualPad again;
    pads.Poll();
    EXPECT_EQ(pads.ConnectedCount(), 1);
    again.Press(SDL_CONTROLLER_BUTTON_START);
    pads.Poll();
    EXPECT_EQ(pressed, std::vector<PadButton>{PadButton::Start});
}

TEST_F(SdlGamePadsTest, PressesMadeWhileTheHandlerRunsAreDroppedAndNoneAfterTheHandlerIsCleared) {
    VirtualPad pad;
    pads.Poll();
    pads.SetButtonHandler([&](PadButton b) {
        pressed.push_back(b);
        if (b == PadButton::A) pad.Press(SDL_CONTROLLER_BUTTON_X);  // while the game is busy with A
    });
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    pads.Poll();
    pads.Poll();
    EXPECT_EQ(pressed, std::vector<PadButton>{PadButton::A});

    pads.SetButtonHandler({});
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    pads.Poll();
    EXPECT_EQ(pressed.size(), 1u);
}

}  // namespace
}  // namespace vellora::testing
