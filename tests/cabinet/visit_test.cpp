// SPDX-License-Identifier: GPL-3.0-or-later

#include <functional>
#include <limits>

#include "cabinet_fixture.h"

namespace vellora::testing {
namespace {

using platform::BoxAnswer;
using platform::Rect;
using VisitTest = CabinetFixture;

TEST_F(VisitTest, StartGamePreparesThePlayerAndTheCabinet) {
    p().coins = 1000;
    p().gamesSinceBonus = 37;
    p().totalGames = 500;
    p().speed = 20;
    p().dot = 5;
    p().reelStep = 16;
    s().autoPlay = true;
    window.Show();
    cabinet->StartGame();
    EXPECT_FALSE(s().gameHalted);
    EXPECT_FALSE(s().autoPlay);
    EXPECT_EQ(p().gamesSinceBonus, 0);
    EXPECT_EQ(p().reelStep, 6);
    ASSERT_TRUE(p().setting);
    EXPECT_GE(p().setting->Number(), 1);
    EXPECT_LE(p().setting->Number(), 6);
    EXPECT_EQ(view.positions[ScrollBarId::Speed], 20);
    EXPECT_EQ(view.positions[ScrollBarId::Dot], 5);
    EXPECT_FALSE(view.checked[MenuItem::AutoPlay]);
    EXPECT_TRUE(view.checked[MenuItem::Assist]);
    EXPECT_TRUE(view.checked[MenuItem::Sound]);
    EXPECT_FALSE(view.checked[MenuItem::FullScreen]);
    EXPECT_EQ(desktop.Title(), "ヴェローラ (1000枚)");
    EXPECT_TRUE(cabinet->timer(EffectTimer::WinFlash).Enabled());
    EXPECT_TRUE(s().winLit[4]);
    // The old game count is on the Play display until the first lever: "37" in the small digits.
    EXPECT_TRUE(CanvasShows(kPlayDigitsAt.x + 3 * 12, kPlayDigitsAt.y, Pic(PictureId::DigitsSmall),
                            Rect{3 * 12, 0, 4 * 12, 17}));
    EXPECT_TRUE(CanvasShows(kPlayDigitsAt.x + 4 * 12, kPlayDigitsAt.y, Pic(PictureId::DigitsSmall),
                            Rect{7 * 12, 0, 8 * 12, 17}));
    // The frame loop is the idle handler now.
    EXPECT_TRUE(loop.RunIdleTurn());
    EXPECT_EQ(loop.IdleCalls(), 1u);
}

TEST_F(VisitTest, StartGameCopiesTheSlotPicturesIntoTheWorkingOnes) {
    s().currentPlayer = 3;
    pics->graphPictures[3]->Fill(Rect{0, 0, 131, 90}, platform::Rgb{9, 9, 9});
    pics->historyPictures[3]->Fill(Rect{0, 0, 131, 99}, platform::Rgb{8, 8, 8});
    cabinet->StartGame();
    EXPECT_EQ(Pic(PictureId::WorkingGraph).Pixel(70, 40), (platform::Rgb{9, 9, 9}));
    EXPECT_EQ(Pic(PictureId::WorkingHistory).Pixel(70, 40), (platform::Rgb{8, 8, 8}));
    EXPECT_EQ(canvas().Pixel(337 + 70, 270 + 40), (platform::Rgb{9, 9, 9}));
    EXPECT_EQ(canvas().Pixel(337 + 70, 151 + 40), (platform::Rgb{8, 8, 8}));
}

TEST_F(VisitTest, GraphLevelWrapsFromTheCredit) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {1000, -30}, {3000, -90}, {3003, -1}, {6000, -1}, {9000, -2}, {14850, -90}, {451 * 33, -451},
    };
    for (auto [coin, level] : cases) {
        p().coins = coin;
        cabinet->StartGame();
        EXPECT_EQ(s().graphPrevY, level) << "Coin " << coin;
    }
}

TEST_F(VisitTest, AStopLeftPendingDoesNotCarryIntoTheNextVisit) {
    // The last visit was left with the middle reel's stop accepted but not yet planned.
    cabinet->StartGame();
    SpinAll();
    s().stopRequested[1] = true;
    s().gameHalted = true;

    cabinet->StartGame();
    EXPECT_EQ(s().stopRequested, (std::array<bool, 3>{}));
    SpinAll();  // the first lever of the new visit
    s().inJac = true;
    for (int i = 0; i < 40; ++i) cabinet->FrameLoop();
    EXPECT_EQ(s().reelStopped, (std::array<bool, 3>{}));
    // And the player's first stop is accepted at once.
    cabinet->OnKeyDown(platform::Key::B);
    EXPECT_TRUE(s().stopRequested[0]);
}

TEST_F(VisitTest, OutOfRangeSettingsComeBackIntoTheScrollBarRanges) {
    p().speed = 250;
    p().dot = 0;
    cabinet->StartGame();
    EXPECT_EQ(p().speed, 99);
    EXPECT_EQ(p().dot, 1);
    EXPECT_EQ(p().reelStep, 1);
    EXPECT_EQ(view.positions[ScrollBarId::Speed], 99);
    EXPECT_EQ(view.positions[ScrollBarId::Dot], 1);
}

TEST_F(VisitTest, AnEditedSettingsFileIsBroughtIntoRangeAtTheStart) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t PlayerRecord::*field;
        std::int32_t value;
        std::int32_t expected;
    };
    const Case cases[] = {
        {&PlayerRecord::speed, -3, 0},          {&PlayerRecord::dot, 40, 10},
        {&PlayerRecord::historyRow, 7, 4},      {&PlayerRecord::historyRow, kMax, 4},
        {&PlayerRecord::historyRow, -1, 0},     {&PlayerRecord::graphPenX, 500, 129},
        {&PlayerRecord::graphPenX, -2, 0},      {&PlayerRecord::graphPenY, 88, 88},
        {&PlayerRecord::graphPenY, -500, -500}, {&PlayerRecord::bigCount, kMax, 999},
        {&PlayerRecord::regCount, kMax, 999},   {&PlayerRecord::bigCount, -1, 0},
        {&PlayerRecord::speed, 42, 42},         {&PlayerRecord::graphPenX, 129, 129},
        {&PlayerRecord::historyRow, 4, 4},
    };
    for (const Case& c : cases) {
        p() = PlayerRecord{};
        p().registered = true;
        p().*c.field = c.value;
        cabinet->StartGame();
        EXPECT_EQ(p().*c.field, c.expected) << "value " << c.value;
        EXPECT_EQ(p().reelStep, ReelStep(p().dot));
    }
}

TEST_F(VisitTest, OutOfRangeSpeedAndStepAreUsedInRangeByTheFrameLoop) {
    // An out-of-range Speed waits 104 ms at most.
    p().speed = 5000;
    cabinet->StartGame();
    SpinAll();
    ClockMs t0 = loop.Now();
    cabinet->FrameLoop();
    EXPECT_EQ(loop.Now() - t0, 104u);

    // A dot beyond the table moves at the fastest step, whatever reel step the file held.
    p().speed = 10;
    p().dot = 40;
    p().reelStep = 0;  // never a usable step
    cabinet->StartGame();
    EXPECT_EQ(p().reelStep, 48);
    SpinAll();
    s().reelOffset = {480, 480, 480};
    cabinet->FrameLoop();
    EXPECT_EQ(s().reelOffset[0], 432);
}

TEST_F(VisitTest, FullScreenPlayerStartsInFullScreenAndLeavesWindowed) {
    p().windowed = false;
    cabinet->StartGame();
    EXPECT_TRUE(window.FullScreen());
    EXPECT_EQ(s().drawOffsetX, 78);
    EXPECT_EQ(s().drawOffsetY, 6);
    EXPECT_EQ(view.scrollOffset, kFullScreenOrigin);
    EXPECT_FALSE(view.enabled[MenuItem::Help]);
    EXPECT_FALSE(view.enabled[MenuItem::StayOnTop]);
    EXPECT_FALSE(view.enabled[MenuItem::Minimize]);
    EXPECT_TRUE(view.checked[MenuItem::FullScreen]);
    // The cabinet is drawn at the full-screen origin over the background tiles.
    EXPECT_TRUE(CanvasShows(kFullScreenOrigin, Pic(PictureId::CabinetPicture), Rect{0, 0, 4, 4}));
    EXPECT_TRUE(CanvasShows(0, 0, Pic(PictureId::BackgroundTile), Rect{0, 0, 77, 6}));

    desktop.QueueAnswer(BoxAnswer::Yes);
    cabinet->OnKeyDown(platform::Key::Escape);
    EXPECT_TRUE(p().windowed);
    EXPECT_FALSE(window.FullScreen());
    EXPECT_EQ(s().drawOffsetX, 0);
    EXPECT_EQ(view.scrollOffset, (platform::Point{0, 0}));
    EXPECT_TRUE(view.enabled[MenuItem::StayOnTop]);
    EXPECT_EQ(view.returns, 1);
}

TEST_F(VisitTest, EndCommandAnsweredNoLeavesTheGameAlone) {
    cabinet->StartGame();
    cabinet->timer(EffectTimer::FastTopBlink).SetEnabled(true);
    desktop.QueueAnswer(BoxAnswer::No);
    cabinet->AskToEndVisit();
    ASSERT_EQ(desktop.Boxes().size(), 1u);
    EXPECT_EQ(desktop.Boxes()[0].caption, "確認");
    EXPECT_FALSE(s().gameHalted);
    EXPECT_TRUE(cabinet->timer(EffectTimer::FastTopBlink).Enabled());
    EXPECT_EQ(view.returns, 0);

    desktop.QueueAnswer(BoxAnswer::Yes);
    cabinet->AskToEndVisit();
    EXPECT_TRUE(s().gameHalted);
    EXPECT_FALSE(cabinet->timer(EffectTimer::FastTopBlink).Enabled());
    EXPECT_FALSE(cabinet->timer(EffectTimer::WinFlash).Enabled());
    EXPECT_FALSE(window.Visible());
    EXPECT_TRUE(view.menuShown);
    EXPECT_EQ(view.returns, 1);
    EXPECT_EQ(sound.Stops(), (std::vector<platform::SoundSlot>{platform::SoundSlot::BigMusic,
                                                               platform::SoundSlot::JacMusic}));
    // The loop now only waits and reports done.
    EXPECT_TRUE(cabinet->FrameLoop());
}

TEST_F(VisitTest, GameOverShowsItsBoxWithMusicAndReturnsWindowed) {
    cabinet->StartGame();
    cabinet->host().GameOver();
    ASSERT_EQ(desktop.Boxes().size(), 1u);
    EXPECT_EQ(desktop.Boxes()[0].caption, "ゲームオーバー");
    EXPECT_EQ(desktop.Boxes()[0].icon, platform::BoxIcon::Exclamation);
    EXPECT_EQ(sound.LastPlay(), (SoundCall{SoundCall::Kind::PlayLooped, platform::SoundSlot::BigMusic}));
    EXPECT_EQ(sound.Stops(),
              (std::vector<platform::SoundSlot>{platform::SoundSlot::BigMusic, platform::SoundSlot::JacMusic,
                                                platform::SoundSlot::BigMusic}));
    EXPECT_TRUE(s().gameHalted);
    EXPECT_TRUE(p().windowed);
    EXPECT_FALSE(window.Visible());
    EXPECT_TRUE(view.menuShown);
    EXPECT_EQ(view.returns, 1);

    // Without sound the box is silent.
    p().sound = false;
    sound.calls.clear();
    cabinet->StartGame();
    cabinet->host().GoalReached();
    EXPECT_EQ(desktop.Boxes().back().caption, "ゲーム目標達成!!!");
    EXPECT_FALSE(sound.LastPlay());
}

// The program must end now (a signal) while a box of the visit waits for its answer: the visit ends once,
// as the end command ends it, and the box's answer, when it comes, changes nothing.
TEST_F(VisitTest, VisitEndedWithoutAskingWhileABoxIsOpenEndsOnce) {
    struct Case {
        const char* what;
        std::function<void(Cabinet&)> opensBox;
        BoxAnswer answer;
    };
    const Case cases[] = {
        {"end question, Yes", &Cabinet::AskToEndVisit, BoxAnswer::Yes},
        {"end question, closed", &Cabinet::AskToEndVisit, BoxAnswer::Closed},
        {"goal box", [](Cabinet& c) { c.host().GoalReached(); }, BoxAnswer::Ok},
        {"game-over box", [](Cabinet& c) { c.host().GameOver(); }, BoxAnswer::Closed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.returns = 0;
        p().windowed = false;
        cabinet->StartGame();
        EXPECT_TRUE(cabinet->VisitOpen());
        const auto ending = loop.CreateTimer(10, [this] { cabinet->EndVisitWithoutAsking(); });
        ending->SetEnabled(true);
        desktop.QueueAnswer(c.answer, 50);
        c.opensBox(*cabinet);
        ending->SetEnabled(false);
        EXPECT_EQ(view.returns, 1);
        EXPECT_FALSE(cabinet->VisitOpen());
        EXPECT_TRUE(s().gameHalted);
        EXPECT_TRUE(p().windowed) << "saved in window mode";
        EXPECT_FALSE(window.Visible());
        EXPECT_TRUE(view.menuShown);
    }
    // Without an open visit there is nothing to end.
    cabinet->EndVisitWithoutAsking();
    EXPECT_EQ(view.returns, 1);
}

// Ended from inside the lever start's pumped bet animation: the rules unwind as after the end command and
// nothing more happens to the saved record.
TEST_F(VisitTest, VisitEndedInsideTheLeverStartUnwinds) {
    cabinet->StartGame();
    loop.WaitUntil(loop.Now() + 1000);
    ASSERT_TRUE(cabinet->CanPullLever());
    const auto ending = loop.CreateTimer(5, [this] { cabinet->EndVisitWithoutAsking(); });
    ending->SetEnabled(true);
    cabinet->OnKeyDown(platform::Key::Space);
    ending->SetEnabled(false);
    EXPECT_EQ(view.returns, 1);
    EXPECT_TRUE(s().gameHalted);
    const PlayerRecord saved = p();
    for (int i = 0; i < 50; ++i) cabinet->FrameLoop();
    EXPECT_EQ(p(), saved);
}

// The goal's box leaves the cabinet hidden and the menu shown: the assist's move back to the lever must not
// follow, or the pointer would jump off the menu onto the hidden cabinet.
TEST_F(VisitTest, TheAssistLeavesThePointerAloneWhenTheVisitEndsInItsLastGame) {
    cabinet->StartGame();
    p().assist = true;
    s().mousePlay = true;
    s().gameReady = false;  // the third reel has just stopped
    p().coins = 99999;
    view.onReturn = [this] { desktop.SetCursorPos(512, 384); };  // where the menu puts it
    cabinet->FrameLoop();
    ASSERT_EQ(desktop.Boxes().size(), 1u);
    EXPECT_EQ(desktop.Boxes()[0].caption, "ゲーム目標達成!!!");
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(desktop.CursorPos(), (platform::Point{512, 384}));

    // While play goes on the assist does move it back to the lever.
    cabinet->StartGame();
    window.Move(100, 50);
    s().mousePlay = true;
    s().gameReady = false;
    p().coins = 500;
    cabinet->FrameLoop();
    EXPECT_EQ(desktop.CursorPos(), (platform::Point{100 + 32, 50 + 306}));
    EXPECT_EQ(window.CurrentCursorShape(), platform::CursorShape::OpenHand);
}

TEST_F(VisitTest, ShutdownHaltsSilencesAndClosesInput) {
    cabinet->StartGame();
    cabinet->timer(EffectTimer::CounterBlink).SetEnabled(true);
    s().autoPlay = true;
    cabinet->Shutdown();
    EXPECT_TRUE(s().gameHalted);
    EXPECT_FALSE(s().autoPlay);
    for (EffectTimer t : {EffectTimer::SlowTopBlink, EffectTimer::FastTopBlink, EffectTimer::WinFlash,
                          EffectTimer::CounterBlink})
        EXPECT_FALSE(cabinet->timer(t).Enabled()) << EffectTimerName(t);
    EXPECT_FALSE(view.scrollEnabled);
    EXPECT_EQ(sound.Count(SoundCall::Kind::StopAll), 1);
    EXPECT_EQ(sound.LastPlay(), (SoundCall{SoundCall::Kind::Play, platform::SoundSlot::Stop2}));
    cabinet->OnKeyDown(platform::Key::A);
    EXPECT_FALSE(s().autoPlay);
}

TEST_F(VisitTest, RepaintShowsTheControlOperatedLast) {
    using platform::Picture;
    auto shows = [&](platform::Point at, const Picture& picture) {
        return CanvasShows(at, picture, Rect{0, 0, picture.Width(), picture.Height()});
    };
    SpinAll();
    s().reelStopped[0] = true;
    s().activeControl = ActiveControl::Lever;
    s().autoPlay = true;
    cabinet->RepaintAll();
    EXPECT_TRUE(shows(kLeverAt, Pic(PictureId::LeverAutoSpin)));
    EXPECT_TRUE(shows(kStopButtonAt[0], Pic(PictureId::StopButtonOff)));
    EXPECT_TRUE(shows(kStopButtonAt[1], Pic(PictureId::StopButtonLit)));
    EXPECT_TRUE(shows(kAutoLampAt, Pic(PictureId::AutoLampOn)));

    // A stop pressed in auto play: the pressed button, but the lever in its manual picture.
    s().activeControl = ActiveControl::MiddleStop;
    cabinet->RepaintAll();
    EXPECT_TRUE(shows(kStopButtonAt[1], Pic(PictureId::StopButtonPressed)));
    EXPECT_TRUE(shows(kLeverAt, Pic(PictureId::LeverManualSpin)));
    EXPECT_TRUE(shows(kStopButtonAt[2], Pic(PictureId::StopButtonLit)));

    // During a JAC game: lit counter lamps from the left and only the centre row in the normal picture.
    s().inJac = true;
    s().jacWins = 3;  // five lamps lit: columns 0..81
    s().jacInsLeft = 1;
    cabinet->RepaintAll();
    EXPECT_TRUE(CanvasShows(kJacWinLampsAt, Pic(PictureId::JacWinLampsOn), Rect{0, 0, 81, 29}));
    EXPECT_TRUE(CanvasShows({kJacWinLampsAt.x + 81, kJacWinLampsAt.y}, Pic(PictureId::JacWinLampsOff),
                            Rect{81, 0, 130, 29}));
    EXPECT_TRUE(CanvasShows(kJacInLampsAt, Pic(PictureId::JacInLampsOn), Rect{0, 0, 16, 29}));
    const std::int32_t off = s().reelOffset[1];
    EXPECT_TRUE(CanvasShows({ReelX(Reel::Middle), kReelWindowTop}, *pics->reelStripPictures[1][1],
                            Rect{0, off, 80, off + 48}));
    EXPECT_TRUE(CanvasShows({ReelX(Reel::Middle), ReelRowTop(1)}, *pics->reelStripPictures[1][0],
                            Rect{0, off + 48, 80, off + 96}));
}

TEST_F(VisitTest, ScrollBarsSetSpeedAndDot) {
    cabinet->SetSpeed(42);
    EXPECT_EQ(p().speed, 42);
    EXPECT_TRUE(CanvasShows(kSpeedDigitsAt, Pic(PictureId::DigitsLarge), Rect{4 * 15, 0, 5 * 15, 19}));
    cabinet->SetDot(3);
    EXPECT_EQ(p().dot, 3);
    EXPECT_EQ(p().reelStep, 16);  // the step follows at the next boundary of spinning reels
}

}  // namespace
}  // namespace vellora::testing
