/*
 * Turns progress 0..1 into squash scales and runs them on the rectangle's own PlimoTween, so a
 * release takes over from the press still held there.
 */
#include "ui/PlimoMotion.h"

#include <cmath>

#include "engine/Mathf.h"
#include "ui/PlimoTween.h"

namespace plimo {

engine::Vec2 PlimoMotion::PressCurve(float t) {
    float k = 1 - (1 - t) * (1 - t);
    return {1 + 0.14f * k, 1 - 0.16f * k};
}

engine::Vec2 PlimoMotion::PuddingWobble(float t) {
    // Starts at (1.12, 0.85), close to the held press of (1.14, 0.84), and is damped to exactly
    // (1, 1) at t = 1.
    float w = std::cos(3.5f * engine::Mathf::PI * t) * (1 - t) * (1 - t);
    return {1 + 0.12f * w, 1 - 0.15f * w};
}

void PlimoMotion::Press(engine::RectTransform* rect) {
    if (rect) PlimoTween::On(*rect).Run(kPressSeconds, 0, PressCurve, true);
}

void PlimoMotion::Release(engine::RectTransform* rect) {
    if (rect) PlimoTween::On(*rect).Run(kReleaseSeconds, 0, PuddingWobble, false);
}

}  // namespace plimo
