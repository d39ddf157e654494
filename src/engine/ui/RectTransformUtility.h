#pragma once

#include <optional>

#include "engine/Vec2.h"

namespace engine {

class RectTransform;

// Screen <-> rectangle conversions for overlay canvases (no camera: world space is screen
// pixels).
class RectTransformUtility {
  public:
    // The screen point in the rectangle's local units (relative to its pivot); empty when the
    // rectangle is collapsed to zero scale.
    static std::optional<Vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                  Vec2 screenPoint);
    // Whether the screen point lies inside the rectangle (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint);
    // The world position of the rectangle's centre.
    static Vec2 WorldCenter(const RectTransform& rect);
};

}  // namespace engine
