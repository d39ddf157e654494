/*
 * Polls the devices once per update and turns them into values that stay readable until the next
 * one. Each update places the control areas, gathers the pointers and then resolves everything, in
 * that order, because resolving tests the pointers against the fresh rectangles. Pointer drags and
 * key or stick drags are tracked apart; the pointer drag is settled first, since the other yields
 * to it. Suppression covers both. Pointer positions have y up while the control areas use y down,
 * so they are flipped before those areas are tested.
 */
#include "services/GameInput.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "presentation/GameUiView.h"
#include "run/GameLoop.h"
#include "run/RopeGun.h"
#include "services/MainCamera.h"
#include "services/PortraitLayout.h"

namespace plimo {
namespace {

using engine::GamepadButton;
using engine::Input;
using engine::Key;
using engine::Rect;
using engine::Vec2;

engine::Ref<GameInput> gCurrent;

constexpr float StickAreaShare = 0.24f;
constexpr float MarginShare = 0.05f;
constexpr float PauseShare = 0.11f;
constexpr float PauseMinPixels = 56;
constexpr float StickReachShare = 0.42f;
constexpr float ScrollThreshold = 0.01f;

float Axis(const engine::KeyboardState& keys, Key negative, Key positive) {
    return (keys.Held(negative) ? -1.f : 0.f) + (keys.Held(positive) ? 1.f : 0.f);
}

float EitherAxis(const engine::KeyboardState& keys, Key negativeA, Key negativeB, Key positiveA,
                 Key positiveB) {
    float negative = keys.Held(negativeA) || keys.Held(negativeB) ? -1.f : 0.f;
    float positive = keys.Held(positiveA) || keys.Held(positiveB) ? 1.f : 0.f;
    return negative + positive;
}

Vec2 GuiOf(Vec2 screen) {
    return {screen.x, static_cast<float>(engine::Screen::Height()) - screen.y};
}

}  // namespace

GameInput* GameInput::Current() {
    return gCurrent.Get();
}

void GameInput::OnCreate() {
    gCurrent = this;
    _mainCamera = MainCamera::Find();
    aimDirection_ = {0, 1};
    _beganGui.reserve(4);
    _pointers.reserve(8);
    if (engine::Application::IsMobilePlatform()) engine::Application::SetPortraitOnly();
    engine::Application::SetTargetFrameRate(TargetFrameRate);
}

void GameInput::OnDestroy() {
    Destroy();
}

void GameInput::Destroy() {
    // Another instance may have become current meanwhile; it must not be cleared by the one going
    // away.
    if (gCurrent == this) gCurrent.Reset();
}

void GameInput::OnUpdate() {
    if (!_mainCamera) _mainCamera = MainCamera::Find();
    PortraitLayout::Apply(_mainCamera.Get());
    play_ = PortraitLayout::GuiPlayRect();
    LayOutControls(play_);
    CollectPointers();
    Resolve();
}

void GameInput::LayOutControls(const Rect& play) {
    const float a = StickAreaShare * play.width;
    const float m = MarginShare * play.width;
    // For a play area 400 wide the sticks are 96 square with a margin of 20; the pause share would
    // give 44, so the minimum of 56 applies.
    const float p = std::max(PauseShare * play.width, PauseMinPixels);
    stickRect_ = Rect(play.x + m, play.y + play.height - a - m, a, a);
    distanceRect_ = Rect(play.x + play.width - a - m, play.y + play.height - a - m, a, a);
    pauseRect_ = Rect(play.x + play.width - p - 0.6f * m, play.y + 0.7f * m, p, p);
}

void GameInput::CollectPointers() {
    _pointers.clear();
    const engine::MouseState& mouse = Input::Mouse();
    if (mouse.Present() && (mouse.LeftHeld() || mouse.LeftWentDown())) {
        // A held mouse button owns the frame; touches wait until it is let go.
        _pointers.push_back({mouse.Position(), mouse.LeftWentDown(), -1});
        return;
    }
    const engine::TouchscreenState& touchscreen = Input::Touchscreen();
    if (!touchscreen.Present()) return;
    for (const engine::Touch& touch : touchscreen.Touches()) {
        if (!touch.pressed && !touch.wentDown) continue;
        // A finger that has ended or been cancelled is left out, and its absence from the list is
        // what later counts as the release.
        if (touch.phase == engine::TouchPhase::None || touch.phase == engine::TouchPhase::Ended ||
            touch.phase == engine::TouchPhase::Canceled) {
            continue;
        }
        bool began = touch.phase == engine::TouchPhase::Began || touch.wentDown;
        _pointers.push_back({touch.position, began, touch.id});
    }
}

void GameInput::Resolve() {
    const engine::KeyboardState& keys = Input::Keyboard();
    const engine::GamepadState& pad = Input::Gamepad();
    const bool hasKeys = keys.Present();
    const bool hasPad = pad.Present();

    // 1. Presses of the frame and the working values.
    Vec2 keyMove = hasKeys ? Vec2{Axis(keys, Key::LeftArrow, Key::RightArrow), 0} : Vec2{};
    bool jump =
        (hasKeys && keys.WentDown(Key::Space)) || (hasPad && pad.WentDown(GamepadButton::South));
    bool pause =
        (hasKeys && keys.WentDown(Key::Escape)) || (hasPad && pad.WentDown(GamepadButton::Select));
    float distance = _armedDistance01;
    bool held = false;
    Vec2 stickKnob;
    Vec2 padKnob;
    bool tap = false;
    std::optional<Pointer> dragPointer;
    _beganGui.clear();

    // 2. Pointers.
    const bool hasView = GameUiView::Current() != nullptr;
    for (const Pointer& pointer : _pointers) {
        Vec2 g = GuiOf(pointer.screen);
        // Recorded before the tests below, so WasGuiPressed also sees presses on the pause area
        // and outside the play area.
        if (pointer.isBegan) _beganGui.push_back(g);
        tap = tap || pointer.isBegan;
        const bool inPlay = play_.Contains(g);

        // The pause area takes the pointer whole: it neither starts a drag nor counts as a tap,
        // and a finger resting there does not pause again. With a view present the area is ignored
        // here.
        if (inPlay && !hasView && pauseRect_.Contains(g)) {
            pause = pause || pointer.isBegan;
            tap = false;
            continue;
        }

        // While a drag runs, only its own pointer may continue it. If that finger lifts while a
        // second stays down, the drag is released this frame and the second finger can start a new
        // one on the next.
        if (!dragPointer) {
            if (!_isDragging || pointer.id == _dragId) dragPointer = pointer;
        }

        if (pointer.isBegan) {
            // A press outside the play area, or one the view or the run's state refuses, holds off
            // all drags, including one already under way with another finger.
            bool blocked = !inPlay;
            if (!blocked && hasView) {
                GameLoop* loop = GameLoop::Current();
                GameUiView* view = GameUiView::Current();
                blocked = !loop || !loop->AllowsControl() || view->BlocksPointer(pointer.screen);
            }
            if (blocked) SuppressDragUntilRelease();
        }

        if (inPlay && stickRect_.Contains(g)) {
            Vec2 d = StickDelta(stickRect_, g);
            // Inside the dead zone the knob still moves but the aim keeps its last direction; 0.04
            // is a squared length, so the zone reaches 0.2 of full deflection.
            if (d.SqrMagnitude() > StickDeadZoneSq) aimDirection_ = d.Normalized();
            stickKnob = d;
        } else if (inPlay && distanceRect_.Contains(g)) {
            Vec2 d = StickDelta(distanceRect_, g);
            padKnob = d;
            held = true;
            distance = d.Magnitude();
        }
    }

    // 3. Keyboard aim.
    if (hasKeys) {
        Vec2 v{Axis(keys, Key::A, Key::D), Axis(keys, Key::S, Key::W)};
        if (v.SqrMagnitude() >= StickDeadZoneSq) {
            v = v.ClampedTo(1);
            aimDirection_ = v.Normalized();
            stickKnob = v;
        }
    }

    // 4. Keyboard distance: E / wheel up raise it, Q / down arrow / wheel down lower it (from
    // nothing it wraps to 0.9), holding the up arrow or F holds it.
    if (hasKeys) {
        float scroll = Input::Mouse().Present() ? Input::Mouse().Scroll() : 0.f;
        if (keys.WentDown(Key::E) || scroll > ScrollThreshold) {
            float raised =
                _armedDistance01 > 0.01f ? _armedDistance01 + DistanceStep : DistanceStep;
            _armedDistance01 = engine::Mathf::Clamp01(raised);
        }
        if (keys.WentDown(Key::Q) || keys.WentDown(Key::DownArrow) || scroll < -ScrollThreshold) {
            // The 0.01 tolerance treats a tiny remainder as nothing: lowering 0.5 gives 0.4, while
            // lowering 0.005 gives 0.9.
            float lowered = _armedDistance01 > 0.01f ? _armedDistance01 - DistanceStep : 0.9f;
            _armedDistance01 = engine::Mathf::Clamp01(lowered);
        }
        if (keys.Held(Key::UpArrow) || keys.Held(Key::F)) {
            // With nothing usable armed, holding the key means full distance; otherwise it would
            // hold a value too small to trigger a release.
            if (_armedDistance01 < DistanceReleaseMin) _armedDistance01 = 1;
            held = true;
            distance = _armedDistance01;
            padKnob = {0, _armedDistance01};
        }
    }

    // 5. Gamepad sticks.
    if (hasPad) {
        Vec2 left = pad.LeftStick();
        if (left.SqrMagnitude() > StickDeadZoneSq) {
            Vec2 v = left.ClampedTo(1);
            aimDirection_ = v.Normalized();
            stickKnob = v;
        }
        Vec2 right = pad.RightStick().ClampedTo(1);
        if (right.SqrMagnitude() > StickDeadZoneSq) {
            held = true;
            distance = right.Magnitude();
            padKnob = right;
        }
    }

    // 6, 7. Drags.
    ApplyDrag(dragPointer);
    // Must follow ApplyDrag, whose results for this frame decide whether the keys may aim and
    // whether the suppression may end.
    ApplyKeyDrag();

    // 8. Outputs.
    dragReleased_ = _mouseDragReleased || _keyReleased;
    if (held) {
        _armedDistance01 = distance;
        distanceReleased_ = false;
    } else {
        // True for one frame only, since the held flag is updated just after this test. Letting go
        // at 0.5 reports a release; at 0.05, under the 0.08 minimum, it does not.
        distanceReleased_ = _wasDistanceHeld && _armedDistance01 >= DistanceReleaseMin;
    }
    _wasDistanceHeld = held;
    move_ = keyMove.ClampedTo(1);
    isDistanceHeld_ = held;
    distance01_ = _armedDistance01;
    stickVisual_ = stickKnob;
    distanceVisual_ = padKnob;
    reelHeld_ = (hasKeys && keys.Held(Key::Space)) || (hasPad && pad.Held(GamepadButton::South));
    jumpPressed_ = jump;
    submitPressed_ = (hasKeys && (keys.WentDown(Key::Enter) || keys.WentDown(Key::KeypadEnter) ||
                                  keys.WentDown(Key::Space))) ||
                     (hasPad && pad.WentDown(GamepadButton::Start));
    restartPressed_ = tap || submitPressed_;
    pausePressed_ = pause;
}

void GameInput::ApplyDrag(const std::optional<Pointer>& dragPointer) {
    if (_suppressDrag) {
        _isDragging = false;
        _isSuppressMouse = dragPointer.has_value();
        _mouseDragReleased = false;
        return;
    }
    _isSuppressMouse = false;
    if (!dragPointer) {
        // Start and current stay, so DragVector still gives the released drag this frame.
        _mouseDragReleased = _isDragging;
        _isDragging = false;
        return;
    }
    // A new press restarts the drag even under the same id; a mouse released and pressed again
    // between two updates would otherwise keep its old start point.
    if (dragPointer->isBegan || !_isDragging) {
        _dragStartScreen = dragPointer->screen;
        _isDragging = true;
        _dragId = dragPointer->id;
    }
    _dragCurrentScreen = dragPointer->screen;
    _mouseDragReleased = false;
}

void GameInput::ApplyKeyDrag() {
    const engine::KeyboardState& keys = Input::Keyboard();
    float turn = 0;
    float grow = 0;
    if (keys.Present()) {
        turn = EitherAxis(keys, Key::A, Key::LeftArrow, Key::D, Key::RightArrow);
        grow = EitherAxis(keys, Key::S, Key::DownArrow, Key::W, Key::UpArrow);
    }
    const bool keysHeld = turn != 0 || grow != 0;
    const engine::GamepadState& pad = Input::Gamepad();
    const Vec2 stick = pad.Present() ? pad.LeftStick() : Vec2{};
    const bool stickHeld = stick.SqrMagnitude() > DragDeadZoneSq;

    if (_suppressDrag) {
        _isKeyDragging = false;
        _keyReleased = false;
        _keyDragVector = {};
        // This frame still yields no drag even when the suppression ends here; a key or pointer
        // drag can begin on the next update at the earliest.
        if (!_isSuppressMouse && !keysHeld && !stickHeld) _suppressDrag = false;
        return;
    }
    if (_isDragging) {
        // The camera's position cancels out in the difference, leaving the pull in world units. Up
        // to 0.2 units counts as a mere touch and leaves the key aim running.
        Vec2 world = ScreenToWorld(_dragCurrentScreen) - ScreenToWorld(_dragStartScreen);
        if (world.SqrMagnitude() > DragDeadZoneSq) {
            // A real pointer drag wins; the keys' drag is dropped without a release.
            _isKeyDragging = false;
            _keyReleased = false;
            _keyDragVector = {};
            return;
        }
    }
    // The left/right keys walk; only an up or down key starts an aim, which they then turn.
    if ((_isKeyDragging && keysHeld) || grow != 0) {
        if (!_isKeyDragging) {
            _keyPower = KeyPowerStart * KeyPowerUnit;
            _keyAngle = 0;
        }
        _isKeyDragging = true;
        const float dt = engine::Time::Delta();
        // The angle grows towards -x, so a right turn is subtracted: half a second of it moves the
        // aim by -40 degrees unless the limit stops it first.
        _keyAngle = engine::Mathf::Clamp(_keyAngle - turn * KeyTurnRate * dt,
                                         -RopeGun::MaxLaunchAngle, RopeGun::MaxLaunchAngle);
        _keyPower = engine::Mathf::Clamp(_keyPower + grow * dt * KeyPowerRise * KeyPowerUnit,
                                         KeyPowerMin, KeyPowerMax * KeyPowerUnit);
        _keyReleased = false;
        const float a = _keyAngle * engine::Mathf::Deg2Rad;
        _keyDragVector = Vec2{-std::sin(a), std::cos(a)} * _keyPower;
        return;
    }
    if (stickHeld) {
        // The stick aims the way it leans; leaning it all the way is a full pull.
        _isKeyDragging = true;
        _keyReleased = false;
        _keyDragVector = stick.ClampedTo(1) * RopeGun::FullPull;
        // Power and angle follow the stick so that keys pressed next carry on from this aim
        // instead of starting afresh.
        _keyPower = _keyDragVector.Magnitude();
        _keyAngle = engine::Mathf::Clamp(Vec2::SignedAngle(Vec2::Up(), _keyDragVector),
                                         -RopeGun::MaxLaunchAngle, RopeGun::MaxLaunchAngle);
        return;
    }
    // Nothing is held any more: an aim that was running becomes a release for one frame, and the
    // next update clears it along with the vector.
    _keyReleased = _isKeyDragging;
    _isKeyDragging = false;
    // On the release frame the last vector stays, for the launch.
    if (!_keyReleased) _keyDragVector = {};
}

Vec2 GameInput::DragVector() const {
    if (IsPullAim()) return ScreenToWorld(_dragCurrentScreen) - ScreenToWorld(_dragStartScreen);
    return _keyDragVector;
}

bool GameInput::WasGuiPressed(const Rect& guiRect) const {
    return std::any_of(_beganGui.begin(), _beganGui.end(),
                       [&](Vec2 g) { return guiRect.Contains(g); });
}

void GameInput::SuppressDragUntilRelease() {
    _suppressDrag = true;
    _isDragging = false;
    _isKeyDragging = false;
    _keyReleased = false;
    _mouseDragReleased = false;
    _keyDragVector = {};
}

Vec2 GameInput::ScreenToWorld(Vec2 s) const {
    const engine::Camera* camera = _mainCamera.Get();
    if (!camera) return {};
    Rect px = camera->PixelRect();
    float w = std::max(px.width, 1.f);
    float h = std::max(px.height, 1.f);
    float fullHeight = 2 * camera->OrthographicSize();
    engine::Vec3 at = camera->transform().Position();
    // The view's height is twice the orthographic size and its width follows the aspect. At 400 by
    // 800 pixels, size 10 and no offset, pixel (400, 400) lands 5 units right of the camera and
    // level with it.
    return {((s.x - px.x) / w - 0.5f) * fullHeight * w / h + at.x,
            ((s.y - px.y) / h - 0.5f) * fullHeight + at.y};
}

Vec2 GameInput::StickDelta(const Rect& rect, Vec2 g) {
    Vec2 c = rect.Center();
    float r = StickReachShare * rect.width;
    // GUI y points down, so it is negated to make pushing up positive. With a width of 100 the
    // reach is 42 pixels, and 21 to the right gives (0.5, 0).
    Vec2 d{(g.x - c.x) / r, -(g.y - c.y) / r};
    return d.ClampedTo(1);
}

}  // namespace plimo
