// SPDX-License-Identifier: GPL-3.0-or-later

// Visits played by a virtual pad: the cabinet on the virtual platform takes the pad's presses from the
// event loop's reading timer, as the program routes them.
#include <array>

#include "cabinet_fixture.h"
#include "gamepad/sdl_game_pads.h"
#include "virtual_pad.h"

namespace vellora::testing {
namespace {

using platform::BoxAnswer;

// Each press takes the whole route: the virtual pad hands it to SDL, the reading timer on `loop`
// picks it up, and the button handler passes it to the cabinet. A test therefore has to run the
// loop after a press before it can see any effect.
struct PadRig : CabinetRig {
    PadRig() : CabinetRig(platform::PictureKind::Null) {
        // EXPECT rather than ASSERT, because a constructor cannot use the fatal form; after a
        // failure here the rest of the setup still runs.
        EXPECT_TRUE(pads.Start()) << SDL_GetError();
        pads.SetButtonHandler([this](platform::PadButton b) { cabinet->OnPadButton(b); });
        p().coins = 100;
        // A fixed seed makes the games repeat from run to run, which matters where a test compares
        // coins.
        m.rng.Seed(777);
        window.Show();
        cabinet->StartGame();
    }

    // Runs the loop until `ready` holds, then presses `button` on the pad.
    bool PressWhen(const std::function<bool()>& ready, SDL_GameControllerButton button) {
        // The limit turns a condition that never holds into a failed test instead of a hang, and
        // then nothing is pressed. True means only that the press was made, not that the cabinet
        // has received it.
        if (!loop.RunUntil(ready, 1'000'000)) return false;
        pad.Press(button);
        return true;
    }

    // One game: the lever and three stops, each pressed as soon as it is taken, left to right; returns when
    // the game is evaluated.
    ::testing::AssertionResult PlayGame(SDL_GameControllerButton lever,
                                        const std::array<SDL_GameControllerButton, 3>& stops) {
        const int gamesBefore = p().totalGames;
        if (!PressWhen([&] { return cabinet->CanPullLever(); }, lever))
            return ::testing::AssertionFailure() << "the lever never became ready";
        for (int r = 0; r < 3; ++r) {
            if (!PressWhen([&] { return cabinet->CanRequestStop(ReelAt(r)); }, stops[r]))
                return ::testing::AssertionFailure() << "reel " << r << " never took a stop";
            // Either flag shows that the press got through: the stop is still pending or the reel
            // is already at rest. Waiting here keeps the next reel's press from being made before
            // this one is delivered.
            if (!loop.RunUntil([&] { return s().stopRequested[r] || s().reelStopped[r]; }, 1'000'000))
                return ::testing::AssertionFailure() << "the pad's stop of reel " << r << " did not arrive";
        }
        // Reel 2 is the last one asked to stop; a nonzero evalDoneTime then marks the evaluation.
        if (!loop.RunUntil([&] { return s().reelStopped[2] && s().evalDoneTime != 0; }, 1'000'000))
            return ::testing::AssertionFailure() << "the game was not evaluated";
        // Exactly one more, so a game counted twice fails just like one not counted.
        if (p().totalGames != gamesBefore + 1)
            return ::testing::AssertionFailure() << "Total went " << gamesBefore << " -> " << p().totalGames;
        return ::testing::AssertionSuccess();
    }

    // Built after the base, which owns the loop, and destroyed before it. Both members exist
    // before the constructor body calls Start, so the pad is already plugged in and is opened at
    // once.
    SdlGamePads pads{loop};
    VirtualPad pad;
};

TEST(PadVisitTest, FaceButtonsAndTheDpadPlayGamesAndStartTogglesAutoPlay) {
    PadRig rig;
    const int coins = rig.p().coins;
    EXPECT_TRUE(rig.PlayGame(SDL_CONTROLLER_BUTTON_A,
                             {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_B}));
    EXPECT_NE(rig.p().coins, coins);  // the bet at least
    EXPECT_TRUE(rig.PlayGame(
        SDL_CONTROLLER_BUTTON_A,
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}));

    EXPECT_FALSE(rig.s().autoPlay);
    rig.pad.Press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(rig.loop.RunUntil([&] { return rig.s().autoPlay; }, 1'000'000));
    const int games = rig.p().totalGames;
    // Nothing is pressed during this wait, so the new games come from auto play alone: from a
    // total of 2 it waits for 5. The limit is larger because it spans several whole games.
    ASSERT_TRUE(rig.loop.RunUntil([&] { return rig.p().totalGames >= games + 3; }, 5'000'000));
    rig.pad.Press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(rig.loop.RunUntil([&] { return !rig.s().autoPlay; }, 1'000'000));
    EXPECT_FALSE(rig.s().gameHalted);
    EXPECT_EQ(rig.loop.Stalls(), 0u);
}

TEST(PadVisitTest, BackAsksTheEndQuestionAndYesEndsTheVisit) {
    PadRig rig;
    ASSERT_TRUE(rig.loop.RunUntil([&] { return rig.cabinet->CanPullLever(); }, 1'000'000));
    // Queued before the press, since the box is asked and answered inside RunUntil, where the test
    // cannot step in.
    rig.desktop.QueueAnswer(BoxAnswer::No);
    rig.pad.Press(SDL_CONTROLLER_BUTTON_BACK);
    ASSERT_TRUE(rig.loop.RunUntil([&] { return !rig.desktop.Boxes().empty(); }, 1'000'000));
    EXPECT_TRUE(rig.cabinet->VisitOpen());

    rig.desktop.QueueAnswer(BoxAnswer::Yes);
    rig.pad.Press(SDL_CONTROLLER_BUTTON_BACK);
    ASSERT_TRUE(rig.loop.RunUntil([&] { return rig.view.returns > 0; }, 1'000'000));
    // One box for each press of Back.
    EXPECT_EQ(rig.desktop.Boxes().size(), 2u);
    EXPECT_FALSE(rig.cabinet->VisitOpen());
}

TEST(PadVisitTest, APadUnpluggedMidGameChangesNothingElse) {
    PadRig rig;
    const int games = rig.p().totalGames;
    ASSERT_TRUE(rig.PressWhen([&] { return rig.cabinet->CanPullLever(); }, SDL_CONTROLLER_BUTTON_A));
    // The press must be read before the pad goes, or the unplugging could overtake it and no game
    // would be running.
    ASSERT_TRUE(rig.loop.RunUntil([&] { return rig.s().gameRunning; }, 1'000'000));
    rig.pad.Unplug();
    ASSERT_TRUE(rig.loop.RunUntil([&] { return rig.pads.ConnectedCount() == 0; }, 1'000'000));
    // The reels keep turning, the visit stays open, and the keys finish the game.
    EXPECT_TRUE(rig.s().gameRunning);
    EXPECT_TRUE(rig.cabinet->VisitOpen());
    EXPECT_FALSE(rig.s().autoPlay);
    EXPECT_TRUE(rig.desktop.Boxes().empty());
    const std::array<platform::Key, 3> stopKeys = {platform::Key::B, platform::Key::N, platform::Key::M};
    for (int r = 0; r < 3; ++r) {
        ASSERT_TRUE(rig.loop.RunUntil([&] { return rig.cabinet->CanRequestStop(ReelAt(r)); }, 1'000'000));
        // Keys enter through the window and bypass the pad layer, so the game can be finished with
        // no pad connected.
        rig.window.InjectKeyDown(stopKeys[r]);
        ASSERT_TRUE(
            rig.loop.RunUntil([&] { return rig.s().stopRequested[r] || rig.s().reelStopped[r]; }, 1'000'000));
    }
    ASSERT_TRUE(
        rig.loop.RunUntil([&] { return rig.s().reelStopped[2] && rig.s().evalDoneTime != 0; }, 1'000'000));
    EXPECT_EQ(rig.p().totalGames, games + 1);
}

}  // namespace
}  // namespace vellora::testing
