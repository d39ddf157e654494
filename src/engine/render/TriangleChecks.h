#pragma once

#include "engine/render/Vertex.h"

// Small tests on triangles as SDL's software renderer reads them.
namespace engine::triangle_checks {

inline bool SameColour(const Vertex& x, const Vertex& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// Texture coordinates in 0..1, as SDL wants them for a copy.
inline bool InUnitRange(Vec2 uv) {
    return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
}

// How many corners (vertex indices) triangle t shares with triangle p.
inline int SharedCorners(const int* p, const int* t) {
    int n = 0;
    for (int i = 0; i < 3; ++i)
        n += (t[i] == p[0] || t[i] == p[1] || t[i] == p[2]) ? 1 : 0;
    return n;
}

}  // namespace engine::triangle_checks
