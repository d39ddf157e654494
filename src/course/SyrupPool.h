#pragma once

#include "course/IFlightField.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace plimo {

// A pool of chocolate syrup: a tip inside it is slowed every step.
class SyrupPool : public engine::Component, public IFlightField {
  public:
    static constexpr float HalfWidth = 2.1f;
    static constexpr float HalfHeight = 0.75f;
    static constexpr float Drag = 5;
    // The reach is the pool grown by this much each way.
    static constexpr float Margin = 0.3f;
    static constexpr float ArtWidth = 4.725f;
    static constexpr float ArtDrop = -0.25f;
    static constexpr int ArtOrder = 6;

    // Whether a point lies in the pool's reach about its centre.
    static bool Inside(engine::Vec2 offset);

    void Configure();
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    bool Affect(engine::Vec2 from, engine::Vec2& position, engine::Vec2& velocity,
                float step) override;

    bool PlimoInside() const { return plimoInside_; }

  private:
    engine::Ref<engine::GameObject> _art;
    bool plimoInside_ = false;
};

}  // namespace plimo
