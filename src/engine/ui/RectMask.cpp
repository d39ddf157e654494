/*
 * Reduces the object's rectangle to screen bounds for clipping and tests hits against the
 * rectangle itself.
 */
#include "engine/ui/RectMask.h"

#include "engine/GameObject.h"
#include "engine/ui/ConvexPolygon.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Rect RectMask::ScreenRect() const {
    auto corners = RectTransform::Of(gameObject()).WorldCorners();
    // Turned by 45 degrees, a square of side 100 gets bounds about 141 wide.
    return ConvexPolygon::BoundsOf(corners);
}

bool RectMask::IsRaycastLocationValid(Vec2 screenPoint) const {
    if (!IsActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(gameObject()),
                                                              screenPoint);
}

}  // namespace engine
