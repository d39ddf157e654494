#pragma once

#include "engine/Vec2.h"

namespace engine {
class RectTransform;
}

namespace plimo {

// The interface's springy scale effects on rectangles (through PlimoTween, on unscaled time).
class PlimoMotion {
  public:
    static constexpr float kPressSeconds = 0.08f;
    static constexpr float kReleaseSeconds = 0.55f;

    // Squashes to (1.14, 0.84) and holds there.
    static void Press(engine::RectTransform* rect);
    // Wobbles back to rest like a pudding.
    static void Release(engine::RectTransform* rect);

    static engine::Vec2 PressCurve(float t);
    static engine::Vec2 PuddingWobble(float t);
};

}  // namespace plimo
