// SPDX-License-Identifier: GPL-3.0-or-later

// The window's input and the play commands: lever and stop acceptance, the key table, the on-screen
// buttons, the stop-order assist's cursor moves, the cursor shapes and dragging the borderless window.
#include <algorithm>

#include "cabinet/cabinet.h"
#include "machine/cabinet_layout.h"

namespace vellora {

using platform::CursorShape;
using platform::Key;
using platform::MouseButton;
using platform::Picture;

namespace {

bool InAnyArea(int x, int y) {
    if (kLeverArea.Contains(x, y) || kWindowButtonArea.Contains(x, y) || kAutoButtonArea.Contains(x, y) ||
        kSpeedBarArea.Contains(x, y) || kDotBarArea.Contains(x, y)) {
        return true;
    }
    for (const HotArea& area : kStopAreas) {
        if (area.Contains(x, y)) return true;
    }
    return false;
}

}  // namespace

bool Cabinet::LeverAccepted() {
    const MachineState& s = m_.state;
    return AllStopped() && !s.gameRunning && loop_.Now() - s.evalDoneTime > 200 &&
           (player().coins > 2 || s.replayWon);
}

bool Cabinet::StopAccepted(Reel reel) const {
    const MachineState& s = m_.state;
    return s.spinTicks > 10 && !s.stopRequested[0] && !s.stopRequested[1] && !s.stopRequested[2] &&
           !s.reelStopped[IndexOf(reel)];
}

bool Cabinet::CanPullLever() {
    return !inputClosed_ && !st().gameHalted && !timer(EffectTimer::NoticeChase).Enabled() && LeverAccepted();
}

bool Cabinet::CanRequestStop(Reel reel) const {
    return !inputClosed_ && !m_.state.gameHalted && StopAccepted(reel);
}

void Cabinet::AcceptStop(Reel reel) {
    st().stopRequested[IndexOf(reel)] = true;
    st().spinTicks = 5;
    PlaySlot(st().altStartSound ? platform::SoundSlot::SpecialStart : platform::SoundSlot::Stop1);
}

void Cabinet::PullLever() {
    if (!CanPullLever()) return;
    MachineState& s = st();
    s.mousePlay = false;
    s.activeControl = ActiveControl::Lever;
    for (Reel reel : kReels) DrawStopButton(reel, pics_[PictureId::StopButtonOff]);
    if (!s.autoPlay) {
        DrawAt(kLeverAt, pics_[PictureId::LeverManualReady]);
        MoveCursorTo(kLeverTarget.x, kLeverTarget.y);
    } else {
        DrawAt(kLeverAt, pics_[PictureId::LeverAutoReady]);
    }
    RunLeverStart();
}

void Cabinet::RequestStop(Reel reel) {
    if (!CanRequestStop(reel)) return;
    MachineState& s = st();
    AcceptStop(reel);
    s.stopPressed[IndexOf(reel)] = true;
    s.mousePlay = false;
    s.activeControl = StopButtonOf(reel);
    DrawAt(kLeverAt, pics_[PictureId::LeverManualSpin]);
    for (Reel other : kReels) {
        if (other != reel) DrawStopButton(other, StopButtonByReel(other));
    }
    if (!s.autoPlay) {
        DrawStopButton(reel, pics_[PictureId::StopButtonOff]);
        MoveCursorTo(kStopTargets[IndexOf(reel)].x, kStopTargets[IndexOf(reel)].y);
    } else {
        DrawStopButton(reel, pics_[PictureId::StopButtonPressed]);
    }
}

// The key table: every key the cabinet acts on, and the command it runs. The help page's key table lists
// exactly these keys.
void Cabinet::OnKeyDown(Key key, platform::KeyStroke stroke) {
    if (inputClosed_) return;
    const bool windowed = player().windowed;
    switch (key) {
        case Key::Escape:
            // One press, one question: a held Esc must not reopen the box with every repeat.
            if (stroke == platform::KeyStroke::Press) AskToEndVisit();
            break;
        case Key::Space:
            PullLever();
            break;
        case Key::B:
            RequestStop(Reel::Left);
            break;
        case Key::N:
            RequestStop(Reel::Middle);
            break;
        case Key::M:
            RequestStop(Reel::Right);
            break;
        case Key::F:
            ToggleFullScreen();
            break;
        case Key::G:
            if (windowed) ToggleStayOnTop();
            break;
        case Key::H:
            if (windowed) Minimize();
            break;
        case Key::D:
            PlaySlot(platform::SoundSlot::WindowClick);  // the key clicks, the menu item does not
            ToggleSound();
            break;
        case Key::A:
            ToggleAutoPlay();
            break;
        case Key::S:
            PlaySlot(platform::SoundSlot::WindowClick);  // the key clicks once more than the menu item
            ToggleAssist();
            break;
        case Key::C:
            ToggleDataCounter();
            break;
        case Key::F1:
            if (windowed) OpenHelp();
            break;
        default:
            break;
    }
}

void Cabinet::OnKeyUp(Key key) {
    if (inputClosed_) return;
    if (key == Key::V) DrawAt(kWindowButtonAt, pics_[PictureId::WindowButtonUp]);
}

void Cabinet::PullLeverByHand() {
    MachineState& s = st();
    PlayerRecord& p = player();
    s.mousePlay = true;
    for (Reel reel : kReels) DrawStopButton(reel, pics_[PictureId::StopButtonOff]);
    DrawAt(kLeverAt, pics_[PictureId::LeverManualReady]);
    if (p.assist) MoveCursorTo(kLeverTarget.x, kLeverTarget.y);
    RunLeverStart();
    if (player().assist) {
        if (st().inBigGame) {
            st().activeControl = ActiveControl::RightStop;
            MoveCursorTo(kStopTargets[2].x, kStopTargets[2].y);
        } else {
            st().activeControl = ActiveControl::LeftStop;
            MoveCursorTo(kStopTargets[0].x, kStopTargets[0].y);
        }
    }
}

void Cabinet::PressStopByHand(Reel reel) {
    MachineState& s = st();
    const PlayerRecord& p = player();
    const int r = IndexOf(reel);
    AcceptStop(reel);
    s.mousePlay = true;
    DrawStopButton(reel, pics_[PictureId::StopButtonOff]);
    const bool turning[3] = {!s.reelStopped[0], !s.reelStopped[1], !s.reelStopped[2]};
    int next = -1;  // 0 lever, 1..3 stop button
    if (!p.assist) {
        next = r + 1;
    } else if (s.inBigGame) {
        if (r == 0 && !turning[1] && !turning[2]) next = 0;
        if (r == 1 && turning[0] && !turning[2]) next = 1;
        if (r == 2 && turning[1] && turning[2]) next = 2;
    } else {
        if (r == 0 && turning[1] && turning[2]) next = 2;
        if (r == 1 && !turning[0] && turning[2]) next = 3;
        if (r == 2 && !turning[0] && !turning[1]) next = 0;
    }
    if (next == 0) {
        s.activeControl = ActiveControl::Lever;
        MoveCursorTo(kLeverTarget.x, kLeverTarget.y);
    } else if (next > 0) {
        s.activeControl = StopButtonOf(ReelAt(next - 1));
        MoveCursorTo(kStopTargets[next - 1].x, kStopTargets[next - 1].y);
    }
}

void Cabinet::OnMouseDown(MouseButton button, int x, int y) {
    if (inputClosed_) return;
    MachineState& s = st();
    const int cx = x - s.drawOffsetX;
    const int cy = y - s.drawOffsetY;
    bool handled = false;

    // The areas are tried in this order, each seeing what the earlier ones changed; a press that reached
    // none of them may start a drag.
    // Lever.
    if (!timer(EffectTimer::NoticeChase).Enabled() && kLeverArea.Contains(cx, cy) && !s.autoPlay &&
        LeverAccepted()) {
        PullLeverByHand();
        handled = true;
    }

    // Stop buttons; the assist moves the cursor on only when the stopping order is followed.
    if (s.spinTicks > 10 && !s.autoPlay && !s.stopRequested[0] && !s.stopRequested[1] &&
        !s.stopRequested[2]) {
        const std::optional<Reel> assisted =
            button == MouseButton::Left ? AssistedStopAt(cx, cy) : std::nullopt;
        for (int r = 0; r < 3; ++r) {
            if (assisted ? ReelAt(r) != *assisted : !kStopAreas[r].Contains(cx, cy) || s.reelStopped[r])
                continue;
            PressStopByHand(ReelAt(r));
            handled = true;
        }
    }

    // Window button.
    if (kWindowButtonArea.Contains(cx, cy)) {
        ToggleFullScreen();
        handled = true;
    }

    // Auto button.
    if (kAutoButtonArea.Contains(cx, cy)) {
        ToggleAutoPlay();
        handled = true;
    }

    // A press on the bare cabinet starts dragging the window (windowed mode only): by the window system
    // where it moves windows itself, else by following the pointer.
    if (!handled && button == MouseButton::Left && !InAnyArea(x, y) && player().windowed &&
        !window_.BeginSystemMove()) {
        s.windowDragging = true;
        s.dragAnchorX = x;
        s.dragAnchorY = y;
    }
}

std::optional<Reel> Cabinet::AssistedStopAt(int cx, int cy) const {
    const MachineState& s = m_.state;
    if (!m_.player().assist || desktop_.Abilities().movePointer) return std::nullopt;
    const bool onStop = std::any_of(kStopAreas.begin(), kStopAreas.end(),
                                    [&](const HotArea& area) { return area.Contains(cx, cy); });
    if (!onStop && !kReelArea.Contains(cx, cy)) return std::nullopt;
    constexpr std::array<Reel, 3> kBigOrder = {Reel::Right, Reel::Middle, Reel::Left};
    for (Reel reel : s.inBigGame ? kBigOrder : kReels)
        if (!s.reelStopped[IndexOf(reel)]) return reel;
    return std::nullopt;
}

platform::CursorShape Cabinet::CursorShapeAt(int cx, int cy) const {
    // In auto play the lever and the stop buttons do not react to the mouse, so they show no hand.
    const bool onButtons = kWindowButtonArea.Contains(cx, cy) || kAutoButtonArea.Contains(cx, cy) ||
                           kSpeedBarArea.Contains(cx, cy) || kDotBarArea.Contains(cx, cy);
    if (!m_.state.autoPlay) {
        const bool onStop = kStopAreas[0].Contains(cx, cy) || kStopAreas[1].Contains(cx, cy) ||
                            kStopAreas[2].Contains(cx, cy);
        if (kLeverArea.Contains(cx, cy)) return CursorShape::OpenHand;
        if (onStop || onButtons) return CursorShape::PointingHand;
    } else if (onButtons) {
        return CursorShape::PointingHand;
    }
    return CursorShape::Arrow;
}

void Cabinet::OnMouseMove(int x, int y) {
    if (inputClosed_) return;
    MachineState& s = st();
    window_.SetCursorShape(CursorShapeAt(x - s.drawOffsetX, y - s.drawOffsetY));
    if (s.windowDragging && player().windowed) {
        const platform::Point at = window_.Position();
        window_.Move(at.x + x - s.dragAnchorX, at.y + y - s.dragAnchorY);
    }
}

void Cabinet::OnMouseUp(MouseButton button, int x, int y) {
    if (!inputClosed_) {
        if (kWindowButtonArea.Contains(x - st().drawOffsetX, y - st().drawOffsetY)) {
            DrawAt(kWindowButtonAt, pics_[PictureId::WindowButtonUp]);
        }
        st().windowDragging = false;
    }
    // After the cabinet saw the release. Like any modal menu it holds the frame loop off while it is open.
    if (button == MouseButton::Right) view_.OpenPopupMenu();
}

}  // namespace vellora
