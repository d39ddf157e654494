/*
 * Passes changes in a collider's settings and life cycle to the current physics world, and answers
 * queries from the fixture in its binding. With no world the notifications are skipped, and with
 * no fixture the answers come from the transform and the object hierarchy.
 */
#include "engine/physics/Collider2D.h"

#include "engine/GameObject.h"
#include "engine/physics/ColliderBinding.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::Collider2D() = default;

// Defined here, where ColliderBinding is complete, because the unique_ptr has to delete it.
Collider2D::~Collider2D() {
    Release();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->ColliderChanged(*this);
}

Rect Collider2D::Bounds() const {
    // Flushed before the binding is read, since pending work can still change what it holds.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->FlushPending();
    if (binding_ && binding_->fixture) return ColliderGeometry::FixtureBounds(*binding_->fixture);
    return ColliderGeometry::TransformBounds(Shape(), transform().LocalToWorld());
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->FlushPending();
    if (binding_ && binding_->fixture) return binding_->body;
    // Not in a physics world: the body it would belong to.
    return gameObject().GetComponentInParent<Rigidbody2D>(true);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->ColliderEnabled(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->ColliderDisabled(*this);
}

void Collider2D::OnDestroy() {
    Release();
}

void Collider2D::Release() {
    // Both OnDestroy and the destructor come here; the later call finds no binding and stops.
    if (!binding_) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->ColliderReleased(*this);
    binding_.reset();
}

}  // namespace engine
