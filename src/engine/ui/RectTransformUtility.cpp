/*
 * Tests screen points by taking them into a rectangle's local space, where rotation and scale no
 * longer matter.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<Vec2> RectTransformUtility::ScreenPointToLocalPointInRectangle(
    const RectTransform& rect, Vec2 screenPoint) {
    const Affine2D& m = rect.transform().LocalToWorld();
    // A transform scaled to zero on an axis has no inverse, so there is no local point to return
    // and the containment test reports a miss.
    if (std::fabs(m.Determinant()) < 1e-12f) return std::nullopt;
    return m.Inverse().Apply(screenPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        Vec2 screenPoint) {
    auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    if (!local) return false;
    Rect r = rect.GetRect();
    // Edges count as inside, so a point on the border shared by two rectangles is in both.
    return local->x >= r.xMin() && local->x <= r.xMax() && local->y >= r.yMin() &&
           local->y <= r.yMax();
}

Vec2 RectTransformUtility::WorldCenter(const RectTransform& rect) {
    return rect.transform().TransformPoint(rect.GetRect().Center());
}

}  // namespace engine
