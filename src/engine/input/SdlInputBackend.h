#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// The live devices: turns the SDL events the window dispatches into device events, keeps the
// game controllers open and knows which devices are there. Engine-internal.
class SdlInputBackend {
  public:
    SdlInputBackend();
    ~SdlInputBackend();
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // Everything that happened since the last call, in order, with presence changes.
    std::vector<InputEvent> TakeEvents();
    // One short rumble of the gamepad in use.
    void Rumble();
    // Puts a mouse or key event on SDL's event queue as the window would get it from a person;
    // other devices are not posted (logged once).
    void Post(const InputEvent& event);

    // SDL's position (top-left origin) in screen pixels with the origin at the bottom left.
    static Vec2 MouseToScreen(int x, int y, int screenHeight);

  private:
    struct CloseController {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    struct Controller {
        SDL_JoystickID id;
        std::unique_ptr<SDL_GameController, CloseController> handle;
    };

    void Handle(const SDL_Event& e);
    void OpenController(int deviceIndex);
    void RemoveController(SDL_JoystickID id);
    // Brings the game up to date with the state of the controller now in use.
    void AdoptActiveController();
    void Stick(GamepadStick stick, SDL_GameControllerAxis axis, Sint16 value);
    int FingerId(SDL_TouchID touch, SDL_FingerID finger, bool release);
    bool IsActive(SDL_JoystickID id) const {
        return !controllers_.empty() && controllers_.front().id == id;
    }

    int listener_ = 0;
    bool controllerSubsystem_ = false;
    bool announced_ = false;
    bool touchPresent_ = false;
    // The first is the one in use.
    std::vector<Controller> controllers_;
    Vec2 sticks_[2];
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    int nextFingerId_ = 1;
    std::vector<InputEvent> pending_;
    Vec2 posted_;  // the last posted mouse position
    bool warnedPost_ = false;
};

}  // namespace engine
