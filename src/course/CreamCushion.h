#pragma once

#include "course/IFlightField.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vec2.h"

namespace plimo {

// A whipped-cream cushion: a tip flying into it bounces off its round side, never slower than
// MinSpeed, and the cream wobbles.
class CreamCushion : public engine::Component, public IFlightField {
  public:
    static constexpr float Radius = 1.05f;
    static constexpr float MinSpeed = 16;
    static constexpr float ArtWidth = 2.52f;
    static constexpr int ArtOrder = 6;

    // The bounce itself, for a cushion centred at `center`: true when it reflected the tip.
    static bool Bounce(engine::Vec2 center, engine::Vec2& position, engine::Vec2& velocity);

    void Configure();
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    bool Affect(engine::Vec2 from, engine::Vec2& position, engine::Vec2& velocity,
                float step) override;

    float Pop() const { return _pop; }
    engine::Transform* Art() const;

  private:
    engine::Ref<engine::GameObject> _art;
    engine::Vec2 _artScale{1, 1};
    float _pop = 0;
};

}  // namespace plimo
