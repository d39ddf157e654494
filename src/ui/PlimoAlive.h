#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {
class RectTransform;
}

namespace plimo {

class PlimoTween;

// An endless idle motion of an interface rectangle on unscaled time: a bob, a sway about the
// top edge's middle, a breath or a hop. It keeps out of the way while a press or pop tween
// plays on the same rectangle, and keeps its offset apart so a re-layout can rebase it.
class PlimoAlive : public engine::Component {
  public:
    enum class Kind { Bob = 0, Sway = 1, Breathe = 2, Hop = 3 };

    static constexpr float DefaultPeriod = 2;
    static constexpr float MinPeriod = 0.1f;
    static constexpr float HopStart = 0.78f;   // share of the period spent at rest
    static constexpr float HopLanding = 0.8f;  // share of the hop where the landing squash begins

    // A new motion on the rectangle's object (also when it already has one); null for none.
    static PlimoAlive* On(engine::RectTransform* rect, Kind kind, float amount, float period,
                          float phase);

    Kind kind = Kind::Bob;
    float amount = 0;
    float period = DefaultPeriod;
    float phase = 0;  // share of a period
    engine::Ref<engine::RectTransform> rect;

    // Forgets the offset it has added (the rectangle was moved from outside).
    void Rebase() { applied_ = {}; }
    engine::Vec2 Applied() const { return applied_; }

    struct Pose {
        engine::Vec2 offset;
        engine::Vec2 scale{1, 1};
        float rotation = 0;
    };
    // The pose at unscaled time `time`.
    Pose PoseAt(double time) const;

    void OnLateUpdate() override;
    void OnDisable() override;

  private:
    engine::RectTransform* Target();

    engine::Vec2 applied_;
    engine::Ref<PlimoTween> tween_;
    bool lookedForTween_ = false;
};

}  // namespace plimo
