/*
 * Walks a canvas's object tree and adds one draw command for each visible graphic. Walk gathers
 * alpha, rectangle and shape limits on the way down, and Emit applies them to a single mesh. The
 * vertex and index buffers are members so that their storage is reused from graphic to graphic;
 * Emit refills them before use, so they carry no data between calls.
 */
#include "engine/ui/CanvasDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

std::optional<RectInt> ToPixels(const std::optional<Rect>& r) {
    if (!r) return std::nullopt;
    int x0 = static_cast<int>(std::lround(r->xMin())),
        y0 = static_cast<int>(std::lround(r->yMin()));
    int x1 = static_cast<int>(std::lround(r->xMax())),
        y1 = static_cast<int>(std::lround(r->yMax()));
    return RectInt{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// With no rectangle yet, b is the whole limit. Rectangles that do not overlap give zero width or
// height, never a negative one, and Walk stops at such a result.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    Vec2 lo{std::max(a->xMin(), b.xMin()), std::max(a->yMin(), b.yMin())};
    Vec2 hi{std::min(a->xMax(), b.xMax()), std::min(a->yMax(), b.yMax())};
    return Rect::MinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
}

// The cast truncates, so 0.5 is added to round to nearest: 255 * 0.78 = 198.9 gives 199. The clamp
// keeps factors above 1 from wrapping round.
uint8_t Scale(uint8_t v, float f) {
    return static_cast<uint8_t>(std::clamp(static_cast<float>(v) * f + 0.5f, 0.f, 255.f));
}

}  // namespace

void CanvasDrawer::Draw(Canvas& canvas, DrawList& out) {
    Walk(canvas.gameObject(), {}, out);
    GlyphAtlas::Shared().Apply();
}

// The clip is passed by value, so what an object adds reaches its descendants but not its
// siblings.
void CanvasDrawer::Walk(GameObject& object, Clip clip, DrawList& out) {
    if (!object.ActiveInHierarchy()) return;
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->IsActiveAndEnabled()) continue;
        // Nested groups at 0.5 and 0.5 give 0.25; if the inner one ignores its parents, the
        // product so far is dropped and 0.5 remains.
        clip.alpha = group->IgnoreParentGroups() ? group->Alpha() : clip.alpha * group->Alpha();
    }
    if (clip.alpha <= 0) return;
    if (clip.rect && (clip.rect->width <= 0 || clip.rect->height <= 0)) return;
    if (clip.shape && clip.shape->Empty()) return;

    Graphic* graphic = object.GetComponent<Graphic>();
    Mask* mask = object.GetComponent<Mask>();
    bool masking = mask && mask->MaskEnabled();
    if (graphic && graphic->IsActiveAndEnabled() && (!masking || mask->ShowMaskGraphic()))
        Emit(*graphic, clip, out);
    // The object's own masks join the clip only after its graphic is emitted, so they cut its
    // children and not itself.
    if (masking) {
        ConvexPolygon shape = mask->Shape();
        clip.shape = clip.shape ? clip.shape->Intersect(shape) : shape;
    }
    if (auto* rectMask = object.GetComponent<RectMask>();
        rectMask && rectMask->IsActiveAndEnabled())
        clip.rect = Intersect(clip.rect, rectMask->ScreenRect());
    for (Transform* child : object.transform().Children())
        Walk(child->gameObject(), clip, out);
}

void CanvasDrawer::Emit(Graphic& graphic, const Clip& clip, DrawList& out) {
    const UiMesh& mesh = graphic.Mesh();
    if (mesh.Empty()) return;
    const Affine2D& m = graphic.transform().LocalToWorld();
    Color tint = graphic.RendererColor();
    tint.a *= clip.alpha;
    bool tinted = tint != Color::White();
    vertices_.clear();
    vertices_.reserve(mesh.Vertices().size());
    // The bounds start inside out, so the first vertex sets both corners.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // Each vertex is a copy, which leaves the graphic's mesh in local units and untinted.
    for (Vertex v : mesh.Vertices()) {
        v.position = m.Apply(v.position);
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        if (tinted) {
            v.r = Scale(v.r, tint.r);
            v.g = Scale(v.g, tint.g);
            v.b = Scale(v.b, tint.b);
            v.a = Scale(v.a, tint.a);
        }
        vertices_.push_back(v);
    }
    Rect bounds = Rect::MinMax(lo, hi);
    if (clip.rect && !clip.rect->Overlaps(bounds)) return;  // culled by a rectangle mask
    std::shared_ptr<Texture> texture = graphic.MainTexture();
    std::optional<RectInt> clipRect = ToPixels(clip.rect);
    const auto& indices = mesh.Indices();
    if (!clip.shape) {
        out.Add(texture.get(), vertices_, indices, clipRect);
        return;
    }
    if (!clip.shape->Bounds().Overlaps(bounds)) return;
    clipped_.clear();
    // Clipping can change the number of corners, so the mesh's indices no longer fit. ClipTriangle
    // appends whole triangles with unshared vertices, and the new indices simply count 0, 1, 2 and
    // so on.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        clip.shape->ClipTriangle(vertices_[indices[i]], vertices_[indices[i + 1]],
                                 vertices_[indices[i + 2]], clipped_);
    }
    if (clipped_.empty()) return;
    indices_.resize(clipped_.size());
    for (size_t i = 0; i < indices_.size(); ++i)
        indices_[i] = static_cast<uint32_t>(i);
    out.Add(texture.get(), clipped_, indices_, clipRect);
}

}  // namespace engine
