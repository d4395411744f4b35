// SPDX-License-Identifier: GPL-3.0-or-later

// The cabinet as the host of the machine rules: named pictures drawn at cabinet coordinates, the sound
// slots, the lamp timers, the clock and the desktop.
#include "cabinet/cabinet.h"
#include "machine/cabinet_layout.h"
#include "machine/evaluation.h"
#include "machine/lever_start.h"
#include "machine/line_judgement.h"

namespace vellora {

using platform::Rect;

namespace {
// Width and height match the Emblem cut-out on the sheet, 720 - 647 = 73 by 382 - 337 = 45, so a
// scratch picture holds exactly the pixels one emblem covers. Change them together with that
// region.
constexpr int kDropScratchWidth = 73;  // the emblem's size
constexpr int kDropScratchHeight = 45;
}  // namespace

void Cabinet::RunLeverStart() {
    const MachineState& s = st();
    seen_ = SeenGame{};
    // inJac is tested first, so a game with both flags set counts as Jac. The mode is read before
    // LeverStart, which may change the state.
    seen_.mode = s.inJac ? GameMode::Jac : s.inBigGame ? GameMode::BigGeneral : GameMode::Normal;
    seen_.autoPlay = s.autoPlay;
    coinsBeforeLever_ = player().coins;
    // Set before LeverStart, together with coinsBeforeLever_, so that a report made before the
    // evaluation can still work out the bet.
    seenPending_ = true;
    LeverStart(m_, *this);
    // The bet is the drop in credit: 50 coins before and 47 after give 3, and an unchanged credit
    // gives 0.
    seen_.bet = coinsBeforeLever_ - player().coins;
}

void Cabinet::RunEvaluation() {
    // In a JAC game the line fields keep the zero and false that RunLeverStart gave them.
    if (observer_ != nullptr && !st().inJac) {
        // The lines as the evaluation is about to judge them: what lights up for the player.
        const LineJudgement judged = JudgeLines(st());
        seen_.lineSymbols = judged.lineSymbols;
        seen_.singlePaid = judged.singlePaid;
    }
    // Tells ReportSeenGame that the paid count and bonus flags belong to this game. It must stay
    // set until the report is done.
    evaluating_ = true;
    EvaluateGame(m_, *this);
    ReportSeenGame();
    evaluating_ = false;
}

void Cabinet::ReportSeenGame() {
    // Each lever yields at most one report: the first call clears the flag, even without an
    // observer, and later calls return here.
    if (!seenPending_) return;
    seenPending_ = false;
    if (observer_ == nullptr) return;
    const MachineState& s = st();
    if (!evaluating_) {
        // The visit ended before this game's evaluation: it took its bet and paid nothing, as the credit
        // shows.
        seen_.bet = coinsBeforeLever_ - player().coins;
        observer_->GameEvaluated(seen_);
        return;
    }
    // What the displays and lamps show after the evaluation: the paid count, and whether a bonus began or
    // the running one ended.
    seen_.paid = s.paidCount;
    const bool bonusRunning = !s.IsNormalGame();
    // Only a game that began as Normal can start a bonus. A change between BigGeneral and Jac
    // while the bonus runs on sets neither started nor bonusEnded.
    if (seen_.mode == GameMode::Normal && bonusRunning)
        seen_.started = s.inBigGame ? BonusKind::Big : BonusKind::Reg;
    seen_.bonusEnded = seen_.mode != GameMode::Normal && !bonusRunning;
    observer_->GameEvaluated(seen_);
}

void Cabinet::DrawPicture(PictureId picture, int x, int y) {
    DrawAt(x, y, pics_[picture]);
}

void Cabinet::CopyPicturePart(PictureId picture, const Rect& source, int x, int y) {
    CopyTo(Rect::At(x, y, source.width(), source.height()), pics_[picture], source);
}

// Composes the slot off screen in SlotWork, so the window receives one finished picture. SlotBack
// goes first to wipe the previous frame, and the overlay goes last, over the frame.
void Cabinet::DrawBetFrame(int frame) {
    platform::Picture& work = pics_[PictureId::SlotWork];
    work.Draw(0, 0, pics_[PictureId::SlotBack]);
    work.Draw(kBetFrameInSlot.x, kBetFrameInSlot.y, pics_[BetFrame(frame)]);
    work.Draw(kBetOverlayInSlot.x, kBetOverlayInSlot.y, pics_[PictureId::BetOverlay]);
    DrawAt(kSlotAt, work);
}

// Every shade other than Normal becomes Dim; the Flash variant cannot be requested through here.
void Cabinet::RedrawReel(Reel reel, std::int32_t offset, ReelShade shade) {
    DrawReel(reel, offset, shade == ReelShade::Normal ? SymbolVariant::Normal : SymbolVariant::Dim);
}

void Cabinet::SetPictureTransparent(PictureId picture, bool transparent) {
    pics_[picture].SetTransparent(transparent);
}

void Cabinet::CreateDropScratch() {
    for (auto& scratch : dropScratch_) scratch = factory_.Create(kDropScratchWidth, kDropScratchHeight);
}

void Cabinet::ReleaseDropScratch() {
    for (auto& scratch : dropScratch_) scratch.reset();
}

// The area is in cabinet coordinates but the canvas is in window coordinates, so the draw offset
// is added to all four edges: with drawOffsetX 10, columns 5 to 25 are read from 15 to 35.
void Cabinet::CaptureArea(PictureId picture, const Rect& area) {
    const int ox = st().drawOffsetX;
    const int oy = st().drawOffsetY;
    pics_[picture].CopyRect(Rect::At(0, 0, area.width(), area.height()), canvas(),
                            Rect{area.left + ox, area.top + oy, area.right + ox, area.bottom + oy});
}

void Cabinet::CaptureDropScratch(int i, int x, int y) {
    auto& scratch = dropScratch_[static_cast<std::size_t>(i)];
    // Without a scratch picture, before CreateDropScratch or after ReleaseDropScratch, capturing
    // does nothing; DrawDropScratch skips in the same way.
    if (!scratch) return;
    const int ox = st().drawOffsetX;
    const int oy = st().drawOffsetY;
    scratch->CopyRect(Rect{0, 0, kDropScratchWidth, kDropScratchHeight}, canvas(),
                      Rect::At(x + ox, y + oy, kDropScratchWidth, kDropScratchHeight));
}

// Puts back what CaptureDropScratch saved. The position is not remembered, so the caller must pass
// the captured x and y again to restore the same spot.
void Cabinet::DrawDropScratch(int i, int x, int y) {
    auto& scratch = dropScratch_[static_cast<std::size_t>(i)];
    if (scratch) {
        CopyTo(Rect::At(x, y, kDropScratchWidth, kDropScratchHeight), *scratch,
               Rect{0, 0, kDropScratchWidth, kDropScratchHeight});
    }
}

void Cabinet::PlaySound(platform::SoundSlot slot, bool looped) {
    sound_.Play(slot, looped);
}

void Cabinet::StopSound(platform::SoundSlot slot) {
    sound_.Stop(slot);
}

void Cabinet::SetTimerEnabled(EffectTimer t, bool enabled) {
    timer(t).SetEnabled(enabled);
}

bool Cabinet::TimerEnabled(EffectTimer t) {
    return timer(t).Enabled();
}

ClockMs Cabinet::Now() {
    return loop_.Now();
}

void Cabinet::PumpEvents() {
    loop_.PumpEvents();
}

void Cabinet::WaitUntil(ClockMs deadline) {
    loop_.WaitUntil(deadline);
}

void Cabinet::Sleep(std::uint32_t ms) {
    loop_.Sleep(ms);
}

void Cabinet::SetTitle(std::string_view text) {
    // Copied into the member first, so the caller's text need not outlive the call.
    title_.assign(text);
    desktop_.SetApplicationTitle(title_);
}

void Cabinet::MoveCursor(int x, int y) {
    MoveCursorTo(x, y);
}

}  // namespace vellora
