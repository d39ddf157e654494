#include "engine/render/SoftwareGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

constexpr double kProductLimit = double(1 << 27);
constexpr int kSplitStack = 64;

const Vertex& At(const std::vector<Vertex>& vertices, int i) {
    return vertices[static_cast<size_t>(i)];
}

float PixelArea(const Vertex& a, const Vertex& b, const Vertex& c) {
    return std::fabs(Vec2::Cross(b.position - a.position, c.position - a.position)) * 0.5f;
}

Vertex Midpoint(const Vertex& a, const Vertex& b) {
    auto mid = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
    return {(a.position + b.position) * 0.5f,
            mid(a.r, b.r),
            mid(a.g, b.g),
            mid(a.b, b.b),
            mid(a.a, b.a),
            (a.uv + b.uv) * 0.5f};
}

bool SameColour(const Vertex& x, const Vertex& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// Texture coordinates in 0..1, as SDL wants them for a copy.
bool InUnitRange(Vec2 uv) {
    return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
}

// Triangles (a, b, c), (a, c, d) filling an upright rectangle from its top-left corner a to its
// bottom-right corner c in one colour, the texture unflipped: drawn right as a scaled copy.
bool IsCopyableQuad(const std::vector<Vertex>& vertices, const int* t) {
    if (t[3] != t[0] || t[4] != t[2]) return false;
    const Vertex& a = At(vertices, t[0]);
    const Vertex& b = At(vertices, t[1]);
    const Vertex& c = At(vertices, t[2]);
    const Vertex& d = At(vertices, t[5]);
    return a.position.y == b.position.y && b.position.x == c.position.x &&
           c.position.y == d.position.y && d.position.x == a.position.x &&
           a.position.x < c.position.x && a.position.y < c.position.y && SameColour(a, b) &&
           SameColour(a, c) && SameColour(a, d) && a.uv.x <= c.uv.x && a.uv.y <= c.uv.y &&
           InUnitRange(a.uv) && InUnitRange(c.uv);
}

// Triangles t[0..2], t[3..5] over one upright rectangle, split along a diagonal, in one colour,
// the texture mapped straight (not rotated or flipped) texel for pixel. Fills `corners` with the
// vertex indices of its top-left, top-right, bottom-right and bottom-left corners.
bool IsPixelExactQuad(const std::vector<Vertex>& vertices, const int* t, Vec2 textureSize,
                      int* corners) {
    constexpr float kTolerance = 0.01f;  // pixels
    if (textureSize.x <= 0 || textureSize.y <= 0) return false;
    int unique[4], count = 0;
    for (int i = 0; i < 6; ++i) {
        if (std::find(unique, unique + count, t[i]) != unique + count) continue;
        if (count == 4) return false;
        unique[count++] = t[i];
    }
    if (count != 4) return false;
    Vec2 lo = At(vertices, unique[0]).position, hi = lo;
    for (int k : unique) {
        lo = Vec2::Min(lo, At(vertices, k).position);
        hi = Vec2::Max(hi, At(vertices, k).position);
    }
    if (!(lo.x < hi.x && lo.y < hi.y)) return false;
    std::fill(corners, corners + 4, -1);
    for (int k : unique) {
        Vec2 q = At(vertices, k).position;
        bool left = q.x == lo.x, top = q.y == lo.y;
        if ((!left && q.x != hi.x) || (!top && q.y != hi.y)) return false;
        int& slot = corners[top ? (left ? 0 : 1) : (left ? 3 : 2)];
        if (slot >= 0) return false;
        slot = k;
    }
    // Both triangles must hold the same diagonal, or they overlap instead of tiling.
    auto holds = [&](const int* tri, int a, int b) {
        auto has = [&](int v) { return tri[0] == v || tri[1] == v || tri[2] == v; };
        return has(a) && has(b);
    };
    bool mainDiagonal = holds(t, corners[0], corners[2]) && holds(t + 3, corners[0], corners[2]);
    bool otherDiagonal = holds(t, corners[1], corners[3]) && holds(t + 3, corners[1], corners[3]);
    if (!mainDiagonal && !otherDiagonal) return false;
    const Vertex& tl = At(vertices, corners[0]);
    const Vertex& tr = At(vertices, corners[1]);
    const Vertex& br = At(vertices, corners[2]);
    const Vertex& bl = At(vertices, corners[3]);
    if (!SameColour(tl, tr) || !SameColour(tl, br) || !SameColour(tl, bl)) return false;
    if (tl.uv.y != tr.uv.y || bl.uv.y != br.uv.y || tl.uv.x != bl.uv.x || tr.uv.x != br.uv.x)
        return false;
    if (!InUnitRange(tl.uv) || !InUnitRange(br.uv)) return false;
    Vec2 texels = Vec2{(br.uv.x - tl.uv.x) * textureSize.x, (br.uv.y - tl.uv.y) * textureSize.y};
    Vec2 pixels = hi - lo;
    return std::fabs(texels.x - pixels.x) < kTolerance &&
           std::fabs(texels.y - pixels.y) < kTolerance;
}

int SharedCorners(const int* p, const int* t) {
    int n = 0;
    for (int i = 0; i < 3; ++i)
        n += (t[i] == p[0] || t[i] == p[1] || t[i] == p[2]) ? 1 : 0;
    return n;
}

// Every corner of both triangles on the two x and two y values of an upright rectangle.
bool FillRectangle(const std::vector<Vertex>& vertices, const int* p, const int* t) {
    float x0 = At(vertices, p[0]).position.x, x1 = x0;
    float y0 = At(vertices, p[0]).position.y, y1 = y0;
    for (const int* tri : {p, t}) {
        for (int i = 0; i < 3; ++i) {
            Vec2 q = At(vertices, tri[i]).position;
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
    }
    for (const int* tri : {p, t}) {
        for (int i = 0; i < 3; ++i) {
            Vec2 q = At(vertices, tri[i]).position;
            if ((q.x != x0 && q.x != x1) || (q.y != y0 && q.y != y1)) return false;
        }
    }
    return true;
}

}  // namespace

float SoftwareGeometry::AreaLimit(int textureExtent) {
    // Colours interpolate the same way with values up to 255.
    return static_cast<float>(kProductLimit / (std::max(textureExtent, 255) + 1));
}

void SoftwareGeometry::Prepare(std::vector<Vertex>& vertices, std::vector<int>& indices,
                               std::vector<int>& scratch, float maxArea, float width, float height,
                               Vec2 textureSize) {
    scratch.clear();
    int last[3] = {-1, -1, -1};
    auto emit = [&](int a, int b, int c) {
        int t[3] = {a, b, c};
        if (last[0] >= 0 && SharedCorners(last, t) >= 2 && FillRectangle(vertices, last, t)) {
            for (int& i : t) {
                vertices.push_back(At(vertices, i));
                i = static_cast<int>(vertices.size()) - 1;
            }
        }
        scratch.insert(scratch.end(), {t[0], t[1], t[2]});
        std::copy(t, t + 3, last);
    };
    struct Tri {
        int a, b, c;
    };
    Tri stack[kSplitStack];
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int corners[4];
        if (i + 5 < indices.size() &&
            IsPixelExactQuad(vertices, &indices[i], textureSize, corners)) {
            // Handed over as a copy on whole pixels, so it is blitted texel for pixel.
            int base = static_cast<int>(vertices.size());
            for (int k : corners) {
                Vertex v = At(vertices, k);
                v.position = {std::round(v.position.x), std::round(v.position.y)};
                vertices.push_back(v);
            }
            scratch.insert(scratch.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            last[0] = -1;
            i += 3;
            continue;
        }
        if (i + 5 < indices.size() && IsCopyableQuad(vertices, &indices[i])) {
            scratch.insert(scratch.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                           indices.begin() + static_cast<std::ptrdiff_t>(i + 6));
            last[0] = -1;  // the renderer starts afresh after a copy
            i += 3;
            continue;
        }
        int top = 0;
        stack[top++] = {indices[i], indices[i + 1], indices[i + 2]};
        while (top > 0) {
            Tri t = stack[--top];
            const Vertex& a = At(vertices, t.a);
            const Vertex& b = At(vertices, t.b);
            const Vertex& c = At(vertices, t.c);
            if (std::max({a.position.x, b.position.x, c.position.x}) < 0 ||
                std::max({a.position.y, b.position.y, c.position.y}) < 0 ||
                std::min({a.position.x, b.position.x, c.position.x}) > width ||
                std::min({a.position.y, b.position.y, c.position.y}) > height) {
                continue;
            }
            if (PixelArea(a, b, c) <= maxArea || top + 2 > kSplitStack) {
                emit(t.a, t.b, t.c);
                continue;
            }
            // Halve across the longest edge, made a-b first.
            float ab = (b.position - a.position).SqrMagnitude();
            float bc = (c.position - b.position).SqrMagnitude();
            float ca = (a.position - c.position).SqrMagnitude();
            if (bc >= ab && bc >= ca) {
                t = {t.b, t.c, t.a};
            } else if (ca >= ab && ca >= bc) {
                t = {t.c, t.a, t.b};
            }
            int m = static_cast<int>(vertices.size());
            vertices.push_back(Midpoint(At(vertices, t.a), At(vertices, t.b)));
            stack[top++] = {t.a, m, t.c};
            stack[top++] = {m, t.b, t.c};
        }
    }
    indices.swap(scratch);
}

}  // namespace engine
