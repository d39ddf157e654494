#pragma once

#include <vector>

#include "engine/render/Vertex.h"

namespace engine {

// Works round two faults of SDL 2.26's software renderer (headless runs, windows without a GPU):
//  - it interpolates texture coordinates and colours in 32-bit integers (barycentric weights of
//    8 x the triangle's pixel area times the texel coordinate) and wraps round on large
//    triangles, so those are split until the product stays well inside the range;
//  - it takes two triangles that share an edge and fill an upright rectangle for one scaled copy,
//    and draws that copy unflipped even when the geometry is mirrored. Only pairs it gets right
//    (top-left to bottom-right diagonal, one colour, texture shown unflipped) are left so; other
//    rectangle-shaped pairs get their own corners so it sees two separate triangles.
//  - its triangle filler maps a triangle's texture span onto one texel fewer than it covers, so a
//    texture drawn texel for pixel loses its last column and row (small glyphs lose whole
//    strokes). Such rectangles, in whichever order their corners come, are handed over as that
//    copy, on whole pixels, which it blits exactly.
// Positions are SDL pixels (y down).
class SoftwareGeometry {
  public:
    // The largest triangle (pixels) drawn right with a texture of this larger side (0: none).
    static float AreaLimit(int textureExtent);
    // Rewrites `indices` (three per triangle), adding the vertices it needs; pieces wholly
    // outside the width x height target are dropped. `scratch` is working space; textureSize
    // is the drawn texture's size in texels (zero for none).
    static void Prepare(std::vector<Vertex>& vertices, std::vector<int>& indices,
                        std::vector<int>& scratch, float maxArea, float width, float height,
                        Vec2 textureSize = {});
};

}  // namespace engine
