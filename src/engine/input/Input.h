#pragma once

#include "engine/input/GamepadState.h"
#include "engine/input/InputSnapshot.h"
#include "engine/input/Key.h"
#include "engine/input/KeyboardState.h"
#include "engine/input/MouseState.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchscreenState.h"

namespace engine {

// The input devices as this frame sees them, frozen before the first component hook of the
// frame, e.g. Input::Keyboard().WentDown(Key::Space), Input::Mouse().Position(),
// Input::Touchscreen().Touches(), Input::Gamepad().LeftStick().
// Without a device layer (some tests) every device reads as absent.
class Input {
  public:
    static const KeyboardState& Keyboard() { return Snapshot().keyboard; }
    static const MouseState& Mouse() { return Snapshot().mouse; }
    static const TouchscreenState& Touchscreen() { return Snapshot().touchscreen; }
    static const GamepadState& Gamepad() { return Snapshot().gamepad; }
    static const InputSnapshot& Snapshot();
};

}  // namespace engine
