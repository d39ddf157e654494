#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

// Clips everything below it to its own rectangle (axis-aligned on screen), drawn with the
// renderer's clip rectangle; graphics entirely outside are not drawn and take no hits.
class RectMask final : public Component, public RaycastFilter {
  public:
    bool TakesFrameCallbacks() const override { return false; }

    // The clip rectangle in screen pixels (the bounds of the rectangle's corners).
    Rect ScreenRect() const;

    bool IsRaycastLocationValid(Vec2 screenPoint) const override;
};

}  // namespace engine
