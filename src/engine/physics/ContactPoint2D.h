#pragma once

#include "engine/Vec2.h"

namespace engine {

// One point of a collision between two colliders.
struct ContactPoint2D {
    Vec2 point;
    // Points from the other collider towards the one receiving the callback.
    Vec2 normal;
    // Negative while the shapes overlap.
    float separation = 0;
};

}  // namespace engine
