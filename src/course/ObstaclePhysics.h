#pragma once

#include <vector>

#include "engine/Vec2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace plimo {

class PlayerHealth;

// The two casts the rope makes against hazards. They share one result list, so they must not
// be interleaved; each is done with it before it returns.
class ObstaclePhysics {
  public:
    static constexpr float BlockerGap = 0.03f;
    static constexpr float TouchSlack = 0.035f;

    // True when a circle of the radius swept from `from` to `to` meets a hazard that blocks the
    // rope; the nearest such hit goes to `nearest`.
    static bool CastBlocker(engine::Vec2 from, engine::Vec2 to, float radius,
                            engine::RaycastHit2D& nearest);
    // Moves the creature's collider box from `from` towards `to` and returns the point it
    // reaches: short of the first rope-blocking hazard (then `blocked`), or `to`. Every hazard
    // the box touches on the way hurts `health`.
    static engine::Vec2 SweepPlayer(const engine::Collider2D* body, PlayerHealth* health,
                                    engine::Vec2 from, engine::Vec2 to, bool& blocked);

  private:
    static std::vector<engine::RaycastHit2D>& Hits();
};

}  // namespace plimo
