/*
 * Folds input events into the running state of the four devices. Apply sends an event to the
 * Applier overload for its type, which checks positions, wheel steps and stick values before they
 * reach the state. NextFrame has to run before a frame's events are applied, or the last frame's
 * edges and wheel movement would still show.
 */
#include "engine/input/InputSnapshot.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Sane(float v, float limit) {
    return std::isfinite(v) && std::abs(v) <= limit;
}

bool Sane(Vec2 p) {
    return Sane(p.x, kMaxPointerCoordinate) && Sane(p.y, kMaxPointerCoordinate);
}

// A position no real pointer can have is dropped; the event still lifts or cancels.
std::optional<Vec2> SaneOrNone(std::optional<Vec2> p) {
    return p && Sane(*p) ? p : std::nullopt;
}

// A device that goes away lets go of everything it held.
template <class Device>
void SetPresence(Device& device, bool present) {
    // The whole state is replaced, so a mouse also loses its position and wheel movement. A device
    // reported present again keeps its state.
    if (!present) device = Device{};
    device.SetPresent(present);
}

// Every event also marks its device present.
struct Applier {
    InputSnapshot& s;

    void operator()(const KeyEvent& e) {
        s.keyboard.SetPresent(true);
        e.down ? s.keyboard.Press(e.key) : s.keyboard.Release(e.key);
    }
    void operator()(const MouseMoveEvent& e) {
        s.mouse.SetPresent(true);
        // A bad position leaves the pointer where it was.
        if (Sane(e.position)) s.mouse.MoveTo(e.position);
    }
    void operator()(const MouseButtonEvent& e) {
        s.mouse.SetPresent(true);
        s.mouse.SetLeftButton(e.down);
    }
    void operator()(const MouseWheelEvent& e) {
        s.mouse.SetPresent(true);
        // A step beyond the limit is dropped whole, not cut down to it.
        if (Sane(e.scroll, kMaxWheelNotches)) s.mouse.AddScroll(e.scroll);
    }
    void operator()(const TouchEvent& e) {
        TouchscreenState& t = s.touchscreen;
        t.SetPresent(true);
        const std::optional<Vec2> p = SaneOrNone(e.position);
        switch (e.action) {
            case TouchAction::Down:
                // A touch whose position was given but is out of range never starts; one that came
                // without a position starts at the default Vec2.
                if (p || !e.position) t.Down(e.id, p.value_or(Vec2{}));
                break;
            case TouchAction::Move:
                if (p) t.Move(e.id, *p);
                break;
            case TouchAction::Up:
                t.Up(e.id, p);
                break;
            case TouchAction::Cancel:
                t.Cancel(e.id, p);
                break;
        }
    }
    void operator()(const GamepadButtonEvent& e) {
        s.gamepad.SetPresent(true);
        e.down ? s.gamepad.Press(e.button) : s.gamepad.Release(e.button);
    }
    void operator()(const GamepadStickEvent& e) {
        s.gamepad.SetPresent(true);
        if (std::isfinite(e.value.x) && std::isfinite(e.value.y)) {
            // Finite values are pulled into range axis by axis, so {1.5, 0.2} becomes {1, 0.2};
            // NaN or infinity on either axis leaves the stick unchanged.
            s.gamepad.SetStick(e.stick, {std::clamp(e.value.x, -1.f, 1.f),
                                         std::clamp(e.value.y, -1.f, 1.f)});
        }
    }
    void operator()(const PresenceEvent& e) {
        switch (e.device) {
            case InputDevice::Keyboard:
                return SetPresence(s.keyboard, e.present);
            case InputDevice::Mouse:
                return SetPresence(s.mouse, e.present);
            case InputDevice::Touchscreen:
                return SetPresence(s.touchscreen, e.present);
            case InputDevice::Gamepad:
                return SetPresence(s.gamepad, e.present);
        }
    }
};

}  // namespace

void InputSnapshot::NextFrame() {
    keyboard.NextFrame();
    mouse.NextFrame();
    touchscreen.NextFrame();
    gamepad.NextFrame();
}

void InputSnapshot::Apply(const InputEvent& event) {
    std::visit(Applier{*this}, event);
}

}  // namespace engine
