// SPDX-License-Identifier: GPL-3.0-or-later

// The cabinet of one machine, free of any window toolkit: start-up values, the frame loop, painting, the
// digit displays and graphs, the five lamp timers, key and mouse input, the popup menu's commands, the
// window modes and the start and end of a visit. It draws on the window's canvas at cabinet coordinates
// plus the cabinet origin (drawOffsetX, drawOffsetY) and is the host the machine rules call back into.
//
// Every handler runs on the one event thread; the waits inside the frame loop, the lever start and the
// evaluation serve events, so handlers run in the middle of each other and meet only in MachineState.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "cabinet/cabinet_pictures.h"
#include "cabinet/cabinet_view.h"
#include "cabinet/play_observer.h"
#include "cabinet/sprite_regions.h"
#include "machine/machine.h"
#include "machine/machine_host.h"
#include "machine/picture_id.h"
#include "machine/reel.h"
#include "platform/event_loop.h"
#include "platform/game_pad.h"
#include "platform/input.h"
#include "platform/sound_output.h"
#include "platform/window.h"

namespace vellora {

// The platform services the cabinet runs on. All outlive the cabinet.
struct CabinetPlatform {
    platform::EventLoop& loop;
    platform::Desktop& desktop;
    platform::Window& window;  // the cabinet window; its canvas is drawn on and its input comes here
    platform::SoundOutput& sound;
    platform::PictureFactory& pictures;  // the drop effect's temporary pictures
};

// The cabinet's public face: its life and the visit's, the commands by intent that every input source calls,
// and the window's input. The machine rules reach it as their MachineHost (host()), which is private here.
class Cabinet final : private MachineHost {
  public:
    // Creates the five lamp timers (all disabled) and takes the window's input (SetInputHandlers). Takes no
    // other action; Startup() sets the start-up values.
    Cabinet(Machine& machine, CabinetPlatform platform, CabinetPictures& pictures, CabinetView& view);
    // Hands the window's input back (no handlers).
    ~Cabinet() override;
    Cabinet(const Cabinet&) = delete;  // the timers and the window's handlers call back into this object
    Cabinet& operator=(const Cabinet&) = delete;

    // --- The program and the visit ---

    // Program start: seeds the lottery generator from the tick count, hides the cabinet window, sets the
    // machine's start-up values, sizes the window to the cabinet and starts the idle win flash of the
    // centre row. The menu window is the caller's business.
    void Startup();
    // Program end, the cabinet's part: halts play, switches the lamp timers off, stops taking input, stops
    // every sound and plays the closing click. Releasing the menu window and closing the sound module come
    // after, from the caller.
    void Shutdown();

    // Start of a visit for the current player; the caller has reseeded the generator and shown the window.
    void StartGame();
    // Whether a visit has started and its way back to the menu has not begun yet.
    bool VisitOpen() const { return visitOpen_; }
    // Ends an open visit as the end command's Yes does, with no question and no click, from wherever it is
    // called (also from inside the lever start's or the evaluation's waits, which then unwind as gameHalted
    // tells them, or while a box of the visit is open, whose answer then changes nothing). Used when the
    // program must end now; does nothing without an open visit. `ending` says what ended it.
    void EndVisitWithoutAsking(VisitEnding ending = VisitEnding::SessionEnd);
    // How the last visit ended (valid once a visit has ended; the observer's VisitEnded may ask).
    VisitEnding LastEnding() const { return lastEnding_; }

    // One frame; returns done (true: wait for the next event before calling again). Installed as the idle
    // handler by StartGame.
    bool FrameLoop();
    // Redraws the whole cabinet from the state; changes nothing.
    void RepaintAll();

    // --- Commands, by intent ---
    // The key table, the mouse, auto play, the trace and the popup menu all end here (the mouse pulls the
    // lever and presses the stops by hand, which the assist follows with the pointer). A command refused in
    // the present state does nothing.

    // Whether PullLever would start a game now, and RequestStop stop the reel: exactly the conditions they
    // test, for drivers that act only when it counts.
    bool CanPullLever();
    bool CanRequestStop(Reel reel) const;
    // The lever, as the Space key and auto play pull it: the controls show the lever, and the pointer goes
    // to it outside auto play.
    void PullLever();
    // A stop button, as the stop keys and auto play press it.
    void RequestStop(Reel reel);

    // Each toggle sets its menu check mark. Auto play clicks after toggling, the data counter before; the
    // sound toggle plays no click.
    void ToggleAutoPlay();
    void ToggleSound();
    // Full screen or back to the window, with a click.
    void ToggleFullScreen();
    // The data counter beside the cabinet.
    void ToggleDataCounter();
    // Asks whether to return to the menu (with a click) and, on Yes, ends the visit.
    void AskToEndVisit();
    // The scroll bars moved: the player's Speed or Dot takes the position and its display shows it.
    void SetSpeed(int position);
    void SetDot(int position);
    // A popup menu item chosen: runs the item's command.
    void RunMenuCommand(MenuItem item);

    // --- The window's input ---
    // The constructor installs these as the window's input handlers; coordinates in the window's client
    // area. They translate keys and presses into the commands above (the key table is in input.cpp). A key
    // repeated while held acts like a press, except that it never asks a question again. The right button's
    // release opens the popup menu.
    void OnKeyDown(platform::Key key, platform::KeyStroke stroke = platform::KeyStroke::Press);
    void OnKeyUp(platform::Key key);
    void OnMouseDown(platform::MouseButton button, int x, int y);
    void OnMouseMove(int x, int y);
    void OnMouseUp(platform::MouseButton button, int x, int y);
    // A game pad's button (the pad table is in pad_input.cpp): A the lever, X, Y, B or the d-pad's left, up
    // and right the stops, Start auto play, Back the end question. Like a key while input is closed, it
    // does nothing then.
    void OnPadButton(platform::PadButton button);

    // --- Wiring ---

    // Who is told about visits and games as a player sees them (nullptr: nobody). Must outlive the cabinet
    // or be replaced first.
    void SetPlayObserver(PlayObserver* observer) { observer_ = observer; }
    // The cabinet as the machine rules see it.
    MachineHost& host() { return *this; }
    platform::Timer& timer(EffectTimer t) { return *timers_[TimerIndex(t)]; }
    // One tick of an effect timer's handler, as the timer runs it.
    void Tick(EffectTimer t);
    // Switches all five effect timers off (the end of a visit, the menu taking over).
    void StopEffectTimers();

  private:
    // MachineHost: the machine rules call back into these.
    // End of a visit from inside the evaluation.
    void GoalReached() override;
    void GameOver() override;
    // A digit display, the bonus history row and the coin graph.
    void DrawDigitDisplay(std::int32_t value, DigitDisplay display) override;
    void DrawBonusHistory(std::int32_t games, BonusKind kind, std::optional<std::int32_t> coins,
                          bool newRow) override;
    void DrawCoinGraph() override;
    void DrawPicture(PictureId picture, int x, int y) override;
    void CopyPicturePart(PictureId picture, const platform::Rect& source, int x, int y) override;
    void DrawBetFrame(int frame) override;
    void RedrawReel(Reel reel, std::int32_t offset, ReelShade shade) override;
    void SetPictureTransparent(PictureId picture, bool transparent) override;
    void CreateDropScratch() override;
    void ReleaseDropScratch() override;
    void CaptureArea(PictureId picture, const platform::Rect& area) override;
    void CaptureDropScratch(int i, int x, int y) override;
    void DrawDropScratch(int i, int x, int y) override;
    void PlaySound(platform::SoundSlot slot, bool looped) override;
    void StopSound(platform::SoundSlot slot) override;
    void SetTimerEnabled(EffectTimer timer, bool enabled) override;
    bool TimerEnabled(EffectTimer timer) override;
    ClockMs Now() override;
    void PumpEvents() override;
    void WaitUntil(ClockMs deadline) override;
    void Sleep(std::uint32_t ms) override;
    void SetTitle(std::string_view text) override;
    void MoveCursor(int x, int y) override;

    // The effect timers' ticks, one handler each.
    void NoticeChaseTick();   // the next notice lamp of the chase and its sound; the chase ends by itself
    void SlowTopBlinkTick();  // the top lamp's replay blink
    void FastTopBlinkTick();  // the top lamp's bonus blink
    void WinFlashTick();      // the marked reel cells flash
    void CounterBlinkTick();  // the JAC counter lamps blink

    // The window modes. Entering either sets windowed, the menu check and ends a drag.
    void EnterFullScreen();
    // Where the window goes on its way back from full screen: to the middle of the screen, or back to the
    // place it had before full screen (centred when it had none in this run).
    enum class WindowPlace { Centre, BeforeFullScreen };
    void EnterWindowed(WindowPlace place = WindowPlace::Centre);

    MachineState& st() { return m_.state; }
    PlayerRecord& player() { return m_.player(); }
    platform::Picture& canvas() { return window_.Canvas(); }

    // Drawing at cabinet coordinates.
    void DrawAt(int x, int y, const platform::Picture& picture);
    void DrawAt(platform::Point at, const platform::Picture& picture) { DrawAt(at.x, at.y, picture); }
    void CopyTo(const platform::Rect& dst, const platform::Picture& from, const platform::Rect& src);
    // Columns left..right of a lamp panel's picture, at their place on the panel shown at panelAt.
    void DrawPanelColumns(platform::Point panelAt, const platform::Picture& panel, int left, int right);
    // The cabinet rows top..bottom of the reel's column from its strip picture in that variant, the strip
    // standing at offset: strip row offset shows at the reel window's top edge.
    void DrawReelRows(Reel reel, std::int32_t offset, int top, int bottom, SymbolVariant variant);
    // The reel window from the strip in that variant, the shade bands above and below it dim.
    void DrawReel(Reel reel, std::int32_t offset, SymbolVariant variant);
    void DrawReelJac(Reel reel);  // dim band, normal centre row
    // The lever and stop buttons as the control operated last and the auto mode show them.
    void DrawControls();
    const platform::Picture& Strip(Reel reel, SymbolVariant variant) const {
        return *pics_.reelStripPictures[IndexOf(reel)][static_cast<std::size_t>(variant)];
    }

    void PlaySlot(platform::SoundSlot slot, bool looped = false);  // only when the player's Sound is on
    // Moves the pointer to a point of the cabinet (cabinet coordinates) and shows the shape it has there:
    // a pointer moved by the program gets no mouse-move event on every platform.
    void MoveCursorTo(int x, int y);
    platform::CursorShape CursorShapeAt(int cx, int cy) const;  // cabinet coordinates
    // The reel a left press at (cx, cy) stops for the assist where the pointer cannot be moved onto the next
    // stop button: a press on the reels or on any stop button stops the next reel of the order (left,
    // middle, right; right, middle, left in a BIG's general games). None when the assist does not apply.
    std::optional<Reel> AssistedStopAt(int cx, int cy) const;
    // The two ways back to the menu (visit.cpp says why there are two): goal or game over from inside the
    // evaluation, after its box; and the end command after its Yes. Both end in HandOverToMenu.
    void EndVisit(const char* text, const char* caption);
    void LeaveForMenu(VisitEnding ending);
    // The last steps of every way back: the visit's last game and its end reported, the menu's return.
    void HandOverToMenu();
    // Tells the observer of the game whose lever was pulled, once: after its evaluation, or when the visit
    // ends before that (the visit's last game is always reported before its end).
    void ReportSeenGame();

    // The commands that only the key table and the menu reach. The assist clicks after toggling, the others
    // start with a click.
    void ToggleAssist();
    void ToggleStayOnTop();
    void Minimize();
    void OpenHelp();

    bool LeverAccepted();
    bool StopAccepted(Reel reel) const;
    void AcceptStop(Reel reel);
    // The lever pulled and a stop button pressed with the mouse, in manual play, when OnMouseDown found them
    // accepted: the assist moves the pointer on to the next control of the stopping order.
    void PullLeverByHand();
    void PressStopByHand(Reel reel);
    // The stay-on-top style flipped and applied, where the desktop can keep a window on top.
    void SwitchStayOnTop();
    // The window stays on top, and the menu's check mark says so, as the player's style says (window mode).
    void ApplyStayOnTop();
    // The help page in the desktop's browser, or a box saying where it is.
    void ShowHelpPage();
    void DrawStopButton(Reel reel, const platform::Picture& picture);
    const platform::Picture& StopButtonByReel(Reel reel) const;
    bool AnySpinning() const;
    bool AllStopped() const;
    bool AutoPlayPresses(Reel reel) const;

    // The machine rules, called with this cabinet as their host.
    void RunLeverStart();
    void RunEvaluation();

    Machine& m_;
    platform::EventLoop& loop_;
    platform::Desktop& desktop_;
    platform::Window& window_;
    platform::SoundOutput& sound_;
    platform::PictureFactory& factory_;
    CabinetPictures& pics_;
    std::array<std::unique_ptr<platform::Picture>, kDropScratchCount> dropScratch_;
    std::string title_;  // reused, so setting the title does not allocate once it has grown
    CabinetView& view_;
    std::array<std::unique_ptr<platform::Timer>, kEffectTimerCount> timers_;
    PlayObserver* observer_ = nullptr;
    SeenGame seen_;             // the game in play, as the observer is told of it
    bool evaluating_ = false;   // inside the evaluation of seen_
    bool seenPending_ = false;  // seen_'s lever was pulled and it has not been reported
    std::int32_t coinsBeforeLever_ = 0;
    VisitEnding lastEnding_ = VisitEnding::Left;
    bool inputClosed_ = false;
    bool idleInstalled_ = false;
    bool visitOpen_ = false;
    std::optional<platform::Point> windowedPlace_;  // where the window was before full screen
};

}  // namespace vellora
