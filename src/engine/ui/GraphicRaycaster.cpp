/*
 * Finds the graphics of one canvas under a screen point. Collect walks the active objects, parent
 * before children, numbering graphics as it goes, and IsHit decides which ones count; Raycast then
 * sorts the hits so that the highest number comes first.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {
namespace {

void Collect(GameObject& object, Vec2 point, Canvas& canvas, int& depth,
             std::vector<RaycastResult>& hits) {
    if (!object.ActiveInHierarchy()) return;
    if (Graphic* g = object.GetComponent<Graphic>()) {
        // Counted for a miss too, so the number is the place in the walk: a parent with 0 lies
        // below its first child with 1.
        int d = depth++;
        if (GraphicRaycaster::IsHit(*g, point))
            hits.push_back({&object, g, &canvas, canvas.SortOrder(), d, point});
    }
    for (Transform* child : object.transform().Children())
        Collect(child->gameObject(), point, canvas, depth, hits);
}

}  // namespace

bool GraphicRaycaster::IsHit(const Graphic& graphic, Vec2 point) {
    if (!graphic.IsActiveAndEnabled() || !graphic.RaycastTarget()) return false;
    if (!graphic.ContainsScreenPoint(point)) return false;
    if (!CanvasGroup::AllowsRaycasts(graphic.gameObject())) return false;
    // One refusing filter on the object or an ancestor rejects the hit. The walk ends at the
    // nearest canvas, after that object's own filters have been asked.
    for (const GameObject* o = &graphic.gameObject(); o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            auto* filter = dynamic_cast<const RaycastFilter*>(c.get());
            if (filter && c->IsActiveAndEnabled() && !filter->IsRaycastLocationValid(point))
                return false;
        }
        if (o->GetComponent<Canvas>()) break;
    }
    return true;
}

void GraphicRaycaster::Raycast(Vec2 point, std::vector<RaycastResult>& results) const {
    Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (!canvas || !IsActiveAndEnabled()) return;
    // Only hits from here on are sorted, so those of canvases handled earlier stay in front.
    auto first = static_cast<std::ptrdiff_t>(results.size());
    int depth = 0;
    Collect(gameObject(), point, *canvas, depth, results);
    // Depths are unique within a canvas, so the order is fully decided.
    std::sort(results.begin() + first, results.end(),
              [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

}  // namespace engine
