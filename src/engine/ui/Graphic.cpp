/*
 * Rebuilds a graphic's mesh lazily: setters only raise a flag, and the next Rebuild or Mesh call
 * does the work. A rebuild populates the mesh, passes it through the object's enabled modifiers
 * and ends with OnRebuilt.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Graphic::SetColor(const Color& color) {
    SetMeshField(color_, color);
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Of(gameObject());
}

float Graphic::PixelsPerUnit() const {
    Canvas* canvas = GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1.f;
}

bool Graphic::NeedsRebuild() const {
    // Comparing with the rectangle of the last build catches a resize that nobody reported through
    // SetVerticesDirty.
    return dirty_ || rectTransform().GetRect() != builtRect_ || OutOfDate();
}

void Graphic::Rebuild() {
    if (!NeedsRebuild()) return;
    // Cleared before populating, so a SetVerticesDirty made by the calls below survives and brings
    // another rebuild next time.
    dirty_ = false;
    builtRect_ = rectTransform().GetRect();
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    for (const auto& component : gameObject().Components()) {
        auto* modifier = dynamic_cast<MeshModifier*>(component.get());
        if (modifier && modifier->IsActiveAndEnabled()) {
            World::Guard(*modifier, "ModifyMesh", [&] { modifier->ModifyMesh(mesh_); });
        }
    }
    OnRebuilt();
}

const UiMesh& Graphic::Mesh() {
    Rebuild();
    return mesh_;
}

bool Graphic::ContainsScreenPoint(Vec2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

void Graphic::OnPopulateMesh(UiMesh& mesh) {
    Rect r = rectTransform().GetRect();
    mesh.AddRect(r.Min(), r.Max(), {0, 0}, {1, 1}, color_);
}

}  // namespace engine
