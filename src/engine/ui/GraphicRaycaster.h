#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Graphic;

// Finds the graphics of its canvas under a screen point: active and enabled, raycast target
// on, inside their rectangle, not clipped away by a rectangle mask, and accepted by every
// filter above them (masks, canvas groups that do not block raycasts). Alpha does not matter.
class GraphicRaycaster final : public Component {
  public:
    bool TakesFrameCallbacks() const override { return false; }

    // Appends the hits, topmost first.
    void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results) const;

    // Whether one graphic would be hit at the point (its own tests and every filter above it).
    static bool IsHit(const Graphic& graphic, Vec2 screenPoint);
};

}  // namespace engine
