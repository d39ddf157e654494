#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace plimo {

class RopeGun;

// Moves the creature on the ground while the rope shot leaves it free: walking with
// acceleration, a jump with a short coyote time and a jump buffer, a ground check by a short box
// cast under its feet, a landing sound, and a clamp that keeps the body off the two walls. While
// the rope is attached or recovering from a knock it only drops the buffered jump and clamps.
class PlayerMotor : public engine::Component {
  public:
    static constexpr engine::Vec2 ColliderSize{0.82f, 0.86f};
    static constexpr float GroundAcceleration = 80;
    static constexpr float AirAccelerationPerControl = 8;
    static constexpr float GroundedMaxRise = 0.08f;
    static constexpr float FloorNormalY = 0.5f;
    static constexpr float CastWidthShare = 0.9f;
    static constexpr float CastHeight = 0.04f;
    static constexpr float CastLift = 0.02f;
    static constexpr float LandMinFall = -4;
    static constexpr float LandFullFall = -14;
    static constexpr float WallInner = 6.5f;
    static constexpr float WallClearance = 0.16f;
    static constexpr float MinHalfWidth = 0.45f;
    static constexpr float MaxBodyX = 6.05f;

    void OnCreate() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

    // The cards' tuning.
    void AddMoveSpeed(float amount);
    void AddAirControl(float amount);
    void AddJumpSpeed(float amount);

    float WalkSpeed() const { return _walkSpeed; }
    float AirControl() const { return _airControl; }
    float JumpSpeed() const { return _jumpSpeed; }
    float GravityScale() const { return _gravityScale; }
    void SetGroundMask(uint32_t mask) { _groundMask = mask; }

    bool IsGrounded() const { return isGrounded_; }
    bool IsTouchingGround() const { return isTouchingGround_; }
    engine::Vec2 MoveInput() const { return moveInput_; }
    float JumpBufferRemaining() const { return _jumpBufferRemaining; }
    float CoyoteRemaining() const { return _coyoteRemaining; }
    // How far the body's centre may stand from the middle of the shaft.
    float WallLimit() const;

  private:
    bool ControlAllowed() const;
    RopeGun* Rope();
    void CheckGround();
    void Walk(engine::Rigidbody2D& body, float dt);
    void ClampToWalls(engine::Rigidbody2D& body);

    float _walkSpeed = 8.5f;
    float _airControl = 6.5f;
    float _jumpSpeed = 13.5f;
    float _gravityScale = 3.4f;
    float _groundCheckDistance = 0.12f;
    float _coyoteTime = 0.12f;
    float _jumpBuffer = 0.14f;
    uint32_t _groundMask = engine::Physics2D::kAllLayers;
    engine::Ref<engine::Rigidbody2D> _playerRigidbody;
    engine::Ref<engine::BoxCollider2D> _playerCollider;
    engine::Ref<RopeGun> _ropeGun;
    float _coyoteRemaining = 0;
    float _jumpBufferRemaining = 0;
    float _lastVelocityY = 0;
    bool isGrounded_ = false;
    bool isTouchingGround_ = false;
    engine::Vec2 moveInput_;
    std::vector<engine::RaycastHit2D> _hits;
};

}  // namespace plimo
