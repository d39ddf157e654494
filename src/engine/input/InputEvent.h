#pragma once

#include <optional>
#include <variant>

#include "engine/Vec2.h"
#include "engine/input/GamepadState.h"
#include "engine/input/Key.h"

namespace engine {

// One thing a device did. Live devices, replay files and code that injects input (tests, the
// autoplayer) all produce these, and the device layer applies them in order at the start of a
// frame. Positions are screen pixels with the origin at the bottom left, y up.
enum class InputDevice : uint8_t { Keyboard, Mouse, Touchscreen, Gamepad };

struct KeyEvent {
    Key key{};
    bool down = false;
    bool operator==(const KeyEvent&) const = default;
};

struct MouseMoveEvent {
    Vec2 position;
    bool operator==(const MouseMoveEvent&) const = default;
};

// The left button.
struct MouseButtonEvent {
    bool down = false;
    bool operator==(const MouseButtonEvent&) const = default;
};

struct MouseWheelEvent {
    float scroll = 0;  // notches, positive up
    bool operator==(const MouseWheelEvent&) const = default;
};

enum class TouchAction : uint8_t { Down, Move, Up, Cancel };

struct TouchEvent {
    int id = 0;
    TouchAction action = TouchAction::Down;
    // Required for Down and Move; Up and Cancel keep the last position without one.
    std::optional<Vec2> position;
    bool operator==(const TouchEvent&) const = default;
};

struct GamepadButtonEvent {
    GamepadButton button{};
    bool down = false;
    bool operator==(const GamepadButtonEvent&) const = default;
};

struct GamepadStickEvent {
    GamepadStick stick{};
    Vec2 value;  // -1..1 per axis, up = +y
    bool operator==(const GamepadStickEvent&) const = default;
};

// A device was connected or disconnected; a disconnected device reads as absent with nothing
// held. Any other event of a device also marks it present.
struct PresenceEvent {
    InputDevice device{};
    bool present = false;
    bool operator==(const PresenceEvent&) const = default;
};

// Outside input (a device, a replay file) beyond these is no real pointer, stick or wheel:
// the reader refuses it and the device layer drops it, so the game never sees it.
inline constexpr float kMaxPointerCoordinate = 100000.f;  // screen pixels from the origin
inline constexpr float kMaxWheelNotches = 1000.f;          // in one event

using InputEvent = std::variant<KeyEvent, MouseMoveEvent, MouseButtonEvent, MouseWheelEvent,
                                TouchEvent, GamepadButtonEvent, GamepadStickEvent, PresenceEvent>;

}  // namespace engine
