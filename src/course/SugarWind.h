#pragma once

#include <cmath>
#include <vector>

#include "course/IFlightField.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/render/SpriteRenderer.h"

namespace plimo {

// A band of sugar wind across the whole shaft that pushes a tip inside it sideways.
class SugarWind : public engine::Component, public IFlightField {
  public:
    static constexpr float HalfHeight = 1.1f;
    static constexpr float Push = 28;
    // The band reaches this much beyond its half height.
    static constexpr float Margin = 0.3f;
    static constexpr int GustCount = 3;
    static constexpr float GustWidth = 4.6f;
    static constexpr int GustOrder = 6;

    static bool InBand(float dy) { return std::abs(dy) < HalfHeight + Margin; }

    // direction: below 0 blows to the left, else to the right.
    void Configure(float direction);
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    bool Affect(engine::Vec2 from, engine::Vec2& position, engine::Vec2& velocity,
                float step) override;

    float Direction() const { return _direction; }
    const std::vector<engine::Ref<engine::SpriteRenderer>>& Gusts() const { return _gusts; }

  private:
    float _direction = 1;
    std::vector<engine::Ref<engine::SpriteRenderer>> _gusts;
};

}  // namespace plimo
