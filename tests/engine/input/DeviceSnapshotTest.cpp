/*
 * Feeds input events to the engine and checks the state that Input reports for each frame. Frame()
 * injects a list of events and runs one frame, after which the devices show held state, edges,
 * touch phases and positions. Held state carries over from one Frame() call to the next, while
 * edges and scroll last for a single frame, so the order of the calls within a test matters. The
 * last test injects from inside a component's update instead, to pin down when such events become
 * visible.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"

namespace plimo::test {
namespace {

using engine::GamepadButton;
using engine::Input;
using engine::InputDevices;
using engine::InputEvent;
using engine::Key;
using engine::TouchAction;
using engine::TouchEvent;
using engine::TouchPhase;
using engine::Vec2;

class DeviceSnapshotTest : public EngineTest {
  protected:
    void SetUp() override {
        LoadScene([] {});
    }
    // Applies the events in the next frame.
    void Frame(const std::vector<InputEvent>& events = {}) {
        // Injecting alone changes nothing yet; the events are taken up by the frame run right
        // after it. An empty list still runs a frame, which is how the tests let edges expire.
        InputDevices::Get()->Inject(events);
        RunFrames(1);
    }
    static const engine::Touch& Slot(int i) { return Input::Touchscreen().Touches()[i]; }
};

// Going down and up are tracked apart from being held, so a press shorter than a frame is not lost
// to code that looks once per frame.
TEST_F(DeviceSnapshotTest, ButtonEdgesOverFramesAndWithinOneFrame) {
    // Pressed and let go within one frame: both edges, not held; nothing left the next frame.
    Frame({engine::KeyEvent{Key::Space, true}, engine::KeyEvent{Key::Space, false},
           engine::MouseButtonEvent{true}, engine::MouseButtonEvent{false},
           engine::GamepadButtonEvent{GamepadButton::South, true},
           engine::GamepadButtonEvent{GamepadButton::South, false}});
    EXPECT_TRUE(Input::Keyboard().WentDown(Key::Space));
    EXPECT_TRUE(Input::Keyboard().WentUp(Key::Space));
    EXPECT_FALSE(Input::Keyboard().Held(Key::Space));
    EXPECT_TRUE(Input::Mouse().LeftWentDown() && Input::Mouse().LeftWentUp());
    EXPECT_FALSE(Input::Mouse().LeftHeld());
    EXPECT_TRUE(Input::Gamepad().WentDown(GamepadButton::South));
    EXPECT_FALSE(Input::Gamepad().Held(GamepadButton::South));
    Frame();
    EXPECT_FALSE(Input::Keyboard().WentDown(Key::Space) || Input::Keyboard().WentUp(Key::Space));
    EXPECT_FALSE(Input::Mouse().LeftWentDown() || Input::Mouse().LeftWentUp());

    // Held across frames: the edge only in the first; a repeated down is no new edge.
    Frame({engine::KeyEvent{Key::W, true}, engine::MouseWheelEvent{1},
           engine::MouseWheelEvent{0.5f}});
    EXPECT_TRUE(Input::Keyboard().WentDown(Key::W) && Input::Keyboard().Held(Key::W));
    // Wheel events within a frame add up, 1 + 0.5 = 1.5, and the sum starts again from zero in the
    // next frame.
    EXPECT_FLOAT_EQ(Input::Mouse().Scroll(), 1.5f);
    Frame({engine::KeyEvent{Key::W, true}});
    EXPECT_TRUE(Input::Keyboard().Held(Key::W));
    EXPECT_FALSE(Input::Keyboard().WentDown(Key::W));
    EXPECT_EQ(Input::Mouse().Scroll(), 0);
    Frame({engine::KeyEvent{Key::W, false}});
    EXPECT_TRUE(Input::Keyboard().WentUp(Key::W));
    EXPECT_FALSE(Input::Keyboard().Held(Key::W));
}

// The steps form one continuous story on slot 0, each building on the state left by the one
// before, so they cannot be reordered or run singly. Fingers 7, 8 and 9 land in the same slot
// because each comes down after the previous one has cleared.
TEST_F(DeviceSnapshotTest, TouchPhasesOverFrames) {
    struct Step {
        std::vector<InputEvent> events;
        TouchPhase phase;
        bool pressed;
        bool wentDown;
        Vec2 position;
    };
    // Each row gives the events, then the expected phase, pressed, wentDown and position. A lift
    // with a position moves the touch there, as (16, 26) shows; one without keeps the last
    // position. Ended and Canceled are shown for one frame, after which the slot returns to None
    // and its position to zero.
    const Step steps[] = {
        {{TouchEvent{7, TouchAction::Down, Vec2{10, 20}}}, TouchPhase::Began, true, true, {10, 20}},
        {{}, TouchPhase::Stationary, true, false, {10, 20}},
        {{TouchEvent{7, TouchAction::Move, Vec2{15, 25}}},
         TouchPhase::Moved,
         true,
         false,
         {15, 25}},
        {{}, TouchPhase::Stationary, true, false, {15, 25}},
        {{TouchEvent{7, TouchAction::Up, Vec2{16, 26}}}, TouchPhase::Ended, false, false, {16, 26}},
        {{}, TouchPhase::None, false, false, {}},
        // A tap within one frame still shows as begun, and ends in the next frame.
        {{TouchEvent{8, TouchAction::Down, Vec2{1, 2}}, TouchEvent{8, TouchAction::Up, {}}},
         TouchPhase::Began,
         false,
         true,
         {1, 2}},
        {{}, TouchPhase::Ended, false, false, {1, 2}},
        {{}, TouchPhase::None, false, false, {}},
        {{TouchEvent{9, TouchAction::Down, Vec2{3, 4}}}, TouchPhase::Began, true, true, {3, 4}},
        {{TouchEvent{9, TouchAction::Cancel, {}}}, TouchPhase::Canceled, false, false, {3, 4}},
        {{}, TouchPhase::None, false, false, {}},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        Frame(s.events);
        // Holds in the steps without a finger too: lifting the last finger does not make the
        // touchscreen absent.
        EXPECT_TRUE(Input::Touchscreen().Present());
        EXPECT_EQ(Slot(0).phase, s.phase);
        EXPECT_EQ(Slot(0).pressed, s.pressed);
        EXPECT_EQ(Slot(0).wentDown, s.wentDown);
        EXPECT_EQ(Slot(0).position, s.position);
    }
}

// A finger keeps its slot index while it is down, even when a finger in a lower slot lifts, so
// code may follow a touch by index. Here finger 2 stays in slot 1 throughout the second frame,
// although slot 0 has ended.
TEST_F(DeviceSnapshotTest, FingersKeepTheirSlotsAndReuseFreedOnes) {
    Frame({TouchEvent{1, TouchAction::Down, Vec2{1, 1}},
           TouchEvent{2, TouchAction::Down, Vec2{2, 2}}});
    // The first slot shows its lift this frame, so a finger coming down now goes elsewhere.
    Frame({TouchEvent{1, TouchAction::Up, {}}, TouchEvent{2, TouchAction::Move, Vec2{5, 5}},
           TouchEvent{3, TouchAction::Down, Vec2{3, 3}}});
    EXPECT_EQ(Slot(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Slot(1).id, 2);
    EXPECT_EQ(Slot(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Slot(2).id, 3);
    EXPECT_EQ(Slot(2).phase, TouchPhase::Began);
    // The lift of finger 1 has been shown for its frame, so slot 0 is free and finger 4 takes it,
    // ahead of the unused slots after 2.
    Frame({TouchEvent{4, TouchAction::Down, Vec2{4, 4}}});
    EXPECT_EQ(Slot(0).id, 4);
    EXPECT_EQ(Slot(0).phase, TouchPhase::Began);
}

// A device counts as present from its first event, and an event from one device does not make
// another present.
TEST_F(DeviceSnapshotTest, PresenceComesWithEventsAndADisconnectLetsGo) {
    EXPECT_FALSE(Input::Gamepad().Present());
    Frame({engine::GamepadStickEvent{engine::GamepadStick::Left, Vec2{0, 1}},
           engine::GamepadButtonEvent{GamepadButton::Start, true}});
    EXPECT_TRUE(Input::Gamepad().Present());
    EXPECT_FALSE(Input::Mouse().Present());
    EXPECT_EQ(Input::Gamepad().LeftStick(), (Vec2{0, 1}));
    // No button-up or centred stick is sent along. The disconnect itself has to release Start and
    // reset the stick, or they would remain stuck.
    Frame({engine::PresenceEvent{engine::InputDevice::Gamepad, false}});
    EXPECT_FALSE(Input::Gamepad().Present());
    EXPECT_FALSE(Input::Gamepad().Held(GamepadButton::Start));
    EXPECT_EQ(Input::Gamepad().LeftStick(), Vec2{});
}

// Reads Space during the frame update and, when asked, injects a press of it first.
class SpaceReader : public engine::Component {
  public:
    bool inject = false;
    // Decides which of several readers updates first in a frame; the last test gives the injecting
    // one -1.
    int order = 0;
    std::vector<bool> seen;
    int FrameOrder() const override { return order; }
    void OnUpdate() override {
        if (inject) InputDevices::Get()->Inject(engine::KeyEvent{Key::Space, true});
        // Recorded after the injection above, so an event applied at once would already show in
        // this entry.
        seen.push_back(Input::Keyboard().Held(Key::Space));
    }
};

// Good values are set first, so a rejected event can be told from an accepted one: the old
// position must survive. The bad values cover a finite but huge number, infinity, NaN and a
// coordinate merely too far out.
TEST_F(DeviceSnapshotTest, PositionsNoPointerCanHaveAreDropped) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Frame({engine::MouseMoveEvent{{100, 200}}, TouchEvent{1, TouchAction::Down, Vec2{50, 60}},
           engine::GamepadStickEvent{engine::GamepadStick::Left, {0.5f, 0.5f}}});
    for (Vec2 bad : {Vec2{3e38f, 3e38f}, Vec2{inf, 0}, Vec2{0, nan}, Vec2{-2e5f, 10}}) {
        SCOPED_TRACE(testing::Message() << bad.x << "," << bad.y);
        Frame({engine::MouseMoveEvent{bad}, TouchEvent{1, TouchAction::Move, bad},
               TouchEvent{2, TouchAction::Down, bad}, engine::MouseWheelEvent{bad.x},
               engine::GamepadStickEvent{engine::GamepadStick::Left, bad}});
        EXPECT_EQ(Input::Mouse().Position(), (Vec2{100, 200}));
        EXPECT_EQ(Slot(0).position, (Vec2{50, 60}));
        // Finger 2 comes down at a bad position, so it must not take up a slot at all.
        EXPECT_EQ(Input::Touchscreen().Touches()[1].phase, TouchPhase::None);
        EXPECT_TRUE(std::isfinite(Input::Mouse().Scroll()));
        Vec2 stick = Input::Gamepad().LeftStick();
        // Asks for the range alone, so both ignoring and limiting a bad stick value would pass.
        // NaN fails, as it compares false with everything.
        EXPECT_TRUE(std::abs(stick.x) <= 1 && std::abs(stick.y) <= 1);
    }
    // A lift at a bad position still lifts, where the finger last was.
    Frame({TouchEvent{1, TouchAction::Up, Vec2{nan, nan}}});
    // Dropping the whole event here, as for a move, would leave the finger down for good.
    EXPECT_EQ(Slot(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Slot(0).position, (Vec2{50, 60}));
}

TEST_F(DeviceSnapshotTest, InputInjectedDuringAFrameShowsFromTheNextFrame) {
    SpaceReader* injector = nullptr;
    SpaceReader* reader = nullptr;
    LoadScene([&] {
        injector = engine::GameObject::Create("Injector")->AddComponent<SpaceReader>();
        injector->order = -1;
        injector->inject = true;
        reader = engine::GameObject::Create("Reader")->AddComponent<SpaceReader>();
    });
    RunFrames(2);
    // The injector updates before the reader, yet the reader sees Space up in the first frame and
    // held in the second. All components thus see the same input within a frame, whatever their
    // order.
    EXPECT_EQ(reader->seen, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace plimo::test
