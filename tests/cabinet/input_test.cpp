// SPDX-License-Identifier: GPL-3.0-or-later

#include <array>

#include "cabinet_fixture.h"

namespace vellora::testing {
namespace {

using platform::CursorShape;
using platform::Key;
using platform::MouseButton;

// A cabinet at rest well after the last evaluation, its window at (100, 50).
struct InputRig : CabinetRig {
    InputRig() {
        loop.SetNow(10000);
        s().evalDoneTime = 5000;
        window.Move(100, 50);
    }
    // A game spinning long enough for stops to be accepted.
    void SpinningForStops() {
        SpinAll();
        s().spinTicks = 11;
    }
};

class InputTest : public ::testing::Test, public InputRig {};

// One row of an acceptance table: a change to a fresh rig and whether the key is then taken.
struct AcceptanceCase {
    const char* name;
    std::function<void(InputRig&)> set;
    bool accepted;
};

TEST_F(InputTest, LeverNeedsTwoHundredMillisecondsAfterTheEvaluation) {
    s().evalDoneTime = loop.Now() - 200;
    cabinet->OnKeyDown(Key::Space);
    EXPECT_EQ(s().activeControl, ActiveControl::None);
    s().evalDoneTime = loop.Now() - 201;
    cabinet->OnKeyDown(Key::Space);
    EXPECT_EQ(s().activeControl, ActiveControl::Lever);
}

TEST_F(InputTest, LeverRefusedWhileHaltedChasingOrShortOfCoins) {
    const AcceptanceCase cases[] = {
        {"halted", [](InputRig& t) { t.s().gameHalted = true; }, false},
        {"chase", [](InputRig& t) { t.cabinet->timer(EffectTimer::NoticeChase).SetEnabled(true); }, false},
        {"game running", [](InputRig& t) { t.s().gameRunning = true; }, false},
        {"reel spinning", [](InputRig& t) { t.s().reelStopped[2] = false; }, false},
        {"two coins", [](InputRig& t) { t.p().coins = 2; }, false},
        {"two coins after a replay", [](InputRig& t) { t.p().coins = 2, t.s().replayWon = true; }, true},
        {"three coins", [](InputRig& t) { t.p().coins = 3; }, true},
    };
    for (const AcceptanceCase& c : cases) {
        InputRig fresh;
        c.set(fresh);
        EXPECT_EQ(fresh.cabinet->CanPullLever(), c.accepted) << c.name;
        fresh.cabinet->OnKeyDown(Key::Space);
        EXPECT_EQ(fresh.s().activeControl == ActiveControl::Lever, c.accepted) << c.name;
    }
}

TEST_F(InputTest, StopKeyPredicateAgreesWithTheKey) {
    const AcceptanceCase cases[] = {
        {"spinning long enough", [](InputRig&) {}, true},
        {"ten symbol steps", [](InputRig& t) { t.s().spinTicks = 10; }, false},
        {"halted", [](InputRig& t) { t.s().gameHalted = true; }, false},
        {"another stop pending", [](InputRig& t) { t.s().stopRequested[2] = true; }, false},
        {"reel standing", [](InputRig& t) { t.s().reelStopped[0] = true; }, false},
    };
    for (const AcceptanceCase& c : cases) {
        InputRig fresh;
        fresh.SpinningForStops();
        c.set(fresh);
        EXPECT_EQ(fresh.cabinet->CanRequestStop(Reel::Left), c.accepted) << c.name;
        fresh.cabinet->OnKeyDown(Key::B);
        EXPECT_EQ(fresh.s().stopPressed[0], c.accepted) << c.name;
    }
}

TEST_F(InputTest, StopKeysOneAtATimeAfterElevenSymbolSteps) {
    SpinAll();
    s().spinTicks = 10;
    cabinet->OnKeyDown(Key::B);
    EXPECT_FALSE(s().stopRequested[0]);
    s().spinTicks = 11;
    cabinet->OnKeyDown(Key::B);
    EXPECT_TRUE(s().stopRequested[0]);
    EXPECT_TRUE(s().stopPressed[0]);
    EXPECT_EQ(s().spinTicks, 5);
    EXPECT_EQ(s().activeControl, ActiveControl::LeftStop);
    EXPECT_EQ(sound.Plays(platform::SoundSlot::Stop1), 1);
    EXPECT_EQ(desktop.CursorPos(), (platform::Point{100 + 105, 50 + 315}));

    // The left reel has not halted: N is refused even with enough ticks.
    s().spinTicks = 30;
    cabinet->OnKeyDown(Key::N);
    EXPECT_FALSE(s().stopRequested[1]);

    // Once it halts, N is taken; a special spin sounds SpecialStart instead.
    s().stopRequested[0] = false;
    s().reelStopped[0] = true;
    s().altStartSound = true;
    cabinet->OnKeyDown(Key::N);
    EXPECT_TRUE(s().stopRequested[1]);
    EXPECT_EQ(sound.Plays(platform::SoundSlot::SpecialStart), 1);

    // A halted reel takes no stop.
    s().stopRequested[1] = false;
    s().spinTicks = 30;
    cabinet->OnKeyDown(Key::B);
    EXPECT_FALSE(s().stopRequested[0]);
}

TEST_F(InputTest, StopKeyAcceptedThroughTheFrameLoopHaltsTheReel) {
    SpinAll();
    s().inJac = true;  // the JAC planning needs no lottery generator
    for (int i = 0; i < 33; ++i) cabinet->FrameLoop();
    ASSERT_EQ(s().spinTicks, 11);  // the first stop is accepted after 33 frames at the default setting
    window.InjectKeyDown(Key::M);
    for (int i = 0; i < 20 && !s().reelStopped[2]; ++i) cabinet->FrameLoop();
    EXPECT_TRUE(s().reelStopped[2]);
    EXPECT_FALSE(s().stopRequested[2]);
    EXPECT_EQ(s().reelOffset[2] % 48, 0);
}

TEST_F(InputTest, MouseStopsAndTheAssistFollowsTheStoppingOrder) {
    SpinningForStops();
    cabinet->OnMouseDown(MouseButton::Left, 100, 310);  // left stop button
    EXPECT_TRUE(s().stopRequested[0]);
    EXPECT_FALSE(s().stopPressed[0]);  // a mouse stop does not mark auto play's pressed reels
    EXPECT_TRUE(s().mousePlay);
    EXPECT_EQ(s().activeControl, ActiveControl::MiddleStop);
    EXPECT_EQ(desktop.CursorPos(), (platform::Point{100 + 163, 50 + 315}));

    // BIG general games go right, middle, left: a left stop first moves nothing.
    InputRig big;
    big.s().inBigGame = true;
    big.SpinningForStops();
    const auto moves = big.desktop.CursorMoves().size();
    big.cabinet->OnMouseDown(MouseButton::Left, 100, 310);
    EXPECT_TRUE(big.s().stopRequested[0]);
    EXPECT_EQ(big.desktop.CursorMoves().size(), moves);
    big.s().stopRequested[0] = false;
    big.s().reelStopped[0] = false;
    big.s().spinTicks = 11;
    big.cabinet->OnMouseDown(MouseButton::Left, 220, 310);  // right first: on to the middle
    EXPECT_EQ(big.s().activeControl, ActiveControl::MiddleStop);

    // Without assist the cursor goes to the pressed button itself.
    InputRig plain;
    plain.p().assist = false;
    plain.SpinningForStops();
    plain.cabinet->OnMouseDown(MouseButton::Left, 160, 310);
    EXPECT_EQ(plain.s().activeControl, ActiveControl::MiddleStop);
    EXPECT_EQ(plain.desktop.CursorPos(), (platform::Point{100 + 163, 50 + 315}));
}

TEST_F(InputTest, AutoPlayIgnoresClicksOnLeverAndStopsButNotKeys) {
    cabinet->OnKeyDown(Key::A);
    EXPECT_TRUE(s().autoPlay);
    EXPECT_TRUE(view.checked[MenuItem::AutoPlay]);
    EXPECT_EQ(sound.Plays(platform::SoundSlot::WindowClick), 1);
    EXPECT_TRUE(CanvasShows(kAutoLampAt, Pic(PictureId::AutoLampOn), platform::Rect{0, 0, 40, 14}));
    cabinet->OnMouseDown(MouseButton::Left, 30, 310);
    EXPECT_FALSE(s().mousePlay);
    EXPECT_EQ(s().activeControl, ActiveControl::None);
    SpinningForStops();
    cabinet->OnMouseDown(MouseButton::Left, 100, 310);
    EXPECT_FALSE(s().stopRequested[0]);
    cabinet->OnKeyDown(Key::B);
    EXPECT_TRUE(s().stopRequested[0]);
    EXPECT_TRUE(
        CanvasShows(kStopButtonAt[0], Pic(PictureId::StopButtonPressed), platform::Rect{0, 0, 43, 48}));
    // The auto button switches it off again.
    cabinet->OnMouseDown(MouseButton::Left, 450, 370);
    EXPECT_FALSE(s().autoPlay);
}

TEST_F(InputTest, DragStartsOnlyOnTheBareCabinetInAWindow) {
    cabinet->OnMouseDown(MouseButton::Left, 100, 310);  // a stop button, not usable now
    EXPECT_FALSE(s().windowDragging);
    cabinet->OnMouseDown(MouseButton::Left, 400, 440);  // the lower scroll bar
    EXPECT_FALSE(s().windowDragging);
    cabinet->OnMouseDown(MouseButton::Right, 150, 20);
    EXPECT_FALSE(s().windowDragging);
    cabinet->OnMouseDown(MouseButton::Left, 150, 20);
    EXPECT_TRUE(s().windowDragging);
    cabinet->OnMouseMove(160, 15);
    EXPECT_EQ(window.Position(), (platform::Point{110, 45}));
    cabinet->OnMouseUp(MouseButton::Left, 160, 15);
    EXPECT_FALSE(s().windowDragging);

    p().windowed = false;
    cabinet->OnMouseDown(MouseButton::Left, 150, 20);
    EXPECT_FALSE(s().windowDragging);
}

// A desktop like Wayland's: the program can neither place its window, nor move the pointer, nor keep the
// window on top.
constexpr platform::WindowSystemAbilities kCompositorKeepsItAll{false, false, false};

TEST_F(InputTest, WithoutPointerMovesAClickOnTheReelsOrAnyStopButtonStopsTheNextReelOfTheOrder) {
    struct Case {
        const char* name;
        bool bigGame;
        std::array<platform::Point, 3> clicks;  // client coordinates, the window at (100, 50)
        std::array<int, 3> stopped;             // the reel each click stops
    };
    const Case cases[] = {
        {"reels, normal game", false, {{{144, 197}, {60, 140}, {290, 260}}}, {0, 1, 2}},
        {"stop buttons, normal game", false, {{{220, 310}, {100, 310}, {160, 310}}}, {0, 1, 2}},
        {"reels and buttons, BIG general game", true, {{{144, 197}, {100, 310}, {160, 310}}}, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputRig rig;
        rig.desktop.SetAbilities(kCompositorKeepsItAll);
        rig.s().inBigGame = c.bigGame;
        rig.SpinningForStops();
        for (int i = 0; i < 3; ++i) {
            rig.cabinet->OnMouseDown(MouseButton::Left, c.clicks[i].x, c.clicks[i].y);
            const int reel = c.stopped[i];
            ASSERT_TRUE(rig.s().stopRequested[reel]) << "click " << i;
            EXPECT_FALSE(rig.s().windowDragging);
            // The reel halts; the next stop is accepted after its symbol steps.
            rig.s().stopRequested[reel] = false;
            rig.s().reelStopped[reel] = true;
            rig.s().spinTicks = 11;
        }
        EXPECT_EQ(rig.s().activeControl, ActiveControl::Lever);  // the order is done: the lever is next
        EXPECT_EQ(rig.desktop.CursorMoveCount(), 0u) << "the pointer was asked to move";
    }

    // Without the assist, a click stops the reel of the button it hits, and the reels are no button.
    InputRig plain;
    plain.desktop.SetAbilities(kCompositorKeepsItAll);
    plain.p().assist = false;
    plain.SpinningForStops();
    plain.cabinet->OnMouseDown(MouseButton::Left, 144, 197);
    EXPECT_FALSE(plain.s().stopRequested[0] || plain.s().stopRequested[1] || plain.s().stopRequested[2]);
    plain.cabinet->OnMouseDown(MouseButton::Left, 220, 310);
    EXPECT_TRUE(plain.s().stopRequested[2]);

    // Where the pointer can be moved, a click on the reels stops nothing, as always.
    InputRig x11;
    x11.SpinningForStops();
    x11.cabinet->OnMouseDown(MouseButton::Left, 144, 197);
    EXPECT_FALSE(x11.s().stopRequested[0] || x11.s().stopRequested[1] || x11.s().stopRequested[2]);
}

TEST_F(InputTest, WhereTheCompositorPlacesWindowsItMovesTheDraggedCabinetAndNothingAsksForThePointer) {
    desktop.SetAbilities(kCompositorKeepsItAll);
    window.SetSystemMoves(true);
    cabinet->OnMouseDown(MouseButton::Left, 150, 20);
    EXPECT_EQ(window.SystemMoveCount(), 1);
    EXPECT_FALSE(s().windowDragging) << "the program follows the pointer as well";
    cabinet->OnMouseMove(160, 15);
    EXPECT_EQ(window.Position(), (platform::Point{100, 50}));

    // Lever and stop keys, full screen and back: the pointer is never asked to move.
    p().coins = 1000;
    cabinet->OnKeyDown(Key::Space);
    ASSERT_TRUE(s().gameRunning) << "the lever was not taken";
    cabinet->OnKeyDown(Key::F);
    cabinet->OnKeyDown(Key::F);
    EXPECT_EQ(desktop.CursorMoveCount(), 0u);
}

TEST_F(InputTest, StayOnTopWhereTheWindowSystemCannotSaysWhyAndKeepsThePlayersChoice) {
    desktop.SetAbilities(kCompositorKeepsItAll);
    cabinet->OnKeyDown(Key::G);
    EXPECT_EQ(p().style, 0);
    EXPECT_FALSE(window.StayOnTop());
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_EQ(view.notices[0], kStayOnTopUnavailable);
    cabinet->RunMenuCommand(MenuItem::StayOnTop);
    EXPECT_EQ(view.notices.size(), 2u);
    // Back from full screen the item stays greyed; elsewhere it comes back.
    cabinet->OnKeyDown(Key::F);
    cabinet->OnKeyDown(Key::F);
    EXPECT_FALSE(view.enabled[MenuItem::StayOnTop]);
    InputRig x11;
    x11.cabinet->OnKeyDown(Key::F);
    x11.cabinet->OnKeyDown(Key::F);
    EXPECT_TRUE(x11.view.enabled[MenuItem::StayOnTop]);
}

TEST_F(InputTest, FullScreenAndBackReturnsTheWindowToItsPlace) {
    window.Show();
    window.Move(417, 276);
    cabinet->OnKeyDown(Key::F);
    cabinet->OnKeyDown(Key::F);
    EXPECT_EQ(window.Position(), (platform::Point{417, 276}));
    // A visit that began in full screen has no place to go back to: the window is centred.
    InputRig fromFull;
    fromFull.p().windowed = false;
    fromFull.cabinet->StartGame();
    ASSERT_TRUE(fromFull.window.FullScreen());
    fromFull.cabinet->OnKeyDown(Key::F);
    EXPECT_EQ(fromFull.window.Position(),
              (platform::Point{(1024 - kCabinetWidth) / 2, (768 - kCabinetHeight) / 2}));
}

TEST_F(InputTest, CursorShapeShowsWhatReactsToTheMouse) {
    struct Case {
        int x, y;
        bool autoPlay;
        CursorShape shape;
    };
    const Case cases[] = {
        {30, 310, 0, CursorShape::OpenHand},      {30, 310, 1, CursorShape::Arrow},
        {160, 310, 0, CursorShape::PointingHand}, {160, 310, 1, CursorShape::Arrow},
        {280, 310, 1, CursorShape::PointingHand}, {400, 440, 0, CursorShape::PointingHand},
        {150, 20, 0, CursorShape::Arrow},
    };
    for (const Case& c : cases) {
        s().autoPlay = c.autoPlay;
        cabinet->OnMouseMove(c.x, c.y);
        EXPECT_EQ(window.CurrentCursorShape(), c.shape) << c.x << ", " << c.y << " auto " << int(c.autoPlay);
    }
}

// The keyboard repeats a held Esc: the box it opened must not be asked again with every repeat.
TEST_F(InputTest, AHeldEscAsksOnce) {
    cabinet->StartGame();
    cabinet->OnKeyDown(Key::Escape);
    EXPECT_EQ(desktop.Boxes().size(), 1u);
    for (int i = 0; i < 3; ++i) cabinet->OnKeyDown(Key::Escape, platform::KeyStroke::Repeat);
    EXPECT_EQ(desktop.Boxes().size(), 1u);
    EXPECT_FALSE(s().gameHalted);
    // Other keys still act on their repeats.
    cabinet->OnKeyDown(Key::A, platform::KeyStroke::Repeat);
    EXPECT_TRUE(s().autoPlay);
}

TEST_F(InputTest, SoundKeyStopsEverythingOrResumesTheBonusMusic) {
    cabinet->OnKeyDown(Key::D);
    EXPECT_FALSE(p().sound);
    EXPECT_EQ(sound.Plays(platform::SoundSlot::WindowClick), 1);  // the click sounds while sound is still on
    EXPECT_EQ(sound.Count(SoundCall::Kind::StopAll), 1);
    EXPECT_FALSE(view.checked[MenuItem::Sound]);
    s().inBigGame = true;
    cabinet->OnKeyDown(Key::D);
    EXPECT_TRUE(p().sound);
    EXPECT_EQ(sound.LastPlay(), (SoundCall{SoundCall::Kind::PlayLooped, platform::SoundSlot::BigMusic}));
    EXPECT_TRUE(view.checked[MenuItem::Sound]);

    // The menu command plays no click.
    cabinet->ToggleSound();
    cabinet->ToggleSound();
    EXPECT_EQ(sound.Plays(platform::SoundSlot::WindowClick), 1);
}

TEST_F(InputTest, OptionKeysOfTheWindowModeWorkOnlyInAWindow) {
    cabinet->OnKeyDown(Key::G);
    EXPECT_EQ(p().style, 1);
    EXPECT_TRUE(window.StayOnTop());
    cabinet->OnKeyDown(Key::H);
    EXPECT_EQ(view.minimised, 1);
    cabinet->OnKeyDown(Key::F1);
    ASSERT_EQ(desktop.Opened().size(), 1u);
    EXPECT_EQ(desktop.Opened()[0], "/opt/vellora/help/help.html");
    EXPECT_TRUE(desktop.Boxes().empty());
    // No browser: a box names the page's file.
    desktop.SetOpenResult(false);
    cabinet->OnKeyDown(Key::F1);
    ASSERT_EQ(desktop.Boxes().size(), 1u);
    EXPECT_NE(desktop.Boxes()[0].text.find("/opt/vellora/help/help.html"), std::string::npos);
    desktop.SetOpenResult(true);

    cabinet->OnKeyDown(Key::F);
    EXPECT_FALSE(p().windowed);
    EXPECT_EQ(s().drawOffsetX, 78);
    cabinet->OnKeyDown(Key::G);
    cabinet->OnKeyDown(Key::H);
    cabinet->OnKeyDown(Key::F1);
    EXPECT_EQ(p().style, 1);
    EXPECT_EQ(view.minimised, 1);
    EXPECT_EQ(desktop.Opened().size(), 2u);
    cabinet->OnKeyDown(Key::F);
    EXPECT_TRUE(p().windowed);
    EXPECT_EQ(s().drawOffsetX, 0);
}

}  // namespace
}  // namespace vellora::testing

namespace vellora::testing {
namespace {

TEST_F(InputTest, LeverClickStartsTheGameAndTheAssistPointsAtTheFirstStop) {
    cabinet->StartGame();
    const std::int32_t coin = p().coins;
    cabinet->OnMouseDown(MouseButton::Left, 30, 310);
    EXPECT_TRUE(s().mousePlay);
    EXPECT_EQ(s().reelStopped, (std::array<bool, 3>{}));
    EXPECT_EQ(p().coins, coin - 3);
    EXPECT_EQ(s().activeControl, ActiveControl::LeftStop);
    EXPECT_EQ(desktop.CursorPos(), (platform::Point{100 + 105, 50 + 315}));
    // A pointer moved by the program shows the shape of where it lands.
    EXPECT_EQ(window.CurrentCursorShape(), CursorShape::PointingHand);

    // Clicks on the lever while the reels spin are refused.
    cabinet->OnMouseDown(MouseButton::Left, 30, 310);
    EXPECT_EQ(p().coins, coin - 3);
}

TEST_F(InputTest, LeverClickInABigGeneralGamePointsAtTheRightStop) {
    cabinet->StartGame();
    s().inBigGame = true;
    cabinet->OnMouseDown(MouseButton::Left, 30, 310);
    EXPECT_EQ(s().activeControl, ActiveControl::RightStop);
    EXPECT_EQ(desktop.CursorPos(), (platform::Point{100 + 220, 50 + 315}));
}

}  // namespace
}  // namespace vellora::testing
