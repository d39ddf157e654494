#pragma once

// Private to the physics layer: the Box2D side of one Collider2D.

#include <box2d/box2d.h>

#include "engine/Affine2D.h"
#include "engine/Vec2.h"

namespace engine {

class Rigidbody2D;

struct ColliderBinding {
    b2Fixture* fixture = nullptr;
    // The static body of a collider that has no Rigidbody2D to belong to.
    b2Body* ownBody = nullptr;
    // The body it belongs to; that body detaches its colliders before it goes.
    Rigidbody2D* body = nullptr;
    // Collider space to body space as the fixture was built.
    Affine2D shapeFrame;
    // Pose last given to ownBody.
    Vec2 ownPosition;
    float ownRotation = 0;
    bool enabled = false;
    bool pending = false;
    int index = -1;  // slot in the world's registry
};

}  // namespace engine
