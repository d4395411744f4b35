#include "sprite_sheet.h"

#include <QPainter>
#include <string_view>

#include "cabinet/sprite_regions.h"
#include "cabinet_art.h"
#include "parts_art.h"
#include "symbols.h"

namespace vellora::assets {

namespace {

void Place(QImage& sheet, std::string_view name, const QImage& picture) {
    const SheetRegion& r = FindSheetRegion(name);
    Q_ASSERT(picture.width() >= r.width() && picture.height() >= r.height());
    QPainter p(&sheet);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(r.left, r.top), picture, QRect(0, 0, r.width(), r.height()));
}

}  // namespace

QImage BuildSpriteSheet() {
    QImage sheet(kSheetWidth, kSheetHeight, QImage::Format_RGB888);
    sheet.fill(QColor(0, 0, 0));

    // The cabinet first: the history, graph and slot regions lie inside it and are its own pixels.
    Place(sheet, "CabinetPicture", CabinetSource(CabinetView()));

    for (int code = 0; code < kSymbolCount; ++code) {
        for (const SymbolVariant v : {SymbolVariant::Normal, SymbolVariant::Dim, SymbolVariant::Flash}) {
            const SheetRegion r = SymbolRegion(code, v);
            QPainter p(&sheet);
            p.drawImage(QPoint(r.left, r.top), SymbolPicture(code, v));
        }
    }

    Place(sheet, "BackgroundTile", BackgroundTile());
    const QImage lever = CabinetBackdrop(kLeverRect);
    const QImage stop = CabinetBackdrop(kStopButtonRect);
    Place(sheet, "LeverManualReady", Lever(LeverState::ManualReady, lever));
    Place(sheet, "LeverAutoReady", Lever(LeverState::AutoReady, lever));
    Place(sheet, "LeverAutoPulled", Lever(LeverState::AutoPulled, lever));
    Place(sheet, "LeverAutoSpin", Lever(LeverState::AutoSpin, lever));
    Place(sheet, "LeverManualSpin", Lever(LeverState::ManualSpin, lever));
    Place(sheet, "LeverManualPulled", Lever(LeverState::ManualPulled, lever));
    Place(sheet, "WindowButtonUp", WindowButton(CabinetBackdrop(kWindowButtonRect)));
    Place(sheet, "StopButtonOff", StopButton(StopButtonState::Off, stop));
    Place(sheet, "StopButtonPressed", StopButton(StopButtonState::Pressed, stop));
    Place(sheet, "StopButtonLit", StopButton(StopButtonState::Lit, stop));
    Place(sheet, "BetOverlay", BetOverlay());
    Place(sheet, "TopLampOn", TopLamp(true));
    Place(sheet, "TopLampOff", TopLamp(false));
    Place(sheet, "NoticeLampsOn", NoticeLamps(true));
    Place(sheet, "NoticeLampsOff", NoticeLamps(false));
    Place(sheet, "JacWinLampsOff", JacWinLamps(false));
    Place(sheet, "JacWinLampsOn", JacWinLamps(true));
    Place(sheet, "JacInLampsOff", JacInLamps(false));
    Place(sheet, "JacInLampsOn", JacInLamps(true));
    static constexpr std::string_view kBet[5] = {"BetFrames0", "BetFrames1", "BetFrames2", "BetFrames3",
                                                 "BetFrames4"};
    static constexpr std::string_view kPay[5] = {"PayoutFrames0", "PayoutFrames1", "PayoutFrames2",
                                                 "PayoutFrames3", "PayoutFrames4"};
    static constexpr std::string_view kMarks[3] = {"HistoryMarks0", "HistoryMarks1", "HistoryMarks2"};
    for (int k = 0; k < 5; ++k) {
        Place(sheet, kBet[k], BetFrame(k));
        Place(sheet, kPay[k], PayoutFrame(k));
    }
    for (int k = 0; k < 3; ++k) Place(sheet, kMarks[k], HistoryMark(k));
    Place(sheet, "DigitsLarge", DigitStrip(DigitStyle::Large));
    Place(sheet, "DigitsMedium", DigitStrip(DigitStyle::Medium));
    Place(sheet, "DigitsSmall", DigitStrip(DigitStyle::Small));
    Place(sheet, "AutoLampOff", AutoLamp(false));
    Place(sheet, "AutoLampOn", AutoLamp(true));
    Place(sheet, "Emblem", Emblem());
    Place(sheet, "DropBanner", DropBanner());
    return sheet;
}

}  // namespace vellora::assets
