// SPDX-License-Identifier: GPL-3.0-or-later

#include "sprite_sheet.h"

#include <QPainter>

#include "cabinet/sprite_regions.h"
#include "cabinet_art.h"
#include "parts_art.h"
#include "symbols.h"

namespace vellora::assets {

namespace {

// Copies separately painted pictures into one large RGB image, each at the rectangle that the
// region table gives for its id. BuildSpriteSheet starts from a black sheet, lays the cabinet down
// first and then stamps the symbols, controls, lamps, frames and digits over it. Place replaces
// pixels instead of blending, so later pictures win wherever rectangles overlap and the order of
// calls matters. It takes the top-left part of a picture when that is larger than its region; a
// smaller one trips the assertion in debug builds.
void Place(QImage& sheet, PictureId id, const QImage& picture) {
    const SheetRegion& r = RegionOf(id);
    Q_ASSERT(picture.width() >= r.width() && picture.height() >= r.height());
    QPainter p(&sheet);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(r.left, r.top), picture, QRect(0, 0, r.width(), r.height()));
}

}  // namespace

QImage BuildSpriteSheet() {
    QImage sheet(kSheetWidth, kSheetHeight, QImage::Format_RGB888);
    // A new QImage has undefined pixels, so the fill gives the area outside the regions a fixed
    // colour.
    sheet.fill(QColor(0, 0, 0));

    // The cabinet first: the history, graph and slot regions lie inside it and are its own pixels.
    Place(sheet, PictureId::CabinetPicture, CabinetSource(CabinetView()));

    // Symbol cells are addressed by code and variant instead of a PictureId, so they bypass Place.
    // SymbolPicture returns opaque pixels, which makes the painter's default blending a plain
    // copy.
    for (int code = 0; code < kSymbolCount; ++code) {
        for (const SymbolVariant v : {SymbolVariant::Normal, SymbolVariant::Dim, SymbolVariant::Flash}) {
            const SheetRegion r = SymbolRegion(code, v);
            QPainter p(&sheet);
            p.drawImage(QPoint(r.left, r.top), SymbolPicture(code, v));
        }
    }

    Place(sheet, PictureId::BackgroundTile, BackgroundTile());
    // One backdrop serves all six lever pictures and the other all three stop buttons, so neither
    // is computed again for each state.
    const QImage lever = CabinetBackdrop(kLeverRect);
    const QImage stop = CabinetBackdrop(kStopButtonRect);
    Place(sheet, PictureId::LeverManualReady, Lever(LeverState::ManualReady, lever));
    Place(sheet, PictureId::LeverAutoReady, Lever(LeverState::AutoReady, lever));
    Place(sheet, PictureId::LeverAutoPulled, Lever(LeverState::AutoPulled, lever));
    Place(sheet, PictureId::LeverAutoSpin, Lever(LeverState::AutoSpin, lever));
    Place(sheet, PictureId::LeverManualSpin, Lever(LeverState::ManualSpin, lever));
    Place(sheet, PictureId::LeverManualPulled, Lever(LeverState::ManualPulled, lever));
    Place(sheet, PictureId::WindowButtonUp, WindowButton(CabinetBackdrop(kWindowButtonRect)));
    Place(sheet, PictureId::StopButtonOff, StopButton(StopButtonState::Off, stop));
    Place(sheet, PictureId::StopButtonPressed, StopButton(StopButtonState::Pressed, stop));
    Place(sheet, PictureId::StopButtonLit, StopButton(StopButtonState::Lit, stop));
    Place(sheet, PictureId::BetOverlay, BetOverlay());
    Place(sheet, PictureId::TopLampOn, TopLamp(true));
    Place(sheet, PictureId::TopLampOff, TopLamp(false));
    Place(sheet, PictureId::NoticeLampsOn, NoticeLamps(true));
    Place(sheet, PictureId::NoticeLampsOff, NoticeLamps(false));
    Place(sheet, PictureId::JacWinLampsOff, JacWinLamps(false));
    Place(sheet, PictureId::JacWinLampsOn, JacWinLamps(true));
    Place(sheet, PictureId::JacInLampsOff, JacInLamps(false));
    Place(sheet, PictureId::JacInLampsOn, JacInLamps(true));
    // The qualified name yields the region's id, while the plain name resolves to the painter in
    // this namespace. Both take the same index, so id and picture stay paired.
    for (int k = 0; k < kBetFrameCount; ++k) Place(sheet, vellora::BetFrame(k), BetFrame(k));
    for (int k = 0; k < kPayoutFrameCount; ++k) Place(sheet, vellora::PayoutFrame(k), PayoutFrame(k));
    for (int k = 0; k < kHistoryMarkCount; ++k) Place(sheet, vellora::HistoryMark(k), HistoryMark(k));
    Place(sheet, PictureId::DigitsLarge, DigitStrip(DigitStyle::Large));
    Place(sheet, PictureId::DigitsMedium, DigitStrip(DigitStyle::Medium));
    Place(sheet, PictureId::DigitsSmall, DigitStrip(DigitStyle::Small));
    Place(sheet, PictureId::AutoLampOff, AutoLamp(false));
    Place(sheet, PictureId::AutoLampOn, AutoLamp(true));
    Place(sheet, PictureId::Emblem, Emblem());
    Place(sheet, PictureId::DropBanner, DropBanner());
    return sheet;
}

}  // namespace vellora::assets
