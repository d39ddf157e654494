#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

// The 2D physics world as game code sees it: gravity, transform sync and shape queries.
// Queries include trigger colliders and colliders that already overlap the query shape at its
// start (reported at distance 0); layer masks select colliders by their object's layer.
// Without a physics module (tests of pure logic) every query finds nothing.
class Physics2D {
  public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr Vec2 kDefaultGravity{0, -9.81f};

    static constexpr uint32_t LayerBit(int layer) {
        return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
    }

    static Vec2 Gravity();
    static void SetGravity(Vec2 gravity);

    // Makes the world take up every transform moved since the last step or sync (colliders
    // without a body, bodies moved through their transform). Runs before every step anyway;
    // call it before queries that must see this frame's moves.
    static void SyncTransforms();

    // Colliders overlapping the circle, at most results.size() of them; returns the count.
    static int OverlapCircle(Vec2 center, float radius, uint32_t layerMask,
                             std::span<Ref<Collider2D>> results);

    // Every collider a circle or box meets when swept from origin along direction (any
    // length; normalised here) over distance, nearest first. The results are cleared first;
    // a vector with spare capacity is refilled without allocating. Returns the count.
    static int CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                             std::vector<RaycastHit2D>& results, uint32_t layerMask = kAllLayers);
    // angle: the box's rotation in degrees, counter-clockwise.
    static int BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                          std::vector<RaycastHit2D>& results, uint32_t layerMask = kAllLayers);
    // The nearest hit of the same sweep, if any.
    static std::optional<RaycastHit2D> BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                               float distance, uint32_t layerMask = kAllLayers);
};

}  // namespace engine
