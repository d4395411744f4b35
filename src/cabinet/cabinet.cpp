// SPDX-License-Identifier: GPL-3.0-or-later

#include "cabinet/cabinet.h"

#include "machine/cabinet_layout.h"
#include "machine/tables.h"

namespace vellora {

using platform::Picture;
using platform::Rect;

Cabinet::Cabinet(Machine& machine, CabinetPlatform platform, CabinetPictures& pictures, CabinetView& view)
    : m_(machine),
      loop_(platform.loop),
      desktop_(platform.desktop),
      window_(platform.window),
      sound_(platform.sound),
      factory_(platform.pictures),
      pics_(pictures),
      view_(view) {
    for (EffectTimer t : kEffectTimers)
        timers_[TimerIndex(t)] = loop_.CreateTimer(EffectTimerIntervalMs(t), [this, t] { Tick(t); });
    window_.SetInputHandlers(platform::InputHandlers{
        [this](platform::Key key, platform::KeyStroke stroke) { OnKeyDown(key, stroke); },
        [this](platform::Key key) { OnKeyUp(key); },
        [this](platform::MouseButton button, int x, int y) { OnMouseDown(button, x, y); },
        [this](int x, int y) { OnMouseMove(x, y); },
        [this](platform::MouseButton button, int x, int y) { OnMouseUp(button, x, y); },
    });
}

Cabinet::~Cabinet() {
    window_.SetInputHandlers({});
    if (idleInstalled_) loop_.SetIdleHandler(nullptr);
}

void Cabinet::Tick(EffectTimer t) {
    switch (t) {
        case EffectTimer::NoticeChase:
            NoticeChaseTick();
            break;
        case EffectTimer::SlowTopBlink:
            SlowTopBlinkTick();
            break;
        case EffectTimer::FastTopBlink:
            FastTopBlinkTick();
            break;
        case EffectTimer::WinFlash:
            WinFlashTick();
            break;
        case EffectTimer::CounterBlink:
            CounterBlinkTick();
            break;
    }
}

void Cabinet::Startup() {
    m_.rng.Seed(loop_.TickCount());
    window_.Hide();
    SetStartupValues(st());
    st().drawOffsetX = st().drawOffsetY = 0;
    window_.Resize(kCabinetWidth, kCabinetHeight);
    // The start-up values mark the centre row: it blinks until the first lever.
    timer(EffectTimer::WinFlash).SetEnabled(true);
}

void Cabinet::Shutdown() {
    st().gameHalted = true;
    st().autoPlay = false;
    // The notice chase is left to end by itself.
    for (EffectTimer t : {EffectTimer::SlowTopBlink, EffectTimer::FastTopBlink, EffectTimer::WinFlash,
                          EffectTimer::CounterBlink})
        timer(t).SetEnabled(false);
    inputClosed_ = true;
    view_.SetScrollBarsEnabled(false);
    sound_.StopAll();
    PlaySlot(platform::SoundSlot::Stop2);
}

void Cabinet::DrawAt(int x, int y, const Picture& picture) {
    canvas().Draw(x + st().drawOffsetX, y + st().drawOffsetY, picture);
}

void Cabinet::CopyTo(const Rect& dst, const Picture& from, const Rect& src) {
    const int ox = st().drawOffsetX;
    const int oy = st().drawOffsetY;
    canvas().CopyRect(Rect{dst.left + ox, dst.top + oy, dst.right + ox, dst.bottom + oy}, from, src);
}

void Cabinet::DrawPanelColumns(platform::Point panelAt, const Picture& panel, int left, int right) {
    CopyTo(Rect{panelAt.x + left, panelAt.y, panelAt.x + right, panelAt.y + panel.Height()}, panel,
           Rect{left, 0, right, panel.Height()});
}

void Cabinet::DrawReelRows(Reel reel, std::int32_t offset, int top, int bottom, SymbolVariant variant) {
    const int x = ReelX(reel);
    const int from = offset + top - kReelWindowTop;
    CopyTo(Rect{x, top, x + kReelWidth, bottom}, Strip(reel, variant),
           Rect{0, from, kReelWidth, from + bottom - top});
}

void Cabinet::DrawReel(Reel reel, std::int32_t offset, SymbolVariant variant) {
    DrawReelRows(reel, offset, kReelWindowTop, kReelWindowBottom, variant);
    DrawReelRows(reel, offset, kReelWindowTop - kReelShadeRows, kReelWindowTop, SymbolVariant::Dim);
    DrawReelRows(reel, offset, kReelWindowBottom, kReelWindowBottom + kReelShadeRows, SymbolVariant::Dim);
}

void Cabinet::DrawReelJac(Reel reel) {
    const std::int32_t off = st().reelOffset[IndexOf(reel)];
    DrawReelRows(reel, off, kReelWindowTop - kReelShadeRows, kReelWindowBottom + kReelShadeRows,
                 SymbolVariant::Dim);
    DrawReelRows(reel, off, ReelRowTop(1), ReelRowTop(2), SymbolVariant::Normal);
}

void Cabinet::PlaySlot(platform::SoundSlot slot, bool looped) {
    if (player().sound) sound_.Play(slot, looped);
}

void Cabinet::MoveCursorTo(int x, int y) {
    // Where the window system keeps the pointer to itself, it stays where the player put it.
    if (!desktop_.Abilities().movePointer) return;
    const platform::Point origin = window_.Position();
    desktop_.SetCursorPos(origin.x + st().drawOffsetX + x, origin.y + st().drawOffsetY + y);
    window_.SetCursorShape(CursorShapeAt(x, y));
}

void Cabinet::StopEffectTimers() {
    for (auto& t : timers_) t->SetEnabled(false);
}

bool Cabinet::AnySpinning() const {
    const auto& s = m_.state;
    return !s.reelStopped[0] || !s.reelStopped[1] || !s.reelStopped[2];
}

bool Cabinet::AllStopped() const {
    return !AnySpinning();
}

}  // namespace vellora
