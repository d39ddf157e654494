#pragma once

// Private to the physics layer: the Box2D side of one Rigidbody2D.

#include <box2d/box2d.h>

#include <vector>

#include "engine/Vec2.h"

namespace engine {

class Collider2D;

struct BodyBinding {
    b2Body* body = nullptr;
    std::vector<Collider2D*> colliders;  // attached; each detaches itself before it goes
    // The transform as this layer last left it; anything else means the game moved it.
    Vec2 writtenPosition;
    float writtenRotation = 0;
    // The real pose before the last step, the start of the interpolated drawn pose.
    Vec2 previousPosition;
    float previousAngle = 0;  // radians
    int index = -1;           // slot in the world's registry
};

}  // namespace engine
