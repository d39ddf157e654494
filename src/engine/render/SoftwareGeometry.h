#pragma once

#include <array>
#include <vector>

#include "engine/render/Vertex.h"

namespace engine {

// Works round three faults of SDL 2.26's software renderer (headless runs, windows without a GPU):
//  - it interpolates texture coordinates and colours in 32-bit integers (barycentric weights of
//    8 x the triangle's pixel area times the texel coordinate) and wraps round on large
//    triangles, so those are halved until the product stays well inside the range. It cuts
//    corners down to whole pixels before filling, so a cut made on one side of an edge only
//    would leave that piece's new corner off its neighbour's side: a dotted seam of missed and
//    twice-blended pixels along it. Every cut is made on both sides of the edge it halves, so
//    neighbouring pieces always share whole edges and its top-left fill rule tiles them.
//  - it takes two triangles in a row that share two corners for one rectangle (a scaled copy or
//    a fill) on a loose test of their corners, so pairs that do not fill it lose a triangle and
//    blend another twice, and it draws that copy unflipped even when the geometry is mirrored.
//    Only pairs it gets right (top-left to bottom-right diagonal, one colour, texture shown
//    unflipped) are left so; any other pair gets its own copy of a shared corner so it sees
//    two separate triangles.
//  - its triangle filler maps a triangle's texture span onto one texel fewer than it covers, so a
//    texture drawn texel for pixel loses its last column and row (small glyphs lose whole
//    strokes). Such rectangles, in whichever order their corners come, are handed over as that
//    copy, on whole pixels, which it blits exactly. A glyph drawn larger or smaller than its
//    texels (a scaled label, a card popping in) loses the same column and row, and so does a
//    scaled copy: a glyph goes over as a copy one texel larger at its far edges, reaching into
//    the clear padding around it in the atlas, so what is lost is padding.
// Positions are SDL pixels (y down).
class SoftwareGeometry {
  public:
    // The largest triangle (pixels) drawn right with a texture of this larger side (0: none).
    static float AreaLimit(int textureExtent);
    // Rewrites `indices` (three per triangle), adding the vertices it needs; pieces wholly
    // outside the width x height target are dropped. textureSize is the drawn texture's size in
    // texels (zero for none); `glyphs` says the texture is the text's glyph atlas.
    void Prepare(std::vector<Vertex>& vertices, std::vector<int>& indices, float maxArea,
                 float width, float height, Vec2 textureSize = {}, bool glyphs = false);

  private:
    // Rounds of halving before the pieces left are drawn as they are.
    static constexpr int kMaxRounds = 48;

    struct Piece {
        int a, b, c;
        bool asIs = false;  // half of a rectangle SDL copies: never cut
    };
    // An edge by its two end points, the same whichever way round it is named.
    using EdgeKey = std::array<float, 4>;
    static EdgeKey KeyOf(Vec2 p, Vec2 q);
    bool Marked(Vec2 p, Vec2 q) const;
    // Appends the pieces of `t` cut at its marked edges (or `t` itself) to next_.
    void Split(std::vector<Vertex>& vertices, const Piece& t);

    // Working space kept between calls, so preparing does not allocate once warmed up.
    std::vector<Piece> pieces_;
    std::vector<Piece> next_;
    std::vector<EdgeKey> marks_;
    std::vector<int> scratch_;
};

}  // namespace engine
