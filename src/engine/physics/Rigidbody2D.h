#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {

struct BodyBinding;

// A simulated body. Its object's transform follows the body after every physics step; moving
// the transform (or calling SetPosition) moves the body. Colliders on the object and below it
// (down to the next body) make up its shape.
class Rigidbody2D : public Component {
  public:
    enum class BodyType { Dynamic, Kinematic, Static };
    // Interpolate: the drawn pose runs between the last two steps, so the body moves smoothly
    // at frame rates that do not match the 50 Hz step. The body itself keeps its real pose.
    enum class Interpolation { None, Interpolate };

    Rigidbody2D();
    ~Rigidbody2D() override;

    BodyType Type() const { return type_; }
    void SetType(BodyType type);
    // Off: out of the simulation altogether (no motion, contacts or queries).
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    // The body's real position (not the interpolated drawn one).
    Vec2 Position() const;
    // Moves body and object at once; the drawn pose jumps there too.
    void SetPosition(Vec2 position);
    // Degrees, counter-clockwise.
    float Rotation() const;

    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Continuous collision detection against other moving bodies (fast movers).
    bool ContinuousCollision() const { return continuous_; }
    void SetContinuousCollision(bool continuous);
    bool SleepingAllowed() const { return sleepingAllowed_; }
    void SetSleepingAllowed(bool allowed);
    bool IsAwake() const;
    void WakeUp();

    Interpolation InterpolationMode() const { return interpolation_; }
    void SetInterpolation(Interpolation mode);

    bool TakesFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    void Release();

    BodyType type_ = BodyType::Dynamic;
    bool simulated_ = true;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    bool continuous_ = false;
    bool sleepingAllowed_ = true;
    Interpolation interpolation_ = Interpolation::None;
    // Kept while there is no simulated body (no physics module, object inactive).
    Vec2 velocity_;
    std::unique_ptr<BodyBinding> binding_;
};

}  // namespace engine
