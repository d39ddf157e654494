#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace plimo {

class ObstacleContact;

// A roll-cake bar spinning about its middle; touching it hurts, but the rope passes through.
class RollcakeBar : public engine::Component {
  public:
    static constexpr int ArtOrder = 6;
    // The collider is a little shorter than the bar and as thick as the cake.
    static constexpr float BoxLengthShare = 0.96f;
    static constexpr float BoxThickness = 0.42f;
    static constexpr float MaxStartAngle = 180;

    void Configure(float halfLength, float degreesPerSecond, float damage);
    void OnUpdate() override;
    // One frame of a live run.
    void Advance(float dt);

    float HalfLength() const { return halfLength_; }
    float Speed() const { return speed_; }
    engine::Transform* Bar() const;
    ObstacleContact* Contact() const;

  private:
    float halfLength_ = 0;
    float speed_ = 0;
    engine::Ref<engine::GameObject> _bar;
    engine::Ref<ObstacleContact> _contact;
};

}  // namespace plimo
