#pragma once

#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/physics/Collider2D.h"

namespace engine {

// One collider met by a cast.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    // Where the swept shape first touches the collider, on the collider's surface.
    Vec2 point;
    // The collider's surface normal there, pointing back towards the swept shape. For a
    // shape that overlaps at the start it is the reverse of the cast direction.
    Vec2 normal;
    // Travel along the cast until the first touch; 0 for a start overlap.
    float distance = 0;
    // distance as a share of the cast's length.
    float fraction = 0;

    explicit operator bool() const { return collider.Alive(); }
};

}  // namespace engine
