// SPDX-License-Identifier: GPL-3.0-or-later

// The start of a visit for the current player and every way back to the menu: goal and game over from
// inside the evaluation, the end command's Yes, and the end the program asks for.
#include <string>

#include "cabinet/cabinet.h"
#include "machine/cabinet_layout.h"
#include "machine/tables.h"

namespace vellora {

using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxIcon;
using platform::CursorShape;

void Cabinet::StartGame() {
    MachineState& s = st();
    PlayerRecord& p = player();
    // An edited settings file may hold any value; the cabinet draws and counts only in the record's
    // ranges, and the scroll bars hold only theirs, so the values come back in range once per visit.
    NormalisePlayerRecord(p);
    visitOpen_ = true;

    // Reels, game flow, bonus state and the centre-row win flash (gameHalted stays set until the end).
    SetGameSetupValues(s);
    // A stop still pending when the last visit was left would otherwise halt that reel by itself in the
    // first game of this visit and hold back every other stop until it did.
    s.stopRequested = {0, 0, 0};
    s.drawOffsetX = s.drawOffsetY = 0;
    timer(EffectTimer::WinFlash).SetEnabled(true);
    // The window has just been shown: the whole cabinet as the new visit begins, the last visit's game
    // count still on the Play display until the first lever.
    RepaintAll();

    DrawDigitDisplay(p.coins, DigitDisplay::Coin);
    DrawDigitDisplay(p.gamesSinceBonus, DigitDisplay::Play);
    p.gamesSinceBonus = 0;
    DrawDigitDisplay(p.totalGames, DigitDisplay::Total);
    DrawDigitDisplay(kBlankDisplayValue, DigitDisplay::Paid);
    DrawDigitDisplay(kBlankDisplayValue, DigitDisplay::BonusGames);
    DrawDigitDisplay(p.bigCount, DigitDisplay::Big);
    DrawDigitDisplay(p.regCount, DigitDisplay::Reg);

    DrawDigitDisplay(p.speed, DigitDisplay::Speed);
    view_.SetScrollBarPosition(ScrollBarId::Speed, p.speed);
    DrawDigitDisplay(p.dot, DigitDisplay::Dot);
    view_.SetScrollBarPosition(ScrollBarId::Dot, p.dot);

    s.autoPlay = false;
    view_.SetMenuChecked(MenuItem::AutoPlay, false);
    view_.SetMenuChecked(MenuItem::Assist, p.assist);
    view_.SetMenuChecked(MenuItem::Sound, p.sound);
    ApplyStayOnTop();

    // A new setting for every visit; the player learns it only afterwards.
    p.setting = Setting::FromIndex(m_.rng.RandomBelow(Setting::kCount));

    const auto slot = static_cast<std::size_t>(s.currentPlayer);
    // A slot picture of another size than the working one leaves none of the last visit's picture showing.
    pics_[PictureId::WorkingHistory].Draw(0, 0, pics_[PictureId::BlankHistory]);
    pics_[PictureId::WorkingHistory].Draw(0, 0, *pics_.historyPictures[slot]);
    DrawAt(kHistoryAt, pics_[PictureId::WorkingHistory]);
    s.graphGameCount = 0;
    // The graph's level from the credit: one row per 33 coins, wrapping every 90 rows (down to -450).
    std::int32_t v = -(p.coins / 33);
    if (v >= -180 && v <= -91) {
        v += 90;
    } else if (v >= -270 && v <= -181) {
        v += 180;
    } else if (v >= -360 && v <= -271) {
        v += 270;
    } else if (v >= -450 && v <= -361) {
        v += 360;
    }
    s.graphPrevY = v;
    pics_[PictureId::WorkingGraph].Draw(0, 0, pics_[PictureId::BlankGraph]);
    pics_[PictureId::WorkingGraph].Draw(0, 0, *pics_.graphPictures[slot]);
    DrawAt(kGraphAt, pics_[PictureId::WorkingGraph]);

    view_.HideMenuWindow();
    window_.TakeFocus();
    s.drawOffsetX = s.drawOffsetY = 0;
    window_.Resize(kCabinetWidth, kCabinetHeight);
    if (!p.windowed) {
        EnterFullScreen();
        s.windowDragging = false;
        view_.SetMenuChecked(MenuItem::FullScreen, true);
    } else {
        s.windowDragging = false;
        view_.SetMenuChecked(MenuItem::FullScreen, false);
    }
    desktop_.SetApplicationTitle("ヴェローラ (" + std::to_string(p.coins) + "枚)");
    if (!idleInstalled_) {
        loop_.SetIdleHandler([this] { return FrameLoop(); });
        idleInstalled_ = true;
    }
    s.gameHalted = false;
    if (observer_ != nullptr) observer_->VisitStarted();
}

// There are two ways back to the menu, and they differ on purpose.
// - Goal and game over (EndVisit) end a visit the player did not choose to leave: the box comes first, with
//   the BIG music; afterwards the cabinet always comes back to a centred window, even when it already was a
//   window, and it is hidden (and the queue pumped) before the menu shows.
// - The end command (LeaveForMenu, and EndVisitWithoutAsking for the program's own end) is the player
//   leaving: a window keeps its place for the next visit, and the menu shows before the cabinet hides.
// Both halt play, stop the timers and the bonus music, and end in HandOverToMenu.
void Cabinet::GoalReached() {
    lastEnding_ = VisitEnding::Goal;
    EndVisit(platform::Texts::Tr(
                 "ゲーム目標達成!!!\n\n｢最後まで遊んでくれてありがとう!!!｣\n\nメニューへ戻りますよ。")
                 .c_str(),
             platform::Texts::Tr("ゲーム目標達成!!!").c_str());
}

void Cabinet::GameOver() {
    lastEnding_ = VisitEnding::GameOver;
    EndVisit(
        platform::Texts::Tr("ゲームオーバー!!!\n\n｢次回にチャレンジ!｣\n\nメニューへ戻りますよ。").c_str(),
        platform::Texts::Tr("ゲームオーバー").c_str());
}

void Cabinet::EndVisit(const char* text, const char* caption) {
    st().gameHalted = true;
    StopEffectTimers();
    sound_.Stop(platform::SoundSlot::BigMusic);
    sound_.Stop(platform::SoundSlot::JacMusic);
    PlaySlot(platform::SoundSlot::BigMusic, true);
    // The box discards the keyboard events already waiting. An OK-only box closed by its window frame
    // counts as OK.
    const BoxAnswer answer = desktop_.ShowMessageBox(text, caption, BoxIcon::Exclamation, BoxButtons::Ok);
    if (answer != BoxAnswer::Ok && answer != BoxAnswer::Closed) return;
    if (!visitOpen_) return;  // the visit was ended while the box was open (the program is ending)
    visitOpen_ = false;
    sound_.Stop(platform::SoundSlot::BigMusic);
    st().gameHalted = true;
    st().autoPlay = false;
    EnterWindowed();
    window_.SetCursorShape(CursorShape::Arrow);
    window_.Hide();
    loop_.PumpEvents();
    view_.ShowMenuWindow();
    HandOverToMenu();
}

void Cabinet::EndVisitWithoutAsking(VisitEnding ending) {
    if (visitOpen_) LeaveForMenu(ending);
}

void Cabinet::LeaveForMenu(VisitEnding ending) {
    visitOpen_ = false;
    lastEnding_ = ending;
    st().gameHalted = true;
    st().autoPlay = false;
    StopEffectTimers();
    sound_.Stop(platform::SoundSlot::BigMusic);
    sound_.Stop(platform::SoundSlot::JacMusic);
    if (!player().windowed) EnterWindowed();  // in a window the cabinet keeps its place for the next visit
    view_.ShowMenuWindow();
    window_.Hide();
    window_.SetCursorShape(CursorShape::Arrow);
    loop_.PumpEvents();
    HandOverToMenu();
}

void Cabinet::HandOverToMenu() {
    ReportSeenGame();
    if (observer_ != nullptr) observer_->VisitEnded();
    view_.ReturnToMenu();
}

}  // namespace vellora
