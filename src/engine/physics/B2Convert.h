#pragma once

// Private to the physics layer: the engine's values in Box2D's terms and back.

#include <box2d/box2d.h>

#include "engine/Vec2.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class Collider2D;

struct B2Convert {
    static b2Vec2 Vec(Vec2 v) { return {v.x, v.y}; }
    static Vec2 ToVec2(b2Vec2 v) { return {v.x, v.y}; }

    static b2BodyType BodyType(Rigidbody2D::BodyType type) {
        switch (type) {
            case Rigidbody2D::BodyType::Kinematic:
                return b2_kinematicBody;
            case Rigidbody2D::BodyType::Static:
                return b2_staticBody;
            case Rigidbody2D::BodyType::Dynamic:
                break;
        }
        return b2_dynamicBody;
    }

    // The collider a fixture was built for (it rides in the fixture's user data).
    static Collider2D* ColliderOf(const b2Fixture& fixture) {
        return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
    }
};

}  // namespace engine
