#pragma once

#include "engine/Vec2.h"

namespace engine {

// A component that can refuse pointer hits on the graphics below it (masks refuse points
// outside their rectangle).
class RaycastFilter {
  public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vec2 screenPoint) const = 0;
};

}  // namespace engine
