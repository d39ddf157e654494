/*
 * Drives GameInput through injected touch, mouse, key, wheel and gamepad events and checks what it
 * reports on the frame that follows. The fixture builds a scene with a tagged camera and a
 * GameInput object. A test then queues events with Frame, which runs one frame, and reads the
 * answers through In. State carries over between frames, so the order of the Frame calls is part
 * of what is tested: presses last one frame, and a released drag keeps its vector for the frame
 * that reports it. Pointer positions are screen pixels, while DragVector is in world units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/input/InputDevices.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "presentation/GameUiView.h"
#include "services/GameInput.h"

namespace plimo::test {
namespace {

using engine::InputEvent;
using engine::Key;
using engine::KeyEvent;
using engine::Rect;
using engine::TouchAction;
using engine::TouchEvent;
using engine::Vec2;

// On the default 1170 x 2532 phone the 13-unit view makes 90 screen pixels one world unit.
constexpr float PixelsPerUnit = 90;
// Half of 1170 by half of 2532, so the tests that start here are in the middle of the default
// screen.
constexpr Vec2 Middle{585, 1266};
constexpr float KeyUnit = GameInput::KeyPowerUnit;

InputEvent Down(int id, Vec2 at) {
    return TouchEvent{id, TouchAction::Down, at};
}
InputEvent MoveTo(int id, Vec2 at) {
    return TouchEvent{id, TouchAction::Move, at};
}
// A lifted finger carries no position, so the released drag has to come from the last position
// GameInput saw.
InputEvent Up(int id) {
    return TouchEvent{id, TouchAction::Up, std::nullopt};
}
InputEvent Press(Key key, bool down = true) {
    return KeyEvent{key, down};
}

// A small GUI rectangle around a screen point.
Rect GuiAround(Vec2 screen) {
    // GUI rectangles measure y down from the top edge and pointer events measure it up from the
    // bottom, so y is flipped. A point at y 1266 on a 2532 screen stays at 1266, while one at 2000
    // becomes 532.
    float guiY = static_cast<float>(engine::Screen::Height()) - screen.y;
    return Rect(screen.x - 2, guiY - 2, 4, 4);
}

class GameInputTest : public EngineTest {
  protected:
    void SetUp() override {
        LoadScene([] { Build(true); });
    }
    // The camera is optional so that the derived fixture can test a pointer drag with nothing to
    // turn pixels into world units.
    static void Build(bool withCamera) {
        if (withCamera) {
            engine::GameObject* camera = engine::GameObject::Create("Main Camera");
            camera->SetTag("MainCamera");
            camera->AddComponent<engine::Camera>();
            camera->transform().SetPosition({0, 5, -12});
        }
        engine::GameObject::Create("GameInput")->AddComponent<GameInput>();
    }
    // Injected events are applied at the start of the next frame.
    void Frame(const std::vector<InputEvent>& events = {}) {
        // Inject must come before RunFrames, as the frame picks up what is already queued. All
        // events of one call land in the same frame, in list order.
        engine::InputDevices::Get()->Inject(events);
        RunFrames(1);
    }
    static GameInput& In() { return *GameInput::Current(); }
    // Compares with a small tolerance, because the vector comes from float pixel to world
    // conversions and per-frame sums.
    static void ExpectDrag(Vec2 expected) {
        EXPECT_NEAR(In().DragVector().x, expected.x, 1e-3f);
        EXPECT_NEAR(In().DragVector().y, expected.y, 1e-3f);
    }
};

TEST_F(GameInputTest, APointerDragIsReleasedForExactlyOneFrame) {
    Frame({Down(1, Middle)});
    EXPECT_TRUE(In().IsDragging());
    EXPECT_TRUE(In().IsPullAim());
    EXPECT_TRUE(In().RestartPressed());
    EXPECT_TRUE(In().WasGuiPressed(GuiAround(Middle)));
    ExpectDrag({0, 0});

    // The finger moves 45 pixels right and 90 down. At 90 pixels a unit that is a drag of (0.5,
    // -1), measured from where the finger went down.
    Frame({MoveTo(1, Middle + Vec2{45, -PixelsPerUnit})});
    EXPECT_FALSE(In().WasGuiPressed(GuiAround(Middle)));  // already down before this frame
    EXPECT_FALSE(In().RestartPressed());
    ExpectDrag({0.5f, -1});

    Frame({Up(1)});
    EXPECT_TRUE(In().DragReleased());
    EXPECT_TRUE(In().IsPullAim());
    EXPECT_FALSE(In().IsDragging());
    ExpectDrag({0.5f, -1});  // the released drag, for the launch

    // An empty frame ends the release: the flag, the pull aim and the kept vector all clear
    // together. Code that launches on a release therefore has this single frame to read the
    // vector.
    Frame();
    EXPECT_FALSE(In().DragReleased());
    EXPECT_FALSE(In().IsPullAim());
    ExpectDrag({0, 0});
}

TEST_F(GameInputTest, ASecondFingerNeverTakesOverTheDrag) {
    Frame({Down(1, Middle)});
    // The second finger's press is listed before the owner's move, so the drag must follow the
    // pointer id and not whichever event came first.
    Frame({Down(2, {300, 600}), MoveTo(1, Middle + Vec2{0, -PixelsPerUnit})});
    ExpectDrag({0, -1});
    Frame({MoveTo(2, {100, 300})});
    ExpectDrag({0, -1});

    // The owner lifts: released, although the other finger stays down.
    Frame({Up(1)});
    EXPECT_TRUE(In().DragReleased());
    ExpectDrag({0, -1});
    // The remaining finger starts a drag of its own from where it is.
    Frame();
    EXPECT_TRUE(In().IsDragging());
    ExpectDrag({0, 0});
}

TEST_F(GameInputTest, AHeldMouseHidesTouchesAndEndsATouchDrag) {
    Frame({Down(1, Middle)});
    // The mouse button goes down while finger 1 is dragging. The touch drag ends as a release in
    // this frame, and the mouse takes over only in the next one.
    Frame({engine::MouseMoveEvent{{200, 900}}, engine::MouseButtonEvent{true}});
    EXPECT_TRUE(In().DragReleased());
    EXPECT_FALSE(In().IsDragging());
    Frame({MoveTo(1, {700, 700})});
    EXPECT_TRUE(In().IsDragging());  // now the mouse's drag
    // The mouse drag was anchored at (200, 900), so 90 pixels down gives one unit. The touch move
    // to (700, 700) had no part in it.
    Frame({engine::MouseMoveEvent{{200, 900 - PixelsPerUnit}}});
    ExpectDrag({0, -1});
}

TEST_F(GameInputTest, ThePauseButtonIsAButtonOnlyWithoutARunView) {
    Frame();  // the control areas are laid out each frame
    Rect pause = In().PauseRect();
    // PauseRect is in GUI coordinates and a touch needs screen coordinates, so the centre's y is
    // flipped back.
    Vec2 onPause{pause.Center().x, static_cast<float>(engine::Screen::Height()) - pause.Center().y};
    Frame({Down(1, Middle), Down(2, onPause)});
    EXPECT_TRUE(In().PausePressed());
    EXPECT_FALSE(In().RestartPressed());  // the pause tap clears the frame's taps
    // Both fingers are lifted and one more frame is run, so that no held pointer or pending
    // release reaches the second half of the test.
    Frame({Up(1), Up(2)});
    Frame();

    // With a GameUiView in the scene the same spot stops being a pause button, and the tap counts
    // as an ordinary restart press.
    engine::GameObject::Create("Run view")->AddComponent<GameUiView>();
    Frame({Down(3, onPause)});
    EXPECT_FALSE(In().PausePressed());
    EXPECT_TRUE(In().RestartPressed());
}

TEST_F(GameInputTest, SuppressionHoldsUntilEveryPointerAndDragKeyIsLetGo) {
    Frame({Down(1, Middle)});
    // Called while finger 1 is down, so the drag already under way is dropped as well. Its later
    // lift must not be reported as a release, or a suppressed drag would still launch.
    In().SuppressDragUntilRelease();
    Frame({MoveTo(1, Middle + Vec2{0, -200}), Press(Key::W)});
    EXPECT_FALSE(In().IsDragging());
    Frame({Up(1)});
    EXPECT_FALSE(In().DragReleased());
    // The finger is up but W is still held: still suppressed.
    Frame();
    // A new finger does not end the suppression, because W has been held throughout. Both kinds of
    // input have to be let go.
    Frame({Down(2, Middle)});
    EXPECT_FALSE(In().IsDragging());
    EXPECT_TRUE(In().WasGuiPressed(GuiAround(Middle)));  // taps still count
    Frame({Up(2), Press(Key::W, false)});
    // Gives GameInput a frame with no pointer and no drag key held before the next press is tried.
    Frame();
    Frame({Down(3, Middle)});
    EXPECT_TRUE(In().IsDragging());
}

TEST_F(GameInputTest, APointerOnTheRunViewWithoutALoopStartsNoDrag) {
    engine::GameObject::Create("Run view")->AddComponent<GameUiView>();
    // The run view is present but no game loop is, and the press then starts no drag. It still
    // counts as a tap, so restart and GUI presses are reported.
    Frame({Down(1, Middle)});
    EXPECT_FALSE(In().IsDragging());
    EXPECT_TRUE(In().RestartPressed());
    EXPECT_TRUE(In().WasGuiPressed(GuiAround(Middle)));
    Frame({Up(1)});
    EXPECT_FALSE(In().DragReleased());
}

TEST_F(GameInputTest, APointerOutsideThePlayAreaStartsNoDrag) {
    // On a 1920 x 1080 screen a 9:16 column is 607.5 pixels wide and spans x from about 656 to
    // 1264. The touch at 100 is therefore outside it and the one at 960 is in its centre.
    engine::Screen::SetSize(1920, 1080);
    Frame({Down(1, {100, 500})});  // on the bar beside the 9:16 column
    EXPECT_FALSE(In().IsDragging());
    EXPECT_TRUE(In().RestartPressed());
    Frame({Up(1)});
    Frame({Down(2, {960, 500})});
    EXPECT_TRUE(In().IsDragging());
}

TEST_F(GameInputTest, KeyboardDistanceWrapsAndArms) {
    // The distance starts at 0 and Q takes a tenth off, so it wraps around to 0.9 instead of
    // stopping at 0.
    Frame({Press(Key::Q)});
    EXPECT_FLOAT_EQ(In().Distance01(), 0.9f);
    // The old key is let go in the frame that presses the next one, so each frame makes a single
    // step: 0.9 to 0.8, back to 0.9, then the wheel lifts it to 1.
    Frame({Press(Key::Q, false), Press(Key::DownArrow)});
    EXPECT_NEAR(In().Distance01(), 0.8f, 1e-5f);
    Frame({Press(Key::DownArrow, false), Press(Key::E)});
    EXPECT_NEAR(In().Distance01(), 0.9f, 1e-5f);
    Frame({Press(Key::E, false), engine::MouseWheelEvent{1}});
    EXPECT_NEAR(In().Distance01(), 1.f, 1e-5f);
}

TEST_F(GameInputTest, HoldingUpArmsAFullDistanceAndLettingGoReleasesIt) {
    Frame({Press(Key::E)});
    EXPECT_NEAR(In().Distance01(), 0.1f, 1e-5f);  // raised from nothing
    // Q undoes the step made by E, so the distance is back at 0 and the full value seen below can
    // only come from holding F.
    Frame({Press(Key::E, false), Press(Key::Q)});
    Frame({Press(Key::Q, false)});
    EXPECT_NEAR(In().Distance01(), 0, 1e-5f);
    Frame({Press(Key::F)});
    EXPECT_TRUE(In().IsDistanceHeld());
    EXPECT_FLOAT_EQ(In().Distance01(), 1);
    EXPECT_FALSE(In().DistanceReleased());
    // Letting go of F is reported for one frame, in the same way as a drag release.
    Frame({Press(Key::F, false)});
    EXPECT_TRUE(In().DistanceReleased());
    Frame();
    EXPECT_FALSE(In().DistanceReleased());
}

TEST_F(GameInputTest, KeyboardDragPowerRisesOnScaledTimeOnly) {
    // With the time scale at 0 the drag still starts, at its starting power of 1.5 key units, but
    // three frames of holding W add nothing to it.
    engine::Time::SetScale(0);
    Frame({Press(Key::W)});
    Frame();
    Frame();
    EXPECT_TRUE(In().IsDragging());
    EXPECT_FALSE(In().IsPullAim());
    ExpectDrag({0, 1.5f * KeyUnit});

    engine::Time::SetScale(1);
    Frame();
    // One scaled frame adds a sixtieth of the growth rate of 2.8 key units a second.
    ExpectDrag({0, 1.5f * KeyUnit + 2.8f * KeyUnit / 60});
    // Sixty more frames would bring the power to about 4.35 key units, so the expected 3.4 shows
    // that it stops at the cap.
    for (int i = 0; i < 60; ++i)
        Frame();
    ExpectDrag({0, 3.4f * KeyUnit});  // capped

    Frame({Press(Key::W, false)});
    EXPECT_TRUE(In().DragReleased());
    ExpectDrag({0, 3.4f * KeyUnit});
    Frame();
    EXPECT_FALSE(In().DragReleased());
    ExpectDrag({0, 0});
}

// Left and right walk on their own; once up or down starts an aim they turn it, so a key aim
// reaches every angle of the launch range, and the aim lasts until every key is let go.
TEST_F(GameInputTest, KeyboardAimTurnsAndShrinksUntilEveryKeyIsLetGo) {
    Frame({Press(Key::RightArrow)});
    EXPECT_FALSE(In().IsDragging());
    EXPECT_EQ(In().Move(), Vec2(1, 0));
    Frame({Press(Key::RightArrow, false), Press(Key::UpArrow)});
    ASSERT_TRUE(In().IsDragging());
    Frame({Press(Key::UpArrow, false), Press(Key::D)});
    // The frame that pressed D already turned the aim once, so 29 more make the 30 frames that the
    // half second below counts.
    for (int i = 1; i < 30; ++i)
        Frame();
    // Half a second of D turns the aim 40 degrees towards +x; its length is kept.
    const float length = 1.5f * KeyUnit + 2.8f * KeyUnit / 60;
    const float a = 40 * engine::Mathf::Deg2Rad;
    ExpectDrag({length * std::sin(a), length * std::cos(a)});
    // Another second at 80 degrees a second would reach 120 degrees, so the aim is held at its
    // limit of 75. The sign is negative because a turn towards +x is clockwise.
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_NEAR(engine::Vec2::SignedAngle(Vec2::Up(), In().DragVector()), -75, 1e-3f);

    Frame({Press(Key::D, false), Press(Key::S)});
    // S shortens the aim down to KeyPowerMin and holds it there. Reaching the minimum does not end
    // the aim; letting go of the last key does.
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_NEAR(In().DragVector().Magnitude(), GameInput::KeyPowerMin, 1e-4f);
    EXPECT_FALSE(In().DragReleased());
    Frame({Press(Key::S, false)});
    EXPECT_TRUE(In().DragReleased());
    EXPECT_NEAR(In().DragVector().Magnitude(), GameInput::KeyPowerMin, 1e-4f);
}

// The left stick drags the way it leans, a full lean being a full pull; back in the middle it
// lets go.
TEST_F(GameInputTest, TheLeftStickDragsAlongItsLeanAndLetsGoInTheMiddle) {
    using engine::GamepadStick;
    using engine::GamepadStickEvent;
    // This lean has a length of about 0.18. The next one, (0.3, 0.4), has a length of 0.5 and does
    // start a drag.
    Frame({GamepadStickEvent{GamepadStick::Left, {0.1f, 0.15f}}});
    EXPECT_FALSE(In().IsDragging());  // inside the dead zone
    Frame({GamepadStickEvent{GamepadStick::Left, {0.3f, 0.4f}}});
    ASSERT_TRUE(In().IsDragging());
    EXPECT_FALSE(In().IsPullAim());
    ExpectDrag({0.3f * 2.4f, 0.4f * 2.4f});
    // A lean longer than 1 is cut back to 1, so the drag is the full pull of 2.4 and not 4.8.
    Frame({GamepadStickEvent{GamepadStick::Left, {0, 2}}});
    ExpectDrag({0, 2.4f});
    // Falling back into the dead zone is the release. The vector reported is the last one from
    // outside the zone, not the tiny lean of this frame.
    Frame({GamepadStickEvent{GamepadStick::Left, {0.05f, 0}}});
    EXPECT_TRUE(In().DragReleased());
    ExpectDrag({0, 2.4f});
    Frame();
    EXPECT_FALSE(In().DragReleased());
    EXPECT_FALSE(In().IsDragging());
}

TEST_F(GameInputTest, ARealPointerDragCancelsTheKeyboardDragWithoutARelease) {
    Frame({Press(Key::W)});
    EXPECT_TRUE(In().IsDragging());
    // W is still held when the finger goes down. The pointer takes the drag over and the key aim
    // is dropped, with no release that would launch it.
    Frame({Down(1, Middle)});
    Frame({MoveTo(1, Middle + Vec2{0, -PixelsPerUnit})});
    EXPECT_FALSE(In().DragReleased());
    EXPECT_TRUE(In().IsPullAim());
    ExpectDrag({0, -1});
    // Letting go of W later must not count as a release either, since the key aim it belonged to
    // is gone.
    Frame({Press(Key::W, false)});
    EXPECT_FALSE(In().DragReleased());
}

TEST_F(GameInputTest, StickAndPadAimAndArm) {
    // The control areas are laid out during a frame, so one has to run before StickRect is read.
    Frame();
    Rect stick = In().StickRect();
    float h = static_cast<float>(engine::Screen::Height());
    // A point the same distance right of and above the stick's centre. Up is a smaller y in GUI
    // space, hence the subtraction before the flip. Equal parts give the unit direction (0.7071,
    // 0.7071).
    Vec2 upRight{stick.Center().x + 0.3f * stick.width,
                 h - (stick.Center().y - 0.3f * stick.width)};
    Frame({Down(1, upRight)});
    EXPECT_NEAR(In().AimDirection().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(In().AimDirection().y, 0.7071f, 1e-3f);
    Frame({Up(1)});

    // A lean inside the dead zone leaves the last aim in place instead of clearing it.
    Frame({engine::GamepadStickEvent{engine::GamepadStick::Left, {0.1f, 0.1f}}});
    EXPECT_NEAR(In().AimDirection().x, 0.7071f, 1e-3f);  // inside the dead zone
    Frame({engine::GamepadStickEvent{engine::GamepadStick::Left, {0, -1}}});
    EXPECT_EQ(In().AimDirection(), Vec2(0, -1));
    // The right stick's lean sets the distance directly, so 0.6 gives 0.6, and it counts as
    // holding the distance for as long as it leans.
    Frame({engine::GamepadStickEvent{engine::GamepadStick::Right, {0.6f, 0}}});
    EXPECT_TRUE(In().IsDistanceHeld());
    EXPECT_NEAR(In().Distance01(), 0.6f, 1e-5f);
}

TEST_F(GameInputTest, PressesOfTheFrame) {
    Frame({Press(Key::Space)});
    EXPECT_TRUE(In().JumpPressed());
    EXPECT_TRUE(In().SubmitPressed());
    EXPECT_TRUE(In().ConfirmPressed());
    EXPECT_TRUE(In().ReelHeld());
    // Space has not been let go, so the jump press is over while the reel still counts as held.
    Frame({Press(Key::Escape), Press(Key::RightArrow)});
    EXPECT_TRUE(In().PausePressed());
    EXPECT_FALSE(In().JumpPressed());
    EXPECT_TRUE(In().ReelHeld());
    EXPECT_EQ(In().Move(), Vec2(1, 0));
    // Escape is still down here, so a pause press is seen to last one frame, and Start submits
    // without pausing.
    Frame({engine::GamepadButtonEvent{engine::GamepadButton::Start, true}});
    EXPECT_TRUE(In().SubmitPressed());
    EXPECT_FALSE(In().PausePressed());
}

// Runs the same scene without a camera. The drag state still follows the finger, but the vector
// stays zero because there is no view to measure the pixels in.
class GameInputWithoutCameraTest : public GameInputTest {
  protected:
    void SetUp() override {
        LoadScene([] { Build(false); });
    }
};

TEST_F(GameInputWithoutCameraTest, APointerDragHasNoLengthWithoutACamera) {
    Frame({Down(1, Middle)});
    Frame({MoveTo(1, Middle + Vec2{0, -300})});
    EXPECT_TRUE(In().IsDragging());
    ExpectDrag({0, 0});
}

}  // namespace
}  // namespace plimo::test
