// SPDX-License-Identifier: GPL-3.0-or-later

// The whole-cabinet repaint and the controls' pictures.
#include <algorithm>

#include "cabinet/cabinet.h"
#include "machine/cabinet_layout.h"
#include "machine/tables.h"

namespace vellora {

using platform::Picture;
using platform::Rect;

void Cabinet::DrawStopButton(Reel reel, const Picture& picture) {
    DrawAt(kStopButtonAt[IndexOf(reel)], picture);
}

// The button stays lit until reelStopped is set; a stop that is merely requested does not darken
// it. The result refers to a picture in pics_, not to a copy.
const Picture& Cabinet::StopButtonByReel(Reel reel) const {
    return !m_.state.reelStopped[IndexOf(reel)] ? pics_[PictureId::StopButtonLit]
                                                : pics_[PictureId::StopButtonOff];
}

// Rebuilds from activeControl the look that the play commands leave behind. If it names neither
// the lever nor a stop button, nothing is drawn here.
void Cabinet::DrawControls() {
    const MachineState& s = m_.state;
    const bool spinning = AnySpinning();
    if (s.activeControl == ActiveControl::Lever) {
        if (s.autoPlay) {
            DrawAt(kLeverAt, spinning ? pics_[PictureId::LeverAutoSpin] : pics_[PictureId::LeverAutoReady]);
        } else {
            DrawAt(kLeverAt,
                   spinning ? pics_[PictureId::LeverManualSpin] : pics_[PictureId::LeverManualReady]);
        }
        for (Reel reel : kReels) DrawStopButton(reel, StopButtonByReel(reel));
    } else if (const std::optional<Reel> pressed = ReelOfStopButton(s.activeControl)) {
        // The button operated last ignores reelStopped: it shows as pressed in auto play and as
        // off otherwise, just as RequestStop draws it.
        DrawStopButton(*pressed,
                       s.autoPlay ? pics_[PictureId::StopButtonPressed] : pics_[PictureId::StopButtonOff]);
        // The manual lever pictures are used here even in auto play, in line with RequestStop,
        // which draws LeverManualSpin in both cases.
        DrawAt(kLeverAt, spinning ? pics_[PictureId::LeverManualSpin] : pics_[PictureId::LeverManualReady]);
        for (Reel reel : kReels) {
            if (reel != *pressed) DrawStopButton(reel, StopButtonByReel(reel));
        }
    }
}

void Cabinet::RepaintAll() {
    const MachineState& s = m_.state;
    const PlayerRecord& p = player();
    // Back to front: each part is drawn over the ones before it.

    // Full screen: the background tiles, in absolute window coordinates.
    if (!p.windowed) {
        const Picture& tile = pics_[PictureId::BackgroundTile];
        // Steps by the tile's own size, 77 x 42 on the sheet, so the last column and row may run
        // past the edge. The tile must not be empty, or the loops would never advance.
        for (int x = 0; x < kFullScreenWidth; x += tile.Width()) {
            for (int y = 0; y < kFullScreenHeight; y += tile.Height()) canvas().Draw(x, y, tile);
        }
    }

    // The cabinet and the pieces at rest.
    DrawAt(0, 0, pics_[PictureId::CabinetPicture]);
    DrawAt(kWindowButtonAt, pics_[PictureId::WindowButtonUp]);
    DrawAt(kTopLampAt, pics_[PictureId::TopLampOff]);
    DrawAt(kBetFrameAt, pics_[BetFrame(4)]);
    DrawAt(kPayoutAt, pics_[PayoutFrame(4)]);
    DrawAt(kNoticeLampsAt, pics_[PictureId::NoticeLampsOff]);

    // The notice lamp the chase lit last.
    if (s.chaseStep >= 1 && s.chaseStep <= 12) {
        // Steps count from 1, so step 1 lights lamp 0, and the remainder wraps steps beyond
        // kNoticeLampCount back to the first lamp. Outside 1 to 12 the strip stays dark.
        const int xj = kNoticeLampX[(s.chaseStep - 1) % kNoticeLampCount];
        // Only this lamp's columns are taken from the lit strip, which leaves its neighbours dark.
        DrawPanelColumns(kNoticeLampsAt, pics_[PictureId::NoticeLampsOn], xj, xj + kNoticeLampWidth);
    }

    // Auto indicator.
    DrawAt(kAutoLampAt, s.autoPlay ? pics_[PictureId::AutoLampOn] : pics_[PictureId::AutoLampOff]);

    // Lever and stop buttons by the control operated last.
    DrawControls();

    // Bonus counter lamps.
    DrawAt(kJacInLampsAt, pics_[PictureId::JacInLampsOff]);
    DrawAt(kJacWinLampsAt, pics_[PictureId::JacWinLampsOff]);
    if (s.inJac || s.inBigGame) {
        // The edge is looked up by the wins still open: 3 wins give index 5, and 8 or more give 0.
        // The clamp keeps the index inside the table whatever the counter holds.
        const int t = JacWinLampEdge[static_cast<std::size_t>(std::clamp(8 - s.jacWins, 0, 8))];
        const int u = JacInLampEdge[static_cast<std::size_t>(std::clamp(s.jacInsLeft, 0, 3))];
        // Both strips were drawn dark above; the lit picture now covers them from column 0 up to
        // the edge found.
        DrawPanelColumns(kJacWinLampsAt, pics_[PictureId::JacWinLampsOn], 0, t);
        DrawPanelColumns(kJacInLampsAt, pics_[PictureId::JacInLampsOn], 0, u);
    }

    // Graph and history.
    DrawAt(kGraphAt, pics_[PictureId::WorkingGraph]);
    DrawAt(kHistoryAt, pics_[PictureId::WorkingHistory]);

    // Reels, spinning or not; the flashes come back at their timers' next ticks.
    if (!s.inJac) {
        // Three bands make up each reel: the window rows in normal symbols, then kReelShadeRows
        // dim rows above and as many below. They share their boundary rows' values, so changing
        // one band's limit means changing its neighbour's. The offsets are read as they stand, so
        // a turning reel appears where it is now.
        for (int r = 0; r < 3; ++r)
            DrawReelRows(ReelAt(r), s.reelOffset[r], kReelWindowTop, kReelWindowBottom,
                         SymbolVariant::Normal);
        for (int r = 0; r < 3; ++r)
            DrawReelRows(ReelAt(r), s.reelOffset[r], kReelWindowTop - kReelShadeRows, kReelWindowTop,
                         SymbolVariant::Dim);
        for (int r = 0; r < 3; ++r)
            DrawReelRows(ReelAt(r), s.reelOffset[r], kReelWindowBottom, kReelWindowBottom + kReelShadeRows,
                         SymbolVariant::Dim);
    } else {
        for (Reel reel : kReels) DrawReelJac(reel);
    }

    // Digit displays.
    DrawDigitDisplay(p.coins, DigitDisplay::Coin);
    DrawDigitDisplay(p.gamesSinceBonus, DigitDisplay::Play);
    DrawDigitDisplay(p.totalGames, DigitDisplay::Total);
    DrawDigitDisplay(p.speed, DigitDisplay::Speed);
    DrawDigitDisplay(p.dot, DigitDisplay::Dot);
    // This count and the paid count come from the machine state; the other displays read the
    // player's record.
    DrawDigitDisplay(s.bonusGamesShown, DigitDisplay::BonusGames);
    DrawDigitDisplay(s.paidCount, DigitDisplay::Paid);
    DrawDigitDisplay(p.bigCount, DigitDisplay::Big);
    DrawDigitDisplay(p.regCount, DigitDisplay::Reg);
}

}  // namespace vellora
