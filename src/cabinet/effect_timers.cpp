// SPDX-License-Identifier: GPL-3.0-or-later

// The tick handlers of the five lamp timers. Each draws only its own lamps and keeps only its own phase.
#include "cabinet/cabinet.h"
#include "machine/cabinet_layout.h"
#include "machine/tables.h"

namespace vellora {

using platform::Picture;
using platform::Rect;

namespace {
// Win-flash cells in visiting order: each reel's top, centre and bottom row.
constexpr std::array<int, 9> kFlashOrder = {2, 1, 0, 5, 4, 3, 8, 7, 6};
}  // namespace

// Animates the cabinet's lamps, one handler per timer tick. Each handler draws from a phase or
// step kept in the machine state and then advances it, so successive ticks alternate the pictures.
// The notice chase is the one that switches its own timer off; while it runs, the frame loop holds
// back auto play's next lever pull.
void Cabinet::NoticeChaseTick() {
    MachineState& s = st();
    const int step = s.chaseStep;
    if (step >= 0 && step <= 11) {
        const int off = kNoticeLampX[(step + kNoticeLampCount - 1) % kNoticeLampCount];
        const int on = kNoticeLampX[step % kNoticeLampCount];
        DrawPanelColumns(kNoticeLampsAt, pics_[PictureId::NoticeLampsOff], off, off + kNoticeLampWidth);
        DrawPanelColumns(kNoticeLampsAt, pics_[PictureId::NoticeLampsOn], on, on + kNoticeLampWidth);
    }
    PlaySlot(platform::SoundSlot::SpecialStart);
    if (step == static_cast<int>(s.noticeLamp) + kNoticeLampCount)
        timer(EffectTimer::NoticeChase).SetEnabled(false);
    s.chaseStep = static_cast<std::int8_t>(step + 1);
}

void Cabinet::SlowTopBlinkTick() {
    // True means the lamp was lit by the last tick, so this one puts it out.
    bool& phase = st().topLampPhaseSlow;
    DrawAt(kTopLampAt, phase ? pics_[PictureId::TopLampOff] : pics_[PictureId::TopLampOn]);
    phase = !phase;
}

void Cabinet::FastTopBlinkTick() {
    bool& phase = st().topLampPhaseFast;
    DrawAt(kTopLampAt, phase ? pics_[PictureId::TopLampOff] : pics_[PictureId::TopLampOn]);
    phase = !phase;
}

void Cabinet::WinFlashTick() {
    MachineState& s = st();
    for (int cell : kFlashOrder) {
        // Cells that are not lit keep their phase, as each cell flips only when it is drawn.
        if (!s.winLit[cell]) continue;
        const int reel = cell / 3;
        const int row = cell % 3;  // 0 bottom, 1 centre, 2 top
        // Cells count rows from the bottom and ReelRowTop from the top: cell 7 is reel 2, row 1,
        // while cell 2 is reel 0 at ReelRowTop(0).
        const int y = ReelRowTop(2 - row);
        DrawReelRows(ReelAt(reel), s.reelOffset[reel], y, y + kSymbolHeight,
                     !s.flashPhase[cell] ? SymbolVariant::Flash : SymbolVariant::Normal);
        s.flashPhase[cell] = !s.flashPhase[cell];
    }
}

void Cabinet::CounterBlinkTick() {
    MachineState& s = st();
    // Read once, so both lamp groups blink in step.
    const bool lit = s.counterLampPhase;
    // The range keeps the edge lookups inside the table. The lamps run backwards: 3 wins blink
    // lamp 4, between edges 4 and 5.
    if (s.inJac && s.jacWins < 8 && s.jacWins >= 0) {
        const int lamp = 7 - s.jacWins;
        const int left = JacWinLampEdge[lamp];
        const int right = JacWinLampEdge[lamp + 1];
        const Picture& from = lit ? pics_[PictureId::JacWinLampsOn] : pics_[PictureId::JacWinLampsOff];
        DrawPanelColumns(kJacWinLampsAt, from, left, right);
    }
    // With 3 left lamp 2 blinks, with 1 left lamp 0; at zero there is no lamp to index.
    if (s.inBigGame && s.jacInsLeft > 0 && s.jacInsLeft <= 3) {
        const int lamp = s.jacInsLeft - 1;
        const int left = JacInLampEdge[lamp];
        const int right = JacInLampEdge[lamp + 1];
        const Picture& from = lit ? pics_[PictureId::JacInLampsOn] : pics_[PictureId::JacInLampsOff];
        DrawPanelColumns(kJacInLampsAt, from, left, right);
        DrawAt(kJacWinLampsAt, pics_[PictureId::JacWinLampsOn]);
    }
    s.counterLampPhase = !lit;
}

}  // namespace vellora
