/*
 * Builds convex outlines and clips points, polygons and triangles against them. FromRect and Hull
 * store corners counter-clockwise with y up, and every inside test relies on that order, since
 * inside means on the left of each edge. Intersect and ClipTriangle share ClipAgainst, feeding the
 * result of one edge into the next. A result with fewer than three corners is stored as the empty
 * polygon, which contains nothing.
 */
#include "engine/ui/ConvexPolygon.h"

#include <algorithm>

namespace engine {
namespace {

// Lets points on an edge, or a rounding error outside it, count as inside. It is compared with a
// cross product, so the distance it allows shrinks as the edge gets longer.
constexpr float kEpsilon = 1e-4f;

// Positive when p lies left of the line from a to b, zero on it, negative to the right.
float Side(Vec2 a, Vec2 b, Vec2 p) {
    return Vec2::Cross(b - a, p - a);
}

Vertex Interpolate(const Vertex& a, const Vertex& b, float t) {
    auto mix = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - x) * t + 0.5f);
    };
    Vertex v;
    v.position = Vec2::LerpUnclamped(a.position, b.position, t);
    v.uv = Vec2::LerpUnclamped(a.uv, b.uv, t);
    v.r = mix(a.r, b.r);
    v.g = mix(a.g, b.g);
    v.b = mix(a.b, b.b);
    v.a = mix(a.a, b.a);
    return v;
}

// Sutherland-Hodgman against one edge; T is Vec2 or Vertex.
template <class T, class Pos, class Lerp>
void ClipAgainst(const std::vector<T>& in, Vec2 a, Vec2 b, std::vector<T>& out, Pos pos,
                 Lerp lerp) {
    out.clear();
    size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const T& cur = in[i];
        const T& next = in[(i + 1) % n];
        float sc = Side(a, b, pos(cur));
        float sn = Side(a, b, pos(next));
        if (sc >= -kEpsilon) out.push_back(cur);
        // An edge that crosses the line adds the crossing point: sides 3 and -1 give t = 3 / 4.
        // The two sides differ whenever this runs, so the divisor is not zero.
        if ((sc >= -kEpsilon) != (sn >= -kEpsilon)) out.push_back(lerp(cur, next, sc / (sc - sn)));
    }
}

}  // namespace

ConvexPolygon ConvexPolygon::FromRect(const Rect& r) {
    ConvexPolygon p;
    if (r.width <= 0 || r.height <= 0) return p;
    p.points_ = {r.Min(), {r.xMax(), r.yMin()}, r.Max(), {r.xMin(), r.yMax()}};
    return p;
}

ConvexPolygon ConvexPolygon::Hull(std::vector<Vec2> pts) {
    ConvexPolygon hull;
    std::sort(pts.begin(), pts.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Sorting has put equal points side by side, so unique removes all duplicates. Fewer than
    // three distinct points enclose no area.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return hull;
    std::vector<Vec2> h(pts.size() * 2);
    size_t k = 0;
    // Lower chain, left to right: a point that does not make a strict left turn is dropped,
    // collinear ones included.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Side(h[k - 2], h[k - 1], pts[i]) <= 0)
            --k;
        h[k++] = pts[i];
    }
    // Upper chain, right to left. The limit t keeps it from popping points of the finished lower
    // chain.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Side(h[k - 2], h[k - 1], pts[i - 1]) <= 0)
            --k;
        h[k++] = pts[i - 1];
    }
    // The upper chain ends on the starting point again, so the last entry is cut. Points all on
    // one line leave two and give an empty hull.
    h.resize(k - 1);
    if (h.size() >= 3) hull.points_ = std::move(h);
    return hull;
}

Rect ConvexPolygon::BoundsOf(std::span<const Vec2> points) {
    if (points.empty()) return {};
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

bool ConvexPolygon::Contains(Vec2 p) const {
    if (Empty()) return false;
    for (size_t i = 0; i < points_.size(); ++i) {
        if (Side(points_[i], points_[(i + 1) % points_.size()], p) < -kEpsilon) return false;
    }
    return true;
}

ConvexPolygon ConvexPolygon::Intersect(const ConvexPolygon& other) const {
    ConvexPolygon result;
    if (Empty() || other.Empty()) return result;
    std::vector<Vec2> poly = points_, scratch;
    auto pos = [](Vec2 v) { return v; };
    auto lerp = [](Vec2 a, Vec2 b, float t) { return Vec2::LerpUnclamped(a, b, t); };
    const auto& clip = other.points_;
    for (size_t i = 0; i < clip.size() && !poly.empty(); ++i) {
        ClipAgainst(poly, clip[i], clip[(i + 1) % clip.size()], scratch, pos, lerp);
        poly.swap(scratch);
    }
    if (poly.size() >= 3) result.points_ = std::move(poly);
    return result;
}

void ConvexPolygon::ClipTriangle(const Vertex& a, const Vertex& b, const Vertex& c,
                                 std::vector<Vertex>& out) const {
    if (Empty()) return;
    // The outline is convex, so a triangle with all corners inside lies wholly inside and passes
    // unchanged.
    if (Contains(a.position) && Contains(b.position) && Contains(c.position)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    // Kept per thread so that repeated calls reuse the storage; assign and ClipAgainst replace the
    // old contents.
    thread_local std::vector<Vertex> poly, scratch;
    poly.assign({a, b, c});
    auto pos = [](const Vertex& v) { return v.position; };
    for (size_t i = 0; i < points_.size() && !poly.empty(); ++i) {
        ClipAgainst(poly, points_[i], points_[(i + 1) % points_.size()], scratch, pos, Interpolate);
        poly.swap(scratch);
    }
    // Splits the convex remainder into a fan from its first corner: five corners give three
    // triangles, nine vertices. Fewer than three corners add nothing.
    for (size_t i = 1; i + 1 < poly.size(); ++i)
        out.insert(out.end(), {poly[0], poly[i], poly[i + 1]});
}

}  // namespace engine
