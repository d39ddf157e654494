#pragma once

#include "engine/Vec2.h"

namespace plimo {

// Something in the shaft that changes the flight of the rope's tip instead of hurting it.
class IFlightField {
  public:
    virtual ~IFlightField() = default;
    // from: the tip at the start of the step; position and velocity: its state after the step,
    // which the field may change; step: the step's length in seconds. True only when the field
    // reflected the tip.
    virtual bool Affect(engine::Vec2 from, engine::Vec2& position, engine::Vec2& velocity,
                        float step) = 0;
};

}  // namespace plimo
