/*
 * Forwards each static call to the PhysicsWorld that Current() returns at that moment, which may
 * be null. Without a world the setter and the sync do nothing, gravity reads as the default and
 * the queries report no hits. The single-hit box cast runs the full cast and takes its first
 * result.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vec2 Physics2D::Gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->Gravity() : kDefaultGravity;
}

void Physics2D::SetGravity(Vec2 gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

int Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask,
                             std::span<Ref<Collider2D>> results) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->OverlapCircle(center, radius, layerMask, results) : 0;
}

int Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                             std::vector<RaycastHit2D>& results, uint32_t layerMask) {
    // Cleared before the world is looked up, so without one the caller gets an empty list rather
    // than old hits.
    results.clear();
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->CircleCast(origin, radius, direction, distance, layerMask, results);
    return static_cast<int>(results.size());
}

int Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                          std::vector<RaycastHit2D>& results, uint32_t layerMask) {
    results.clear();
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->BoxCast(origin, size, angle, direction, distance, layerMask, results);
    return static_cast<int>(results.size());
}

std::optional<RaycastHit2D> Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                               float distance, uint32_t layerMask) {
    // Reused by later calls on the same thread to save allocations; BoxCastAll empties it first,
    // and since hits come nearest first, front() is the answer.
    static thread_local std::vector<RaycastHit2D> hits;
    if (BoxCastAll(origin, size, angle, direction, distance, hits, layerMask) == 0) return {};
    return hits.front();
}

}  // namespace engine
