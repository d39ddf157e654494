#pragma once

// Private to the physics layer: turns a collider's local shape into Box2D geometry.

#include <box2d/box2d.h>

#include "engine/Affine2D.h"
#include "engine/Rect.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class Transform;

class ColliderGeometry {
  public:
    // Shapes thinner than this (zero or negative sizes, a zero scale) are widened to it, so
    // Box2D always gets a valid shape.
    static constexpr float kMinExtent = 0.005f;

    // A Box2D shape built in body space.
    struct BodyShape {
        b2CircleShape circle;
        b2PolygonShape polygon;
        bool isCircle = false;
        const b2Shape& Get() const {
            return isCircle ? static_cast<const b2Shape&>(circle) : polygon;
        }
    };

    // Collider space to the body frame of `body` (the collider's own transform when null).
    // Built from the hierarchy below the body, so large world coordinates cost no precision.
    static Affine2D ShapeFrame(const Transform& collider, const Transform* body);
    static bool SameFrame(const Affine2D& a, const Affine2D& b);

    static BodyShape Build(const Collider2D::LocalShape& shape, const Affine2D& frame);
    // World box of the shape placed by the transform alone (no physics world).
    static Rect TransformBounds(const Collider2D::LocalShape& shape, const Affine2D& world);
    // Tight world box of a fixture at its body's pose.
    static Rect FixtureBounds(const b2Fixture& fixture);
};

}  // namespace engine
