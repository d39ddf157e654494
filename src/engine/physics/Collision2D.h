#pragma once

#include <array>

#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactPoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// A collision as seen by one of its two colliders (the receiver of the callback).
struct Collision2D {
    // The other collider and its body (empty for a collider without one).
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;
    // The receiver's own collider and body.
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> otherRigidbody;
    // Up to two contact points; none in an exit.
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;
    // Velocity of the other body relative to the receiver's (at the start of the contact for
    // an enter, before the step resolved it).
    Vec2 relativeVelocity;

    // The first contact's normal, or zero when there is none.
    Vec2 Normal() const { return contactCount > 0 ? contacts[0].normal : Vec2{}; }
};

}  // namespace engine
