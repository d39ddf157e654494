#pragma once

#include "course/CupFeature.h"
#include "course/IFlightField.h"
#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace plimo {

// A cup with a lid hinged at its right rim that opens and shuts on a fixed cycle. While shut
// the mouth catches nothing and a tip falling onto the lid bounces off. The lid comes off for
// good once the creature sits in the cup.
class LidCup : public CupFeature, public IFlightField {
  public:
    static constexpr float OpenSeconds = 1.7f;
    static constexpr float ShutSeconds = 1.3f;
    static constexpr float CycleSeconds = OpenSeconds + ShutSeconds;
    static constexpr float OpenAngle = 72;
    static constexpr float TurnSpeed = 300;
    // Below this angle the lid covers the mouth.
    static constexpr float ShutBelow = 8;
    static constexpr float LidWidth = 3.4514997f;
    static constexpr float LidLine = 1.4859519f;
    static constexpr float LidHalfWidth = 1.8125f;
    static constexpr float MinBounceUp = 6;
    static constexpr int LidOrder = 12;

    void OnLateUpdate() override;
    // One frame; live: whether the run is live.
    void Advance(float dt, bool live);
    bool Affect(engine::Vec2 from, engine::Vec2& position, engine::Vec2& velocity,
                float step) override;

    bool Shut() const;
    float Angle() const { return _angle; }
    float CycleClock() const { return _clock; }
    engine::SpriteRenderer* Lid() const { return _lid.Get(); }

  protected:
    void OnAttach() override;
    void OnDetach() override;

  private:
    engine::Ref<engine::SpriteRenderer> _lid;
    float _clock = 0;
    float _angle = 0;
};

}  // namespace plimo
