#pragma once

#include <span>
#include <vector>

#include "engine/Rect.h"
#include "engine/Vec2.h"
#include "engine/render/Vertex.h"

namespace engine {

// A convex polygon in screen pixels, counter-clockwise. Shape masks clip the triangles below
// them against the intersection of these on the CPU (the renderer has no stencil buffer).
class ConvexPolygon {
  public:
    ConvexPolygon() = default;
    static ConvexPolygon FromRect(const Rect& r);
    // The convex hull of a point set (degenerate sets give an empty polygon).
    static ConvexPolygon Hull(std::vector<Vec2> points);

    const std::vector<Vec2>& Points() const { return points_; }
    bool Empty() const { return points_.size() < 3; }
    Rect Bounds() const { return BoundsOf(points_); }
    // The axis-aligned bounds of a point set.
    static Rect BoundsOf(std::span<const Vec2> points);
    bool Contains(Vec2 p) const;
    // The overlap of two convex polygons.
    ConvexPolygon Intersect(const ConvexPolygon& other) const;
    // Clips one triangle, interpolating colour and uv, and appends the result as a triangle list
    // (nothing when it lies outside).
    void ClipTriangle(const Vertex& a, const Vertex& b, const Vertex& c,
                      std::vector<Vertex>& out) const;

  private:
    std::vector<Vec2> points_;
};

}  // namespace engine
