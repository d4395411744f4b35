// SPDX-License-Identifier: GPL-3.0-or-later

// The cabinet's side of the data counter: the C key and the popup item ask the view to open or close it
// with the option keys' click, and every switch of the window mode is reported so that the counter can
// hide in full screen.
#include "cabinet_fixture.h"

namespace vellora::testing {
namespace {

class DataCounterTest : public CabinetFixture {};

TEST_F(DataCounterTest, CKeyAndMenuItemToggleTheCounterWithAClick) {
    p().sound = true;
    cabinet->OnKeyDown(platform::Key::C);
    EXPECT_EQ(view.counterToggles, 1);
    EXPECT_EQ(sound.Plays(platform::SoundSlot::WindowClick), 1);
    cabinet->RunMenuCommand(MenuItem::DataCounter);
    EXPECT_EQ(view.counterToggles, 2);
    p().sound = false;
    s().gameHalted = true;  // between visits too: the counter belongs to the window, not to a game
    cabinet->OnKeyDown(platform::Key::C);
    EXPECT_EQ(view.counterToggles, 3);
    EXPECT_EQ(sound.Plays(platform::SoundSlot::WindowClick), 2);
}

TEST_F(DataCounterTest, WindowModeSwitchesAreReported) {
    p().windowed = true;
    cabinet->ToggleFullScreen();
    cabinet->ToggleFullScreen();
    EXPECT_EQ(view.screenModes, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace vellora::testing
