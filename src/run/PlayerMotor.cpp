/*
 * Drives the creature's body on foot. OnUpdate reads the walk direction and turns a jump press
 * into a short countdown; OnPhysicsStep then checks the ground, runs the timers, and walks or
 * jumps unless the rope has the body. The countdown carries a press from the frame that saw it to
 * the physics step that can use it. A jump needs both the buffer and the coyote time to be
 * running, and spends both.
 */
#include "run/PlayerMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "run/GameLoop.h"
#include "run/RopeGun.h"
#include "services/GameInput.h"
#include "services/PlimoAudio.h"
#include "services/Sfx.h"

namespace plimo {
namespace {

using engine::Mathf;
using engine::Vec2;

constexpr float MinWalkSpeed = 4;
constexpr float MaxWalkSpeed = 14;
constexpr float MinAirControl = 2;
constexpr float MaxAirControl = 12;
constexpr float MinJumpSpeed = 4;
constexpr float JumpVolume = 0.8f;
constexpr float JumpPitchJitter = 0.06f;
constexpr float LandPitchJitter = 0.08f;
constexpr float LandCooldown = 0.15f;
constexpr int CastCapacity = 8;

// Without the run's input model: the arrows walk, Space or the south button jumps.
Vec2 FallbackMove() {
    const engine::KeyboardState& keys = engine::Input::Keyboard();
    if (!keys.Present()) return {};
    const float x = (keys.Held(engine::Key::LeftArrow) ? -1.f : 0.f) +
                    (keys.Held(engine::Key::RightArrow) ? 1.f : 0.f);
    return Vec2{x, 0}.ClampedTo(1);
}

bool FallbackJump() {
    const engine::KeyboardState& keys = engine::Input::Keyboard();
    const engine::GamepadState& pad = engine::Input::Gamepad();
    return (keys.Present() && keys.WentDown(engine::Key::Space)) ||
           (pad.Present() && pad.WentDown(engine::GamepadButton::South));
}

}  // namespace

void PlayerMotor::OnCreate() {
    _playerRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
    _playerCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    _ropeGun = gameObject().GetComponent<RopeGun>();
    _hits.reserve(CastCapacity);
    if (engine::Rigidbody2D* body = _playerRigidbody.Get()) {
        body->SetGravityScale(_gravityScale);
        body->SetFreezeRotation(true);
        body->SetContinuousCollision(true);
        body->SetInterpolation(engine::Rigidbody2D::Interpolation::Interpolate);
        body->SetSleepingAllowed(false);
    }
    if (engine::BoxCollider2D* box = _playerCollider.Get()) box->SetSize(ColliderSize);
}

RopeGun* PlayerMotor::Rope() {
    if (!_ropeGun) _ropeGun = gameObject().GetComponent<RopeGun>();
    return _ropeGun.Get();
}

void PlayerMotor::AddMoveSpeed(float amount) {
    _walkSpeed = Mathf::Clamp(_walkSpeed + amount, MinWalkSpeed, MaxWalkSpeed);
}

void PlayerMotor::AddAirControl(float amount) {
    _airControl = Mathf::Clamp(_airControl + amount, MinAirControl, MaxAirControl);
}

void PlayerMotor::AddJumpSpeed(float amount) {
    _jumpSpeed = std::max(_jumpSpeed + amount, MinJumpSpeed);
}

bool PlayerMotor::ControlAllowed() const {
    const GameLoop* loop = GameLoop::Current();
    return !loop || loop->AllowsControl();
}

// The default 0.82 box at scale 1 has a half width of 0.41, raised to 0.45, so the limit is 6.5 -
// 0.45 - 0.16 = 5.89. A half width of 0.6 gives 5.74.
float PlayerMotor::WallLimit() const {
    const engine::BoxCollider2D* box = _playerCollider.Get();
    const float half =
        box ? box->Size().x * std::fabs(box->transform().LossyScale().x) / 2 : MinHalfWidth;
    return std::min(WallInner - std::max(half, MinHalfWidth) - WallClearance, MaxBodyX);
}

void PlayerMotor::OnUpdate() {
    if (!ControlAllowed()) {
        // Clears the stored input, so that a press made before control was lost can't fire once it
        // returns.
        moveInput_ = {};
        _jumpBufferRemaining = 0;
        return;
    }
    const GameInput* input = GameInput::Current();
    moveInput_ = input ? input->Move() : FallbackMove();
    if (input ? input->JumpPressed() : FallbackJump()) _jumpBufferRemaining = _jumpBuffer;
}

void PlayerMotor::CheckGround() {
    isTouchingGround_ = false;
    isGrounded_ = false;
    const engine::BoxCollider2D* box = _playerCollider.Get();
    const engine::Rigidbody2D* body = _playerRigidbody.Get();
    if (!box || !body) return;
    const engine::Rect bounds = box->Bounds();
    const Vec2 origin{bounds.Center().x, bounds.y + CastLift};
    const Vec2 size{CastWidthShare * bounds.width / 2, CastHeight};
    engine::Physics2D::BoxCastAll(origin, size, 0, Vec2::Down(), _groundCheckDistance, _hits,
                                  _groundMask);
    // The box starts inside the creature: its own colliders are passed over, not stood on.
    const engine::Transform& self = transform();
    for (const engine::RaycastHit2D& hit : _hits) {
        const engine::Collider2D* collider = hit.collider.Get();
        if (!collider || collider->IsTrigger()) continue;
        const engine::Transform& t = collider->transform();
        if (&t == &self || t.IsChildOf(self)) continue;
        // The first solid collider outside the creature decides alone. A normal with y of at least
        // 0.5 means a slope of at most 60 degrees.
        isTouchingGround_ = hit.normal.y >= FloorNormalY;
        // A body rising faster than 0.08 isn't grounded even with the floor still in reach;
        // otherwise the steps right after a takeoff would refill the coyote time and allow a
        // second jump.
        isGrounded_ = isTouchingGround_ && body->Velocity().y <= GroundedMaxRise;
        break;
    }
    _hits.clear();
}

void PlayerMotor::OnPhysicsStep() {
    engine::Rigidbody2D* body = _playerRigidbody.Get();
    if (!body) return;
    const float dt = engine::Time::Delta();

    const bool wasGrounded = isGrounded_;
    CheckGround();
    const GameLoop* loop = GameLoop::Current();
    // Uses the speed stored by the previous step, as contact may already have stopped the fall.
    // Both speeds are negative, so a fall at -7 plays at -7 / -14 = 0.5 volume.
    if (isGrounded_ && !wasGrounded && _lastVelocityY < LandMinFall && loop && loop->IsPlaying()) {
        PlimoAudio::Play(Sfx::Land, Mathf::Clamp01(_lastVelocityY / LandFullFall), LandPitchJitter,
                         LandCooldown);
    }
    _lastVelocityY = body->Velocity().y;

    const bool allowed = ControlAllowed();
    if (allowed) {
        // Standing refills the coyote time and being off the ground runs it down. It stays as it
        // is while control is off.
        _coyoteRemaining = isGrounded_ ? _coyoteTime : std::max(0.f, _coyoteRemaining - dt);
        _jumpBufferRemaining = std::max(0.f, _jumpBufferRemaining - dt);
    } else {
        _jumpBufferRemaining = 0;
    }

    const RopeGun* rope = Rope();
    // Returns before Walk, which would pull the sideways speed towards the walking target and
    // fight the rope.
    if (rope && (rope->IsAttached() || rope->IsRecovering())) {
        _jumpBufferRemaining = 0;
        ClampToWalls(*body);
        return;
    }
    if (!allowed) return;
    Walk(*body, dt);
    ClampToWalls(*body);
}

void PlayerMotor::Walk(engine::Rigidbody2D& body, float dt) {
    Vec2 v = body.Velocity();
    const float target = moveInput_.x * _walkSpeed;
    // The default air control gives 6.5 * 8 = 52 against 80 on the ground, so a step of 0.02 s
    // changes the speed by up to 1.04 or 1.6.
    const float rate = isGrounded_ ? GroundAcceleration : _airControl * AirAccelerationPerControl;
    v.x = Mathf::MoveTowards(v.x, target, rate * dt);
    if (_jumpBufferRemaining > 0 && _coyoteRemaining > 0) {
        // Replaces the vertical speed instead of adding to it, so a jump made while already
        // falling is as strong as one from the floor.
        v.y = _jumpSpeed;
        PlimoAudio::Play(Sfx::Jump, JumpVolume, JumpPitchJitter, PlimoAudio::DefaultCooldown);
        isGrounded_ = false;
        _coyoteRemaining = 0;
        _jumpBufferRemaining = 0;
    }
    body.SetVelocity(v);
}

void PlayerMotor::ClampToWalls(engine::Rigidbody2D& body) {
    const float limit = WallLimit();
    Vec2 p = body.Position();
    if (std::fabs(p.x) <= limit) return;
    const float side = p.x < 0 ? -1.f : 1.f;
    p.x = side * limit;
    body.SetPosition(p);
    body.WakeUp();
    Vec2 v = body.Velocity();
    // Drops only speed into the wall: on the left side is -1, so -3 gives 3 and is zeroed, while 3
    // gives -3 and is kept.
    if (v.x * side > 0) {
        v.x = 0;
        body.SetVelocity(v);
    }
}

}  // namespace plimo
