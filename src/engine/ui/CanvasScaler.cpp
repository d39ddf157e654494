/*
 * Works out the canvas scale factor from the screen size.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/Mathf.h"

namespace engine {

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float logW = std::log2(screen.x / reference_.x);
    float logH = std::log2(screen.y / reference_.y);
    float t = Mathf::Clamp(match_, 0.f, 1.f);
    // Reference 390 x 844, screen 780 x 844 and match 0.5 give logs 1 and 0, hence 2^0.5, about
    // 1.41.
    return std::exp2(logW + (logH - logW) * t);
}

}  // namespace engine
