#pragma once

#include <memory>

#include "course/ObstacleVisuals.h"
#include "engine/Component.h"

namespace plimo {

// Until the obstacle sections place hazards, this puts one laser, one saw and one rock on the
// run's fixed opening cups, and the hand's gas below them, so that they can be seen and played
// against: the laser across the first jump, the saw across the second, the rock above it.
class HazardDemo : public engine::Component {
  public:
    static constexpr const char* SceneName = "PlimoHazardDemo";
    static constexpr float Difficulty = 0.3f;
    static constexpr float Damage = 1;
    // The saw's rail gets this much room above and below it, whatever the cups' spacing.
    static constexpr float SawRoom = 5;
    static constexpr float RockAbove = 2;
    static constexpr int GasOrder = 30;

    // The run scene with the demo in it.
    static void BuildScene();

    void OnUpdate() override;

  private:
    void Place();
    void BuildGas();

    std::unique_ptr<ObstacleVisuals> _visuals;
    bool _placed = false;
};

}  // namespace plimo
