#pragma once

#include <string_view>

#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace engine {
class RectTransform;
}

namespace plimo {

// Where the 390 by 844 design frame sits on a screen: centred in the safe area at the largest
// scale that fits, with the room left over on the other axis.
class PlimoViewport {
  public:
    static constexpr engine::Vec2 DesignSize{390, 844};

    // screenSize in pixels; safeArea in screen pixels with the origin at the bottom left.
    PlimoViewport(engine::Vec2 screenSize, engine::Rect safeArea);

    // Screen pixels per design unit.
    float scale() const { return scale_; }
    // Top-left corner of the frame, screen pixels, origin bottom left.
    engine::Vec2 origin() const { return origin_; }
    // Room of the safe area beyond the frame, design units (one of the two is 0).
    engine::Vec2 extra() const { return extra_; }
    // Design units relative to the frame's top-left corner, y down.
    engine::Rect safeBounds() const { return safeBounds_; }
    engine::Rect screenBounds() const { return screenBounds_; }

    // Puts a screen's root rectangle (pivot at its top-left corner) where the viewport placed
    // the design frame, at the viewport's scale.
    static void Fit(engine::RectTransform* root, const PlimoViewport& viewport);
    // An image size scaled up or down until it covers the screen.
    static engine::Vec2 Cover(engine::Vec2 screenSize, engine::Vec2 imageSize);
    // An image-shaped rectangle, design units, covering the whole screen and centred on it.
    engine::Rect CoverRect(engine::Vec2 imageSize) const;
    // Design-unit offset that makes a named design node follow its screen edge.
    engine::Vec2 Anchor(std::string_view name, engine::Rect source) const;

  private:
    float scale_ = 1;
    engine::Vec2 origin_;
    engine::Vec2 extra_;
    engine::Rect safeBounds_;
    engine::Rect screenBounds_;
};

}  // namespace plimo
