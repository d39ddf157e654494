#pragma once

// Private to the physics layer: the Box2D world and the bookkeeping between it and the
// engine's objects.

#include <box2d/box2d.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/ShapeQuery.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine, or null without a physics module.
    static PhysicsWorld* Current();

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    // --- colliders (called by Collider2D) ---
    void ColliderEnabled(Collider2D& collider);
    void ColliderDisabled(Collider2D& collider);
    void ColliderChanged(Collider2D& collider);
    void ColliderReleased(Collider2D& collider);

    // --- bodies (called by Rigidbody2D) ---
    void BodyEnabled(Rigidbody2D& body);
    void BodyReleased(Rigidbody2D& body);
    // Moves body and object together; the drawn pose jumps with them.
    void PlaceBody(Rigidbody2D& body, Vec2 position);
    void WriteRealPose(Rigidbody2D& body);
    void RestartInterpolation(Rigidbody2D& body);

    // Binds colliders waiting for a body (or for their own static one).
    void FlushPending();
    // Teleports bodies whose transforms the game moved.
    void SyncBodies();
    void SyncTransforms();

    // Sync, one world step, the real poses onto the transforms, then the contact changes.
    void Step(float seconds);
    void DeliverContacts();
    void WriteRealPoses();
    // alpha: share of a step since the last one; interpolating bodies are drawn there.
    void WriteDrawnPoses(float alpha);

    int OverlapCircle(Vec2 center, float radius, uint32_t layerMask,
                      std::span<Ref<Collider2D>> results);
    void CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, uint32_t layerMask,
                    std::vector<RaycastHit2D>& results);
    void BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                 uint32_t layerMask, std::vector<RaycastHit2D>& results);

  private:
    void Queue(Collider2D& collider);
    void Bind(Collider2D& collider);
    void Unbind(Collider2D& collider);
    void BuildFixture(Collider2D& collider, b2Body& body);
    void SyncCollider(Collider2D& collider);
    void SyncBody(Rigidbody2D& body);
    void WritePose(Rigidbody2D& body, Vec2 position, float angle);
    static Rigidbody2D* FindBody(const Collider2D& collider);
    // Swap-removes a registry entry and fixes the index of the one moved into its slot.
    template <class T>
    static void RemoveSlot(std::vector<T*>& list, int& index) {
        if (index < 0) return;
        size_t i = static_cast<size_t>(index);
        index = -1;
        list[i] = list.back();
        list.pop_back();
        if (i < list.size()) list[i]->binding_->index = static_cast<int>(i);
    }

    b2World world_;
    ContactTracker contacts_;
    ShapeQuery query_;
    std::vector<Collider2D*> colliders_;  // every collider with a binding
    std::vector<Rigidbody2D*> bodies_;    // every body with a Box2D body
    std::vector<Ref<Collider2D>> pending_, flushing_;
};

}  // namespace engine
