#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace engine {

class Rigidbody2D;
struct ColliderBinding;

// Base of the 2D collider shapes. A collider belongs to the nearest Rigidbody2D on its object
// or above it; without one it is a static collider that follows its transform (seen by the
// world after Physics2D::SyncTransforms or the next step). Its size follows the transform's
// world scale. Contacts are reported to every enabled component of its object through the
// Component contact hooks; disabling the collider takes it out of contacts and queries.
class Collider2D : public Component {
  public:
    // The collider's geometry in its object's local space (before the transform's scale).
    struct LocalShape {
        enum class Kind { Circle, Box };
        Kind kind = Kind::Box;
        Vec2 center;
        Vec2 size{1, 1};      // box
        float radius = 0.5f;  // circle
    };

    Collider2D();
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Centre of the shape in the object's local space.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    // World axis-aligned box around the shape where the physics world has it.
    Rect Bounds() const;
    // The body this collider moves with, or null for a static collider.
    Rigidbody2D* AttachedRigidbody() const;

    virtual LocalShape Shape() const = 0;

    bool TakesFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // Subclasses call this when a value their Shape() depends on has changed.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    void Release();

    Vec2 offset_;
    bool isTrigger_ = false;
    std::unique_ptr<ColliderBinding> binding_;
};

}  // namespace engine
