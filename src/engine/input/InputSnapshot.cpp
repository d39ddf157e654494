#include "engine/input/InputSnapshot.h"

namespace engine {
namespace {

// A device that goes away lets go of everything it held.
template <class Device>
void SetPresence(Device& device, bool present) {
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
        s.mouse.MoveTo(e.position);
    }
    void operator()(const MouseButtonEvent& e) {
        s.mouse.SetPresent(true);
        s.mouse.SetLeftButton(e.down);
    }
    void operator()(const MouseWheelEvent& e) {
        s.mouse.SetPresent(true);
        s.mouse.AddScroll(e.scroll);
    }
    void operator()(const TouchEvent& e) {
        TouchscreenState& t = s.touchscreen;
        t.SetPresent(true);
        switch (e.action) {
            case TouchAction::Down:
                t.Down(e.id, e.position.value_or(Vec2{}));
                break;
            case TouchAction::Move:
                if (e.position) t.Move(e.id, *e.position);
                break;
            case TouchAction::Up:
                t.Up(e.id, e.position);
                break;
            case TouchAction::Cancel:
                t.Cancel(e.id, e.position);
                break;
        }
    }
    void operator()(const GamepadButtonEvent& e) {
        s.gamepad.SetPresent(true);
        e.down ? s.gamepad.Press(e.button) : s.gamepad.Release(e.button);
    }
    void operator()(const GamepadStickEvent& e) {
        s.gamepad.SetPresent(true);
        s.gamepad.SetStick(e.stick, e.value);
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
