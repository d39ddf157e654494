/*
 * Describes a circle by its offset and unscaled radius, and reports a new radius only when it
 * differs from the old.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

Collider2D::LocalShape CircleCollider2D::Shape() const {
    LocalShape shape;
    shape.kind = LocalShape::Kind::Circle;
    shape.center = Offset();
    shape.radius = radius_;
    return shape;
}

}  // namespace engine
