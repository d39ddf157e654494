/*
 * Pulls speed towards rest before moving the value with it, and clamps the value while leaving the
 * speed unclamped.
 */
#include "presentation/WobbleSpring.h"

#include <algorithm>

namespace plimo {

void WobbleSpring::Step(float dt) {
    float t = std::min(dt, MaxFrame);
    while (t > 0) {
        const float h = std::min(t, SubStep);
        speed_ += h * (-Stiffness * value_ - Damping * speed_);
        value_ = std::clamp(value_ + h * speed_, -Limit, Limit);
        t -= SubStep;
    }
}

}  // namespace plimo
