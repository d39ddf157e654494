#pragma once

namespace plimo {

// Builds the run scene: input, the run's state machine and wiring, the shaft (walls at
// x = -6.5 and +6.5, floor at y = 0), the creature, the camera that follows it over the sky, and
// the endless course of cups above it.
class PlimoClimbScene {
  public:
    static void Build();
};

}  // namespace plimo
