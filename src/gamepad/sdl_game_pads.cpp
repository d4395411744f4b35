// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamepad/sdl_game_pads.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace vellora {

using platform::PadButton;

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK | SDL_INIT_EVENTS;

std::optional<PadButton> PadButtonOf(Uint8 button) {
    switch (static_cast<SDL_GameControllerButton>(button)) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlGamePads::SdlGamePads(platform::EventLoop& loop) : loop_(loop) {}

SdlGamePads::~SdlGamePads() {
    readTimer_.reset();
    hotPlugTimer_.reset();
    while (!pads_.empty()) Close(pads_.back().instance);
    if (started_) SDL_QuitSubSystem(kSubsystems);
}

bool SdlGamePads::Start() {
    if (started_) return true;
    // Without this SDL takes over SIGINT and SIGTERM and the program no longer stops on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The pads are read whichever window has the focus; the routing decides who gets the press.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(kSubsystems) != 0) return false;
    started_ = true;
    // The pads plugged in already are usable at once; the rest are found as they come.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) == SDL_TRUE) Open(i);
    readTimer_ = loop_.CreateTimer(kPollIntervalMs, [this] { Poll(); });
    hotPlugTimer_ = loop_.CreateTimer(kHotPlugIntervalMs, [this] { Poll(); });
    ChooseTimer();
    return true;
}

void SdlGamePads::ChooseTimer() {
    if (!readTimer_ || !hotPlugTimer_) return;
    const bool anyPad = !pads_.empty();
    // Only a change touches the timers: enabling one again would restart its interval.
    if (readTimer_->Enabled() != anyPad) readTimer_->SetEnabled(anyPad);
    if (hotPlugTimer_->Enabled() == anyPad) hotPlugTimer_->SetEnabled(!anyPad);
}

void SdlGamePads::SetButtonHandler(std::function<void(PadButton)> pressed) {
    pressed_ = std::move(pressed);
}

void SdlGamePads::Open(int deviceIndex) {
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (instance < 0) return;
    if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; })) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    pads_.push_back(Pad{instance, controller});
}

void SdlGamePads::Close(int instance) {
    const auto it =
        std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
}

void SdlGamePads::Poll() {
    if (!started_ || polling_) return;
    polling_ = true;
    // What happened up to now; the presses made while a handler runs come after and are dropped.
    std::vector<SDL_Event> events;
    SDL_Event next;
    while (SDL_PollEvent(&next) != 0) events.push_back(next);
    for (const SDL_Event& event : events) {
        switch (event.type) {
            case SDL_CONTROLLERDEVICEADDED:
                Open(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                Close(event.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN: {
                const std::optional<PadButton> button = PadButtonOf(event.cbutton.button);
                const bool ours = std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) {
                    return p.instance == event.cbutton.which;
                });
                if (!button || !ours || !pressed_) break;
                // A copy: the handler may replace the handler.
                const std::function<void(PadButton)> pressed = pressed_;
                pressed(*button);
                // Presses made while the game was busy with this one are not carried out afterwards.
                SDL_PumpEvents();
                SDL_FlushEvents(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP);
                break;
            }
            default:
                break;  // the rest of SDL's queue (joystick events, axes, releases) means nothing here
        }
    }
    polling_ = false;
    ChooseTimer();
}

}  // namespace vellora
