#pragma once

// Private to the physics layer: overlap and cast queries over a Box2D world.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

// Box2D 2.4 only offers broad-phase box queries, so the exact tests run here on the
// candidates: a distance test for overlaps and a shape cast per fixture for sweeps. Both
// measure the true outlines (no polygon skin), so a shape that stops just short of a
// collider really misses it.
class ShapeQuery {
  public:
    explicit ShapeQuery(b2World& world) : world_(world) {}

    int Overlap(const b2Shape& shape, const b2Transform& at, uint32_t layerMask,
                std::span<Ref<Collider2D>> results);
    // Clears results, then adds every hit, nearest first.
    void Cast(const b2Shape& shape, const b2Transform& at, Vec2 direction, float distance,
              uint32_t layerMask, std::vector<RaycastHit2D>& results);

  private:
    class Collector : public b2QueryCallback {
      public:
        explicit Collector(std::vector<b2Fixture*>& out) : out_(out) {}
        bool ReportFixture(b2Fixture* fixture) override;

      private:
        std::vector<b2Fixture*>& out_;
    };

    void Gather(const b2AABB& box, uint32_t layerMask);
    bool CastOne(const b2Fixture& fixture, const b2DistanceProxy& query, const b2Transform& at,
                 Vec2 direction, float distance, RaycastHit2D& hit) const;

    b2World& world_;
    std::vector<b2Fixture*> candidates_;
};

}  // namespace engine
