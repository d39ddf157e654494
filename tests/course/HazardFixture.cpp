/*
 * Gives hazard tests their shared pictures, built on first use, and a sweep of the creature's box.
 */
#include "HazardFixture.h"

#include "course/ObstaclePhysics.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace plimo::test {

void HazardTest::TearDown() {
    visuals_.reset();
    RopeTest::TearDown();
}

ObstacleVisuals& HazardTest::Visuals() {
    if (!visuals_) visuals_.emplace();
    return *visuals_;
}

engine::Vec2 HazardTest::Sweep(engine::Vec2 from, engine::Vec2 to, bool& blocked) {
    Float(from);
    // Float has just moved the creature; the sync brings its collider along before the sweep.
    engine::Physics2D::SyncTransforms();
    return ObstaclePhysics::SweepPlayer(player_->GetComponent<engine::BoxCollider2D>(), &Health(),
                                        from, to, blocked);
}

}  // namespace plimo::test
