/*
 * Turns a sprite, its colour and its flips into a world-space quad and bounding box. Both are
 * cached by transform version, and the bounds, the record and the emitted vertices are all taken
 * from that cache. Filling it reads the sprite, so callers check for a null sprite first.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Transform.h"

namespace engine {

const SpriteRenderer::Placed& SpriteRenderer::Place() const {
    const Transform& t = transform();
    const unsigned long long version = t.WorldVersion();
    if (placed_.worldVersion == version) return placed_;
    const Affine2D& m = t.LocalToWorld();
    placed_.worldVersion = version;
    Rect local = sprite_->Bounds();
    float x0 = local.xMin(), x1 = local.xMax(), y0 = local.yMin(), y1 = local.yMax();
    // Flips mirror about the pivot.
    Rect box = local;
    // A sprite spanning x -0.5..1.5 gets the box -1.5..0.5. The corners change sign while their
    // texture coordinates stay, which mirrors the picture; the box keeps its lowest edge as
    // origin.
    if (flipX_) {
        box.x = -local.xMax();
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY_) {
        box.y = -local.yMax();
        y0 = -y0;
        y1 = -y1;
    }
    placed_.bounds = WorldBox(m, box);
    const Rect& uv = sprite_->UvRect();
    // Corners and texture coordinates share one order: bottom left, bottom right, top right, top
    // left.
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Vec2 uvs[4] = {uv.Min(), {uv.xMax(), uv.yMin()}, uv.Max(), {uv.xMin(), uv.yMax()}};
    for (int i = 0; i < 4; ++i)
        placed_.quad[i] = Vertex::Make(m.Apply(corners[i]), color_, uvs[i]);
    return placed_;
}

Rect SpriteRenderer::Bounds() const {
    if (!sprite_) {
        const Affine2D& m = transform().LocalToWorld();
        return {m.tx, m.ty, 0, 0};
    }
    return Place().bounds;
}

const Texture* SpriteRenderer::DrawTexture() const {
    return sprite_ ? sprite_->GetTexture().get() : nullptr;
}

void SpriteRenderer::Describe(Record& record) const {
    record.texture = DrawTexture();
    record.quad = sprite_ != nullptr;
    if (!sprite_) {
        // Without a sprite this is an empty box at the object's position.
        record.bounds = Bounds();
        return;
    }
    const Placed& placed = Place();
    record.bounds = placed.bounds;
    std::copy(std::begin(placed.quad), std::end(placed.quad), std::begin(record.corners));
}

void SpriteRenderer::Emit(RenderGeometry& out) const {
    if (!sprite_) return;
    const uint32_t first = out.AddVertices(Place().quad);
    // Split along the top-left to bottom-right diagonal: SDL's software renderer then draws an
    // upright, unflipped sprite as one scaled copy instead of two triangles.
    out.AddQuad(first + 3, first + 2, first + 1, first);
}

}  // namespace engine
