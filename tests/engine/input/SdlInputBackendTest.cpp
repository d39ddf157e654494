/*
 * Feeds hand-built SDL events through the static dispatcher and checks which input events the
 * backend queues for them. The backend is constructed before the loop, because Dispatch is given
 * no receiver and the queue is read only afterwards. One ordered list is compared, so a dropped,
 * extra or reordered event fails the test.
 */
#include "engine/input/SdlInputBackend.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/SdlEvents.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace plimo::test {
namespace {

using namespace engine;

SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A nonzero repeat marks the key-downs SDL sends while a key is held.
SDL_Event KeyDown(SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// x and y are fractions of the window from 0 to 1, unlike the pixels that Motion and Button take.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Wheel(float y, Uint32 direction) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    e.wheel.direction = direction;
    return e;
}

TEST(SdlInputBackendTest, TranslatesToScreenPixelsAndDropsSynthesisedEvents) {
    Screen::SetSize(1170, 2532);
    SdlInputBackend backend;
    // Besides the synthesised pair (mouse from touch, touch from mouse), the right button, the key
    // repeat and Z must leave nothing in the queue.
    const SDL_Event events[] = {
        Motion(100, 32),
        Motion(5, 5, SDL_TOUCH_MOUSEID),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 2532),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10),
        KeyDown(SDL_SCANCODE_W),
        KeyDown(SDL_SCANCODE_W, 1),
        KeyDown(SDL_SCANCODE_Z),
        Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f),
        Finger(SDL_FINGERDOWN, 3, 900, 0.25f, 0.75f),
        Finger(SDL_FINGERDOWN, 3, 901, 0.5f, 0.5f),
        Finger(SDL_FINGERUP, 3, 900, 0.25f, 0.75f),
        Wheel(1.5f, SDL_MOUSEWHEEL_FLIPPED),
    };
    for (const SDL_Event& e : events)
        SdlEvents::Dispatch(e);

    Vec2 finger = Window::WindowToScreen({0.25f, 0.75f});
    // SDL counts y from the top and the screen from the bottom, so 32 becomes 2532 - 32 = 2500 and
    // 2532 becomes 0. The press yields a move to its own position before the button event. Fingers
    // 900 and 901 become 1 and 2, and 900 keeps its 1 on release.
    std::vector<InputEvent> expected = {
        PresenceEvent{InputDevice::Keyboard, true},
        PresenceEvent{InputDevice::Mouse, true},
        MouseMoveEvent{{100, 2500}},
        MouseMoveEvent{{10, 0}},
        MouseButtonEvent{true},
        KeyEvent{Key::W, true},
        TouchEvent{1, TouchAction::Down, finger},
        TouchEvent{2, TouchAction::Down, Window::WindowToScreen({0.5f, 0.5f})},
        TouchEvent{1, TouchAction::Up, finger},
        MouseWheelEvent{-1.5f},
    };
    EXPECT_EQ(backend.TakeEvents(), expected);
    // The first call drained the queue.
    EXPECT_TRUE(backend.TakeEvents().empty());
}

}  // namespace
}  // namespace plimo::test
