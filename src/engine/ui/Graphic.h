#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;

// Anything drawn on a canvas. A graphic fills a mesh in its rectangle's local units (y up,
// origin at the pivot) when it is rebuilt; the mesh is kept and only rebuilt when marked dirty
// (SetVerticesDirty), when its rectangle changes size, or when its canvas scale changes what it
// looks like. A transform change alone never rebuilds.
//
// A custom graphic derives from this and overrides OnPopulateMesh (and MainTexture when it is
// textured). After populating, every enabled MeshModifier on the object edits the mesh, in
// component order.
//
// Drawn colour of a vertex = its mesh colour (which bakes in Color()) x RendererColor() x the
// alpha of the enclosing canvas groups. Every graphic is clipped by the masks above it.
class Graphic : public Component {
  public:
    bool TakesFrameCallbacks() const override { return false; }

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color);
    // On by default: the graphic takes pointer hits (even fully transparent).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // A second multiplier applied when drawing, without a rebuild (the button tint uses it).
    const Color& RendererColor() const { return rendererColor_; }
    void SetRendererColor(const Color& color) { rendererColor_ = color; }

    RectTransform& rectTransform() const;
    Canvas* GetCanvas() const;
    // Screen pixels per local unit of the canvas (its scale factor), 1 without a canvas.
    float PixelsPerUnit() const;

    void SetVerticesDirty() { dirty_ = true; }
    bool NeedsRebuild() const;
    // Rebuilds now when needed.
    void Rebuild();
    // The mesh as it will be drawn, rebuilt first when needed.
    const UiMesh& Mesh();

    // The texture the mesh samples; null draws untextured (vertex colours only).
    virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }

    // Whether a screen point falls inside the graphic's rectangle.
    virtual bool ContainsScreenPoint(Vec2 screenPoint) const;

    // A derived graphic that overrides this calls Graphic::OnEnable() too.
    void OnEnable() override { dirty_ = true; }

  protected:
    // Setters of fields the mesh is built from: a change marks the mesh for rebuilding.
    template <class T>
    void SetMeshField(T& field, const T& value) {
        if (field == value) return;
        field = value;
        dirty_ = true;
    }

    // Default: a solid rectangle in Color().
    virtual void OnPopulateMesh(UiMesh& mesh);
    // Extra reasons to rebuild (a text rasterised for another canvas scale, say).
    virtual bool OutOfDate() const { return false; }
    virtual void OnRebuilt() {}

  private:
    Color color_ = Color::White();
    Color rendererColor_ = Color::White();
    bool raycastTarget_ = true;
    bool dirty_ = true;
    Rect builtRect_;
    UiMesh mesh_;
};

}  // namespace engine
