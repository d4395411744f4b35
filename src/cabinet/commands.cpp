// SPDX-License-Identifier: GPL-3.0-or-later

// The commands by intent that are not play (the lever and the stops are in input.cpp): the toggles, the
// scroll bars, help, the end command, the popup menu's dispatch and the two window modes.
#include "cabinet/cabinet.h"
#include "machine/cabinet_layout.h"

namespace vellora {

using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxIcon;
using platform::CursorShape;

void Cabinet::RunMenuCommand(MenuItem item) {
    switch (item) {
        case MenuItem::AutoPlay:
            ToggleAutoPlay();
            break;
        case MenuItem::Assist:
            ToggleAssist();
            break;
        case MenuItem::Sound:
            ToggleSound();
            break;
        case MenuItem::FullScreen:
            ToggleFullScreen();
            break;
        case MenuItem::StayOnTop:
            ToggleStayOnTop();
            break;
        case MenuItem::Minimize:
            Minimize();
            break;
        case MenuItem::Help:
            OpenHelp();
            break;
        case MenuItem::DataCounter:
            ToggleDataCounter();
            break;
        case MenuItem::EndVisit:
            AskToEndVisit();
            break;
    }
}

void Cabinet::ToggleAutoPlay() {
    MachineState& s = st();
    s.autoPlay = !s.autoPlay;
    view_.SetMenuChecked(MenuItem::AutoPlay, s.autoPlay);
    DrawAt(kAutoLampAt, s.autoPlay ? pics_[PictureId::AutoLampOn] : pics_[PictureId::AutoLampOff]);
    DrawControls();
    PlaySlot(platform::SoundSlot::WindowClick);
}

void Cabinet::ToggleSound() {
    MachineState& s = st();
    PlayerRecord& p = player();
    if (p.sound) {
        sound_.StopAll();
        p.sound = false;
    } else {
        if (s.inBigGame) {
            sound_.Play(platform::SoundSlot::BigMusic, true);
        } else if (s.inJac) {
            sound_.Play(platform::SoundSlot::JacMusic, true);
        }
        p.sound = true;
    }
    view_.SetMenuChecked(MenuItem::Sound, p.sound);
}

void Cabinet::SwitchStayOnTop() {
    if (!desktop_.Abilities().stayOnTop) {
        // The player's choice stays as it was, for a desktop that can keep it.
        view_.ShowNotice(kStayOnTopUnavailable);
        return;
    }
    PlayerRecord& p = player();
    if (p.style == 0 || p.style == 1) p.style = 1 - p.style;
    ApplyStayOnTop();
}

void Cabinet::ApplyStayOnTop() {
    const PlayerRecord& p = player();
    if (p.style != 0 && p.style != 1) return;  // a value from an edited settings file changes nothing
    window_.SetStayOnTop(p.style == 1);
    view_.SetMenuChecked(MenuItem::StayOnTop, p.style == 1);
}

void Cabinet::ToggleAssist() {
    PlayerRecord& p = player();
    p.assist = !p.assist;
    view_.SetMenuChecked(MenuItem::Assist, p.assist);
    PlaySlot(platform::SoundSlot::WindowClick);
}

// Also the F key and the window button. Entering either mode sets windowed, the menu check and ends a drag.
void Cabinet::ToggleFullScreen() {
    PlaySlot(platform::SoundSlot::WindowClick);
    if (player().windowed) {
        EnterFullScreen();
    } else {
        EnterWindowed(WindowPlace::BeforeFullScreen);
    }
}

void Cabinet::ToggleStayOnTop() {
    PlaySlot(platform::SoundSlot::WindowClick);
    SwitchStayOnTop();
}

void Cabinet::Minimize() {
    PlaySlot(platform::SoundSlot::WindowClick);
    view_.MinimizeApplication();
}

void Cabinet::OpenHelp() {
    PlaySlot(platform::SoundSlot::WindowClick);
    ShowHelpPage();
}

void Cabinet::SetSpeed(int position) {
    player().speed = position;
    DrawDigitDisplay(position, DigitDisplay::Speed);
}

void Cabinet::SetDot(int position) {
    player().dot = position;
    DrawDigitDisplay(position, DigitDisplay::Dot);
}

void Cabinet::ShowHelpPage() {
    const std::string path = view_.ProgramFolder() + "/help/" + platform::Texts::Tr("help.html");
    // Without a browser (or a desktop that opens files) the player is told where the page is, to open it
    // by hand.
    if (!desktop_.OpenWithDesktop(path)) {
        desktop_.ShowMessageBox(
            platform::Texts::Tr("ヘルプを開くブラウザーが見つかりませんでした。\nヘルプのファイル:\n%1",
                                {path}),
            platform::Texts::Tr("ヘルプ"), BoxIcon::Exclamation, BoxButtons::Ok);
    }
}

void Cabinet::ToggleDataCounter() {
    PlaySlot(platform::SoundSlot::WindowClick);
    view_.ToggleDataCounter();
}

void Cabinet::AskToEndVisit() {
    PlaySlot(platform::SoundSlot::WindowClick);
    // The box discards the keyboard events already waiting.
    const BoxAnswer answer =
        desktop_.ShowMessageBox(platform::Texts::Tr("メニューへ戻ります。よろしいですか？"),
                                platform::Texts::Tr("確認"), BoxIcon::Question, BoxButtons::YesNo);
    // A visit that ended while the box was open (the program is ending) is not ended twice.
    if (answer != BoxAnswer::Yes || !visitOpen_) return;
    LeaveForMenu(VisitEnding::Left);
}

void Cabinet::EnterFullScreen() {
    MachineState& s = st();
    if (player().windowed && window_.Visible()) windowedPlace_ = window_.Position();
    view_.SetMenuEnabled(MenuItem::Help, false);
    view_.SetMenuEnabled(MenuItem::StayOnTop, false);
    view_.SetMenuEnabled(MenuItem::Minimize, false);
    window_.SetFullScreen(true);
    window_.SetStayOnTop(true);
    view_.SetMenuChecked(MenuItem::StayOnTop, true);
    view_.SetMenuChecked(MenuItem::FullScreen, true);
    window_.Show();
    window_.TakeFocus();
    window_.Move(0, 0);
    s.drawOffsetX = kFullScreenOrigin.x;
    s.drawOffsetY = kFullScreenOrigin.y;
    window_.Resize(kFullScreenWidth, kFullScreenHeight);
    canvas().Fill(platform::Rect{0, 0, kFullScreenWidth, kFullScreenHeight}, platform::Rgb{0, 0, 0});
    view_.MoveScrollBars(kFullScreenOrigin.x, kFullScreenOrigin.y);
    MoveCursorTo(kFullScreenWidth / 2 - kFullScreenOrigin.x,
                 kFullScreenHeight / 2 - kFullScreenOrigin.y);  // the screen's centre
    s.windowDragging = false;
    player().windowed = false;
    RepaintAll();
    view_.ScreenModeChanged(true);
}

void Cabinet::EnterWindowed(WindowPlace place) {
    MachineState& s = st();
    PlayerRecord& p = player();
    const platform::WindowSystemAbilities abilities = desktop_.Abilities();
    view_.SetMenuEnabled(MenuItem::Help, true);
    view_.SetMenuEnabled(MenuItem::StayOnTop, abilities.stayOnTop);
    view_.SetMenuEnabled(MenuItem::Minimize, true);
    window_.SetFullScreen(false);
    ApplyStayOnTop();
    view_.SetMenuChecked(MenuItem::FullScreen, false);
    window_.Show();
    window_.TakeFocus();
    view_.MoveScrollBars(-s.drawOffsetX, -s.drawOffsetY);
    s.drawOffsetX = s.drawOffsetY = 0;
    window_.Resize(kCabinetWidth, kCabinetHeight);
    if (place == WindowPlace::BeforeFullScreen && windowedPlace_) {
        window_.Move(windowedPlace_->x, windowedPlace_->y);
    } else {
        window_.CenterOnScreen();
    }
    if (abilities.movePointer) {
        const platform::Point screen = view_.ScreenSize();
        desktop_.SetCursorPos(screen.x / 2, screen.y / 2);
    }
    s.windowDragging = false;
    p.windowed = true;
    RepaintAll();
    view_.ScreenModeChanged(false);
}

}  // namespace vellora
