#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vec2.h"
#include "engine/ui/RectTransform.h"

namespace plimo {

// Scales one interface rectangle by a curve over unscaled time while keeping its centre in
// place, whatever its pivot. Chained curves keep the rest position captured by the first, so a
// press followed by a release never drifts.
class PlimoTween final : public engine::Component {
  public:
    // Maps t in 0..1 to an (x, y) scale.
    using Curve = std::function<engine::Vec2(float)>;

    // The rectangle's tween, added when it has none.
    static PlimoTween& On(engine::RectTransform& rect);

    // Runs `scale` over `duration` seconds after `delay`; without `hold` the rectangle goes back
    // to rest at the end. Nothing on an inactive object or a disabled tween.
    void Run(float duration, float delay, Curve scale, bool hold);
    // Stops any curve and holds a scale.
    void Hold(float sx, float sy);
    void Apply(float sx, float sy);
    void Restore();
    bool Busy() const { return active_; }

    void OnDisable() override;

  private:
    engine::Routine Play(float duration, float delay, Curve scale, bool hold);
    bool Begin();

    engine::Ref<engine::RectTransform> rect_;
    engine::Vec2 basePos_;
    bool active_ = false;
    engine::RoutineHandle running_;
};

}  // namespace plimo
