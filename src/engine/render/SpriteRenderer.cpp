#include "engine/render/SpriteRenderer.h"

#include "engine/Transform.h"

namespace engine {

Rect SpriteRenderer::LocalRect() const {
    Rect r = sprite_->Bounds();
    // Flips mirror about the pivot.
    if (flipX_) r.x = -r.xMax();
    if (flipY_) r.y = -r.yMax();
    return r;
}

Rect SpriteRenderer::Bounds() const {
    const Affine2D& m = transform().LocalToWorld();
    if (!sprite_) return {m.tx, m.ty, 0, 0};
    return WorldBox(m, LocalRect());
}

const Texture* SpriteRenderer::DrawTexture() const {
    return sprite_ ? sprite_->GetTexture().get() : nullptr;
}

void SpriteRenderer::Emit(RenderGeometry& out) const {
    if (!sprite_) return;
    const Affine2D& m = transform().LocalToWorld();
    Rect local = sprite_->Bounds();
    Rect uv = sprite_->UvRect();
    float x0 = local.xMin(), x1 = local.xMax(), y0 = local.yMin(), y1 = local.yMax();
    if (flipX_) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY_) {
        y0 = -y0;
        y1 = -y1;
    }
    Vertex v = Vertex::Make({}, color_);
    v.position = m.Apply({x0, y0});
    v.uv = uv.Min();
    uint32_t first = out.AddVertex(v);
    v.position = m.Apply({x1, y0});
    v.uv = {uv.xMax(), uv.yMin()};
    out.AddVertex(v);
    v.position = m.Apply({x1, y1});
    v.uv = uv.Max();
    out.AddVertex(v);
    v.position = m.Apply({x0, y1});
    v.uv = {uv.xMin(), uv.yMax()};
    out.AddVertex(v);
    // Split along the top-left to bottom-right diagonal: SDL's software renderer then draws an
    // upright, unflipped sprite as one scaled copy instead of two triangles.
    out.AddQuad(first + 3, first + 2, first + 1, first);
}

}  // namespace engine
