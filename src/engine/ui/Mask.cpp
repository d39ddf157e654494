/*
 * Derives a clipping outline from the mesh of the graphic on the same object, and answers hit
 * tests with that object's rectangle instead.
 */
#include "engine/ui/Mask.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

constexpr uint8_t kMinMaskAlpha = 1;  // 0.001 of 255 rounds up to the first visible step

}  // namespace

Graphic* Mask::MaskGraphic() const {
    return gameObject().GetComponent<Graphic>();
}

bool Mask::MaskEnabled() const {
    Graphic* g = MaskGraphic();
    return IsActiveAndEnabled() && g && g->IsActiveAndEnabled();
}

// Without a graphic the polygon is empty. The mesh is in local units, so each vertex goes through
// the graphic's world transform before the hull is taken.
ConvexPolygon Mask::Shape() const {
    Graphic* g = MaskGraphic();
    if (!g) return {};
    const UiMesh& mesh = g->Mesh();
    const Affine2D& m = g->transform().LocalToWorld();
    float alpha = g->RendererColor().a;
    std::vector<Vec2> points;
    points.reserve(mesh.Vertices().size());
    for (const Vertex& v : mesh.Vertices()) {
        // Vertex alpha counts in steps of 255 and is scaled by the renderer's: 128 at 0.5 gives 64
        // and stays, 1 at 0.5 gives 0.5 and is dropped.
        if (static_cast<float>(v.a) * alpha < kMinMaskAlpha) continue;
        points.push_back(m.Apply(v.position));
    }
    return ConvexPolygon::Hull(std::move(points));
}

bool Mask::IsRaycastLocationValid(Vec2 screenPoint) const {
    // A mask that is off refuses nothing.
    if (!MaskEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(gameObject()),
                                                              screenPoint);
}

}  // namespace engine
