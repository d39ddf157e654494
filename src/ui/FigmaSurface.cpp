/*
 * Builds the panel's mesh from its rectangle, colours, radius and border. OnPopulateMesh shrinks
 * the rectangle by the border width and then picks one fill: a three-row grid for a
 * square-cornered, borderless panel with a middle stop, else rings for a radial gradient or a fan
 * for a vertical one. The border ring goes last, on vertices of its own. Gradient positions are
 * measured on the outer rectangle, so a border covers the gradient's ends instead of squeezing it.
 */
#include "ui/FigmaSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace plimo {
namespace {

using engine::Color;
using engine::Mathf;
using engine::Rect;
using engine::Vec2;

// An arc includes both of its ends, so 10 segments need 11 points.
constexpr int kPerCorner = FigmaSurface::Segments + 1;
constexpr float kDegreesPerSegment = 90.f / FigmaSurface::Segments;

// Colour at t of bottom -> (middle at `at` ->) top.
Color Stops(const Color& low, const Color& high, bool useMiddle, const Color& middle, float at,
            float t) {
    if (!useMiddle) return Color::Lerp(low, high, t);
    // With at = 0.25, t = 0.625 gives (0.625 - 0.25) / 0.75 = 0.5, halfway from middle to high.
    if (t < at) return Color::Lerp(low, middle, Mathf::Clamp01(t / at));
    return Color::Lerp(middle, high, Mathf::Clamp01((t - at) / (1 - at)));
}

}  // namespace

// Kept off both ends because Stops divides by this value and by 1 minus it.
void FigmaSurface::SetMiddleAt(float at) {
    SetMeshField(middleAt_, Mathf::Clamp(at, 0.01f, 0.99f));
}

Vec2 FigmaSurface::Corner(const Rect& rect, float r, int k) {
    r = Mathf::Clamp(r, 0.f, std::min(rect.width, rect.height) / 2);
    // Points 0..10 lie on the top right corner, 11..21 top left, 22..32 bottom left and 33..43
    // bottom right.
    bool right = k <= 10 || k >= 33;
    bool top = k <= 21;
    Vec2 centre{right ? rect.xMax() - r : rect.xMin() + r, top ? rect.yMax() - r : rect.yMin() + r};
    // The integer division picks the quarter turn: k = 12 gives 1 * 90 + 1 * 9 = 99 degrees.
    float angle = static_cast<float>((k / kPerCorner) * 90) +
                  static_cast<float>(k % kPerCorner) * kDegreesPerSegment;
    float rad = angle * Mathf::Deg2Rad;
    return centre + Vec2{std::cos(rad), std::sin(rad)} * r;
}

engine::Vertex FigmaSurface::Tinted(Vec2 p, const Color& c) const {
    return engine::Vertex::Make(p, c * GetColor());
}

Color FigmaSurface::VerticalFill(float py, const Rect& outer) const {
    float t = outer.height != 0 ? Mathf::Clamp01((py - outer.y) / outer.height) : 0.f;
    return Stops(bottomColor_, topColor_, useMiddle_, middleColor_, middleAt_, t);
}

Color FigmaSurface::RadialFill(Vec2 p, const Rect& outer) const {
    Vec2 c = outer.Center();
    // Dividing by the half sizes makes the gradient an ellipse that reaches 1 at the middle of
    // each edge. The corners, at about 1.41, are held at the last stop, which is the bottom
    // colour; the top colour plays no part.
    Vec2 q{(p.x - c.x) / (outer.width / 2), (p.y - c.y) / (outer.height / 2)};
    float d = std::sqrt(q.x * q.x + q.y * q.y);
    return Stops(centerColor_, bottomColor_, useMiddle_, middleColor_, middleAt_, std::min(d, 1.f));
}

void FigmaSurface::OnPopulateMesh(engine::UiMesh& mesh) {
    mesh.Clear();
    Rect outer = rectTransform().GetRect();
    if (outer.width <= 0 || outer.height <= 0) return;
    // A border wider than half the shorter side would turn the inner rectangle inside out; a 100 x
    // 40 panel allows 20 at most.
    float e = Mathf::Clamp(borderWidth_, 0.f, std::min(outer.width, outer.height) / 2);
    // Without a radius the fan has vertices only at the centre and the corners, so a stop at 0.25
    // would never be sampled. The grid puts a row of vertices right on the stop.
    if (useMiddle_ && e == 0 && radius_ <= 0) {
        AddFlatThreeStops(mesh, outer);
        return;
    }
    Rect inner(outer.x + e, outer.y + e, outer.width - 2 * e, outer.height - 2 * e);
    // Taking the border off the radius keeps the arcs concentric and the ring evenly wide: 36 with
    // a border of 4 leaves 32.
    float rIn = std::max(0.f, radius_ - e);
    if (radial_) {
        AddRadial(mesh, inner, rIn, outer);
    } else {
        AddFan(mesh, inner, rIn, outer);
    }
    if (e > 0) AddBorder(mesh, outer, inner, rIn);
}

void FigmaSurface::AddFlatThreeStops(engine::UiMesh& mesh, const Rect& r) const {
    const float rows[3] = {r.y, r.y + r.height * Mathf::Clamp01(middleAt_), r.yMax()};
    for (float y : rows) {
        Color c = VerticalFill(y, r);
        mesh.AddVertex(Tinted({r.xMin(), y}, c));
        mesh.AddVertex(Tinted({r.xMax(), y}, c));
    }
    // Row r has vertex 2r on the left and 2r + 1 on the right. Indices may count from 0 because a
    // fill is the first thing added to the cleared mesh; the winding is counter-clockwise, as in
    // the other shapes.
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(1, 3, 2);
    mesh.AddTriangle(2, 3, 4);
    mesh.AddTriangle(3, 5, 4);
}

void FigmaSurface::AddFan(engine::UiMesh& mesh, const Rect& inner, float rIn,
                          const Rect& outer) const {
    Vec2 c = inner.Center();
    mesh.AddVertex(Tinted(c, VerticalFill(c.y, outer)));
    for (int k = 0; k < Points; ++k) {
        Vec2 p = Corner(inner, rIn, k);
        mesh.AddVertex(Tinted(p, VerticalFill(p.y, outer)));
    }
    for (uint32_t k = 1; k < Points; ++k)
        mesh.AddTriangle(0, k, k + 1);
    // Closes the fan from the last outline point back to the first, as vertex 0 is the centre.
    mesh.AddTriangle(0, Points, 1);
}

void FigmaSurface::AddRadial(engine::UiMesh& mesh, const Rect& inner, float rIn,
                             const Rect& outer) const {
    Vec2 c = inner.Center();
    mesh.AddVertex(Tinted(c, centerColor_));
    // The ring's shape: each corner's arc and then the straight edge up to the next corner.
    Vec2 outline[RadialRingPoints];
    for (int q = 0; q < 4; ++q) {
        for (int m = 0; m <= Segments; ++m)
            outline[q * 19 + m] = Corner(inner, rIn, kPerCorner * q + m);
        Vec2 from = Corner(inner, rIn, kPerCorner * q + Segments);
        Vec2 to = Corner(inner, rIn, kPerCorner * ((q + 1) % 4));
        // Eight points inside the straight edge, at 1/9 to 8/9 of its length. The point at 9/9 is
        // left out because it is the first of the next corner's arc.
        for (int m = Segments + 1; m < 19; ++m) {
            float f = static_cast<float>(m - Segments) / 9.f;
            outline[q * 19 + m] = from + (to - from) * f;
        }
    }
    // Each ring is the outline shrunk towards the centre: ring 8 of 16 lies halfway, ring 16 is
    // the outline itself. The many rings let the curved gradient show between centre and edge.
    for (int i = 1; i <= RadialRings; ++i) {
        float f = static_cast<float>(i) / RadialRings;
        for (const Vec2& o : outline) {
            Vec2 p = c + (o - c) * f;
            mesh.AddVertex(Tinted(p, RadialFill(p, outer)));
        }
    }
    constexpr auto n = static_cast<uint32_t>(RadialRingPoints);
    for (uint32_t j = 0; j < n; ++j)
        mesh.AddTriangle(0, 1 + j, 1 + (j + 1) % n);
    for (uint32_t ring = 1; ring < RadialRings; ++ring) {
        // The centre is vertex 0, so the rings start at 1, 77, 153 and so on.
        uint32_t prev = 1 + (ring - 1) * n, cur = 1 + ring * n;
        for (uint32_t j = 0; j < n; ++j) {
            uint32_t k = (j + 1) % n;
            mesh.AddTriangle(prev + j, cur + j, cur + k);
            mesh.AddTriangle(prev + j, cur + k, prev + k);
        }
    }
}

void FigmaSurface::AddBorder(engine::UiMesh& mesh, const Rect& outer, const Rect& inner,
                             float rIn) const {
    // The fill's vertices are already in the mesh, so the ring's indices start after them, at 45
    // behind a fan.
    auto first = static_cast<uint32_t>(mesh.VertexCount());
    for (int k = 0; k < Points; ++k) {
        // The same k has the same angle on both outlines, so outer and inner points pair up. The
        // inner ones repeat the fill's edge positions in the border colour, which keeps the colour
        // change sharp.
        mesh.AddVertex(Tinted(Corner(outer, radius_, k), borderColor_));
        mesh.AddVertex(Tinted(Corner(inner, rIn, k), borderColor_));
    }
    for (uint32_t i = 0; i < Points; ++i) {
        uint32_t j = (i + 1) % Points;
        uint32_t oi = first + 2 * i, ii = oi + 1, oj = first + 2 * j, ij = oj + 1;
        mesh.AddTriangle(oi, oj, ii);
        mesh.AddTriangle(ii, oj, ij);
    }
}

}  // namespace plimo
