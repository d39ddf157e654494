#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vec2.h"

namespace engine {
class RectTransform;
}

namespace plimo {

// Plays one scale curve at a time on an interface rectangle, keeping its centre in place
// whatever its pivot. Runs on unscaled time, so it also plays while the game is paused.
// Chained curves (press, then release) keep the position captured by the first, so they never
// drift; disabling the object puts the rectangle back at rest at once.
class PlimoTween final : public engine::Component {
  public:
    // Maps a time 0..1 to an (x, y) scale.
    using Curve = std::function<engine::Vec2(float)>;

    // The rectangle's tween, added when it has none.
    static PlimoTween& On(engine::RectTransform& rect);
    // The same; null for no rectangle.
    static PlimoTween* On(engine::RectTransform* rect) { return rect ? &On(*rect) : nullptr; }

    // Plays `scale` over `duration` seconds after `delay`; holds the last scale when `hold`,
    // else restores the rest state. Does nothing while the object is inactive or this disabled.
    void Run(float duration, float delay, Curve scale, bool hold);
    // Stops any curve and holds this scale (same activity test).
    void Hold(float sx, float sy);
    void Apply(float sx, float sy);
    void Restore();
    // Away from the rest state.
    bool Busy() const { return active_; }
    engine::Vec2 BasePos() const { return basePos_; }
    engine::RectTransform* Rect() const { return rect_.Get(); }

    bool TakesFrameCallbacks() const override { return false; }
    void OnDisable() override;

  private:
    bool CanPlay() const;
    void Begin();
    engine::Routine Play(float duration, float delay, Curve scale, bool hold);

    engine::Ref<engine::RectTransform> rect_;
    engine::Vec2 basePos_;
    bool active_ = false;
    engine::RoutineHandle running_;
};

}  // namespace plimo
