// SPDX-License-Identifier: GPL-3.0-or-later

// Everything the lever start and the evaluation ask of the world outside the rules: drawing on the
// cabinet, the digit displays, sound, the effect timers, the clock and waits, the title, the cursor, and
// the two ways play ends. The cabinet implements it over the platform; tests and the headless tool may
// implement it with nothing behind it.
//
// Positions are cabinet coordinates: the host adds (drawOffsetX, drawOffsetY) of the machine it serves.
// Rectangles are (left, top)-(right, bottom) with right and bottom exclusive. The rules decide every step,
// every random draw and whether the player's Sound option allows a sound; the host only carries calls out.
// Any call that serves events (PumpEvents, WaitUntil) may run input, paint and timer handlers that read and
// write the machine; the rules re-read the state after each such call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/machine_state.h"
#include "machine/picture_id.h"
#include "platform/geometry.h"
#include "platform/sound_slots.h"

namespace vellora {

// The cabinet's five effect timers.
enum class EffectTimer : std::uint8_t {
    NoticeChase,   // notice lamp chase
    SlowTopBlink,  // top lamp blink (replay)
    FastTopBlink,  // top lamp blink (bonus running)
    WinFlash,      // win flash of the marked reel cells
    CounterBlink,  // blink of the JAC counter lamps
};
inline constexpr int kEffectTimerCount = 5;
inline constexpr std::array<EffectTimer, kEffectTimerCount> kEffectTimers = {
    EffectTimer::NoticeChase, EffectTimer::SlowTopBlink, EffectTimer::FastTopBlink, EffectTimer::WinFlash,
    EffectTimer::CounterBlink};

constexpr std::size_t TimerIndex(EffectTimer timer) {
    return static_cast<std::size_t>(timer);
}

// Milliseconds between the timer's ticks.
constexpr std::uint32_t EffectTimerIntervalMs(EffectTimer timer) {
    constexpr std::array<std::uint32_t, kEffectTimerCount> kIntervals = {50, 250, 100, 400, 100};
    return kIntervals[TimerIndex(timer)];
}

constexpr std::string_view EffectTimerName(EffectTimer timer) {
    constexpr std::array<std::string_view, kEffectTimerCount> kNames = {
        "NoticeChase", "SlowTopBlink", "FastTopBlink", "WinFlash", "CounterBlink"};
    return kNames[TimerIndex(timer)];
}

// The cabinet's nine picture-digit displays.
enum class DigitDisplay : std::uint8_t {
    Coin,        // the credit
    Play,        // games played
    Total,       // games played in all visits
    Paid,        // coins paid by the last game; blank code 99
    BonusGames,  // bonus games left; blank code 99
    Big,         // big bonuses
    Reg,         // regular bonuses
    Speed,       // the reel speed setting
    Dot,         // the dot setting
};

constexpr std::string_view DigitDisplayName(DigitDisplay display) {
    constexpr std::array<std::string_view, 9> kNames = {"Coin", "Play", "Total", "Paid", "BonusGames",
                                                        "Big",  "Reg",  "Speed", "Dot"};
    return kNames[static_cast<std::size_t>(display)];
}

// How a standing reel is redrawn.
enum class ReelShade : std::uint8_t {
    Normal,  // window part from the reel's normal strip, the bands above and below from its dim strip
    Dim,     // all three parts from the dim strip
};

inline constexpr int kDropScratchCount = 3;  // temporary pictures of the drop effect, 73 x 45 each

class MachineHost {
  public:
    virtual ~MachineHost() = default;

    // --- Drawing on the cabinet ---

    // Draws the whole picture with its top-left corner at cabinet (x, y), transparent where it is marked so.
    virtual void DrawPicture(PictureId picture, int x, int y) = 0;

    // Copies the part `source` of the picture, unscaled and opaque, to cabinet (x, y).
    virtual void CopyPicturePart(PictureId picture, const platform::Rect& source, int x, int y) = 0;

    // One frame j (0..4) of the coin-insertion animation: copies SlotBack onto SlotWork, draws BetFrame(j)
    // onto SlotWork at kBetFrameInSlot, BetOverlay at kBetOverlayInSlot, then SlotWork at kSlotAt.
    virtual void DrawBetFrame(int frame) = 0;

    // Redraws standing reel r (0 left, 1 middle, 2 right; at x = ReelX(r)) whose window top edge lies at
    // `offset` in its strip pictures: strip rows [offset, offset+144) fill the reel window (cabinet rows
    // kReelWindowTop..kReelWindowBottom), the kReelShadeRows strip rows before and after them the bands
    // just above and below it.
    virtual void RedrawReel(Reel reel, std::int32_t offset, ReelShade shade) = 0;

    // The digit display shows value; 99 is the blank code of Paid and BonusGames.
    virtual void DrawDigitDisplay(std::int32_t value, DigitDisplay display) = 0;

    // Writes the current bonus-history row (opening a new one first when newRow) with the mark of `kind`
    // and shows the panel; no coins leaves the coins column blank.
    virtual void DrawBonusHistory(std::int32_t games, BonusKind kind, std::optional<std::int32_t> coins,
                                  bool newRow) = 0;

    // Extends the coin graph after a game and shows it.
    virtual void DrawCoinGraph() = 0;

    // --- The drop effect's pictures ---

    // Marks the picture as drawn with transparency (true) or opaque (false) from now on.
    virtual void SetPictureTransparent(PictureId picture, bool transparent) = 0;

    // Creates the drop effect's three temporary 73 x 45 pictures (contents undefined until captured).
    virtual void CreateDropScratch() = 0;

    // Releases the three temporary pictures.
    virtual void ReleaseDropScratch() = 0;

    // Copies the cabinet area `area` into the top-left of `picture`, unscaled.
    virtual void CaptureArea(PictureId picture, const platform::Rect& area) = 0;

    // Copies the cabinet area (x, y)-(x+73, y+45) into temporary picture i (0..2).
    virtual void CaptureDropScratch(int i, int x, int y) = 0;

    // Draws temporary picture i (0..2), opaque, with its top-left corner at cabinet (x, y).
    virtual void DrawDropScratch(int i, int x, int y) = 0;

    // --- Sound ---

    // Plays the slot's sound from its start, looped or once. The caller has checked the Sound option.
    virtual void PlaySound(platform::SoundSlot slot, bool looped) = 0;

    // Stops the slot's sound; harmless when it is silent.
    virtual void StopSound(platform::SoundSlot slot) = 0;

    // --- Effect timers ---

    // Switches the effect timer on or off; switching it on starts a fresh interval.
    virtual void SetTimerEnabled(EffectTimer timer, bool enabled) = 0;

    // Whether the effect timer is on.
    virtual bool TimerEnabled(EffectTimer timer) = 0;

    // --- Clock and waits ---

    // The millisecond clock (wraps at 2^32).
    virtual ClockMs Now() = 0;

    // Serves every pending event once.
    virtual void PumpEvents() = 0;

    // Serves events at least once, then until Now() >= deadline.
    virtual void WaitUntil(ClockMs deadline) = 0;

    // Lets ms milliseconds pass without serving any event.
    virtual void Sleep(std::uint32_t ms) = 0;

    // --- Desktop ---

    // Sets the application's title (UTF-8). The text is only valid during the call.
    virtual void SetTitle(std::string_view text) = 0;

    // Moves the mouse cursor to cabinet (x, y): screen window left + drawOffsetX + x, top + drawOffsetY + y.
    virtual void MoveCursor(int x, int y) = 0;

    // --- End of play ---

    // The credit has reached the goal (the player's coins are already kCreditGoal): halts play and leads back
    // to the menu.
    virtual void GoalReached() = 0;

    // The credit ran out or the game limit was reached: halts play and leads back to the menu.
    virtual void GameOver() = 0;
};

}  // namespace vellora
