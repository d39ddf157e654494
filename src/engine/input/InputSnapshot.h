#pragma once

#include "engine/input/GamepadState.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyboardState.h"
#include "engine/input/MouseState.h"
#include "engine/input/TouchscreenState.h"

namespace engine {

// Every device as one frame sees it. The device layer keeps one running copy, moves it on
// to the next frame, applies that frame's events and hands out a frozen copy.
struct InputSnapshot {
    KeyboardState keyboard;
    MouseState mouse;
    TouchscreenState touchscreen;
    GamepadState gamepad;

    // Clears last frame's edges and wheel movement and moves touch phases on.
    void NextFrame();
    void Apply(const InputEvent& event);

    bool operator==(const InputSnapshot&) const = default;
};

}  // namespace engine
