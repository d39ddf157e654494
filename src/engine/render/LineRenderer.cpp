/*
 * Turns a list of points into a band of coloured quads with mitred corners, and into a world
 * rectangle for Bounds. The setters only store points; each Emit works the geometry out afresh,
 * converting the points to world space, placing a pair of vertices at each, joining the pairs and
 * adding any caps last. Emit is const but fills the member scratch_, so calls on one object must
 * not overlap.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// Corners sharper than this keep a miter at most this many half-widths long.
constexpr float kMiterLimit = 3;
// Round caps: about one arc segment per this many screen pixels of arc, within these bounds.
constexpr float kCapPixelsPerSegment = 3;
constexpr int kMinCapSegments = 4;
constexpr int kMaxCapSegments = 32;

// The unit direction turned a quarter turn from x towards y: (0,0) to (2,0) gives (0,1).
Vec2 Normal(Vec2 from, Vec2 to) {
    Vec2 d = (to - from).Normalized();
    return {-d.y, d.x};
}

}  // namespace

void LineRenderer::SetPositions(std::span<const Vec2> points) {
    positions_.assign(points.begin(), points.end());
}

// Shrinking drops points from the end; a negative count empties the line.
void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec2 point) {
    if (index >= 0 && index < PositionCount()) positions_[static_cast<size_t>(index)] = point;
}

Vec2 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

// The index is not checked here, so callers stay within 0..PositionCount()-1.
Vec2 LineRenderer::WorldPoint(int index) const {
    Vec2 p = positions_[static_cast<size_t>(index)];
    return useWorldSpace_ ? p : transform().TransformPoint(p);
}

Rect LineRenderer::Bounds() const {
    if (positions_.empty()) {
        Vec3 p = transform().Position();
        return {p.x, p.y, 0, 0};
    }
    Vec2 lo = WorldPoint(0), hi = lo;
    for (int i = 1; i < PositionCount(); ++i) {
        Vec2 p = WorldPoint(i);
        lo = Vec2::Min(lo, p);
        hi = Vec2::Max(hi, p);
    }
    // The points are already in world space, so the width is added unscaled by the transform.
    float h = width_ * 0.5f;
    return Rect::MinMax(lo - Vec2{h, h}, hi + Vec2{h, h});
}

void LineRenderer::Emit(RenderGeometry& out) const {
    // World points without repeats: a zero-length segment has no direction.
    scratch_.clear();
    for (int i = 0; i < PositionCount(); ++i) {
        Vec2 p = WorldPoint(i);
        // Compared with the last point kept, not the last one read, so a run of tiny steps still
        // yields a point once it has moved more than 1e-6 units.
        if (scratch_.empty() || (p - scratch_.back()).SqrMagnitude() > 1e-12f)
            scratch_.push_back(p);
    }
    bool loop = loop_ && scratch_.size() > 2;
    // A loop given as A, B, C, A becomes A, B, C, since the closing segment is added below.
    if (loop && (scratch_.front() - scratch_.back()).SqrMagnitude() <= 1e-12f) scratch_.pop_back();
    const size_t n = scratch_.size();
    const float half = width_ * 0.5f;
    if (n < 2 || half <= 0) return;

    float total = 0;
    for (size_t i = 1; i < n; ++i)
        total += Vec2::Distance(scratch_[i - 1], scratch_[i]);
    if (loop) total += Vec2::Distance(scratch_[n - 1], scratch_[0]);

    // A pair of vertices either side of every point (and the first point again to close a loop),
    // quads between consecutive pairs.
    const size_t pairs = loop ? n + 1 : n;
    // A closed loop visits point 0 twice, with the start colour at k = 0 and the end colour at k =
    // n, so the two cannot share vertices.
    float run = 0;
    for (size_t k = 0; k < pairs; ++k) {
        size_t i = k % n;
        Vec2 p = scratch_[i];
        if (k > 0) run += Vec2::Distance(scratch_[(k - 1) % n], p);
        bool hasPrev = loop || i > 0;
        bool hasNext = loop || i + 1 < n;
        Vec2 offset;
        if (hasPrev && hasNext) {
            Vec2 n0 = Normal(scratch_[(i + n - 1) % n], p);
            Vec2 n1 = Normal(p, scratch_[(i + 1) % n]);
            Vec2 miter = (n0 + n1).Normalized();
            // Half the width divided by this cosine keeps both edges parallel to their segments:
            // at a right angle it is about 0.707, so the offset is about 1.41 half-widths.
            float cos = Vec2::Dot(miter, n0);
            if (miter == Vec2{} || cos < 1.f / kMiterLimit) {
                // A hairpin: keep the offset bounded.
                if (miter == Vec2{}) miter = n0;
                offset = miter * (half * kMiterLimit);
            } else {
                offset = miter * (half / cos);
            }
        } else {
            offset = (hasNext ? Normal(p, scratch_[i + 1]) : Normal(scratch_[i - 1], p)) * half;
        }
        Color c = Color::Lerp(startColor_, endColor_, total > 0 ? run / total : 0);
        uint32_t a = out.AddVertex(Vertex::Make(p + offset, c));
        out.AddVertex(Vertex::Make(p - offset, c));
        // a - 2 and a - 1 are the previous pair, so each pair has to be added together and in the
        // same order.
        if (k > 0) out.AddQuad(a - 2, a, a + 1, a - 1);
    }
    if (loop || !roundCaps_) return;

    float radiusPixels = half * out.PixelsPerUnit();
    // With a radius of 5 pixels, pi * 5 / 3 is about 5.2, giving 6 segments.
    int segments =
        std::clamp(static_cast<int>(std::ceil(Mathf::PI * radiusPixels / kCapPixelsPerSegment)),
                   kMinCapSegments, kMaxCapSegments);
    auto cap = [&](Vec2 centre, Vec2 outward, const Color& color) {
        // Half disc from +normal round the outward direction to -normal.
        Vec2 normal{-outward.y, outward.x};
        uint32_t mid = out.AddVertex(Vertex::Make(centre, color));
        uint32_t prev = out.AddVertex(Vertex::Make(centre + normal * half, color));
        for (int s = 1; s <= segments; ++s) {
            float angle = Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            Vec2 dir = normal * std::cos(angle) + outward * std::sin(angle);
            uint32_t next = out.AddVertex(Vertex::Make(centre + dir * half, color));
            out.AddTriangle(mid, prev, next);
            prev = next;
        }
    };
    // Both directions point away from the line; at least two distinct points are certain here.
    cap(scratch_[0], (scratch_[0] - scratch_[1]).Normalized(), startColor_);
    cap(scratch_[n - 1], (scratch_[n - 1] - scratch_[n - 2]).Normalized(), endColor_);
}

}  // namespace engine
