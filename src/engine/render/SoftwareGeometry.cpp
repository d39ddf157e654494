#include "engine/render/SoftwareGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/render/TriangleChecks.h"

namespace engine {
namespace {

using namespace triangle_checks;

constexpr double kProductLimit = double(1 << 27);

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
// the texture mapped straight (not rotated or flipped). Fills `corners` with the vertex indices
// of its top-left, top-right, bottom-right and bottom-left corners.
bool IsStraightQuad(const std::vector<Vertex>& vertices, const int* t, Vec2 textureSize,
                    int* corners) {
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
    return InUnitRange(tl.uv) && InUnitRange(br.uv) && tl.uv.x < br.uv.x && tl.uv.y < br.uv.y;
}

// A straight quad (corners as IsStraightQuad gives them) drawn texel for pixel.
bool IsTexelForPixel(const std::vector<Vertex>& vertices, const int* corners, Vec2 textureSize) {
    constexpr float kTolerance = 0.01f;  // pixels
    const Vertex& tl = At(vertices, corners[0]);
    const Vertex& br = At(vertices, corners[2]);
    Vec2 texels = Vec2{(br.uv.x - tl.uv.x) * textureSize.x, (br.uv.y - tl.uv.y) * textureSize.y};
    Vec2 pixels = br.position - tl.position;
    return std::fabs(texels.x - pixels.x) < kTolerance &&
           std::fabs(texels.y - pixels.y) < kTolerance;
}

// Corners base..base+3 (top left, top right, bottom right, bottom left) of a straight quad,
// moved one texel further at the right and bottom, both on the texture and on screen (at the
// quad's own scale), and put on whole pixels.
void ReachIntoPadding(std::vector<Vertex>& vertices, int base, Vec2 textureSize) {
    const Vertex tl = At(vertices, base);
    const Vertex br = At(vertices, base + 2);
    const Vec2 texel{1 / textureSize.x, 1 / textureSize.y};
    const Vec2 pixelsPerTexel{
        (br.position.x - tl.position.x) / ((br.uv.x - tl.uv.x) * textureSize.x),
        (br.position.y - tl.position.y) / ((br.uv.y - tl.uv.y) * textureSize.y)};
    for (int k = base; k < base + 4; ++k) {
        Vertex& v = vertices[static_cast<size_t>(k)];
        if (v.uv.x == br.uv.x) {
            v.uv.x = std::min(1.f, v.uv.x + texel.x);
            v.position.x += pixelsPerTexel.x;
        }
        if (v.uv.y == br.uv.y) {
            v.uv.y = std::min(1.f, v.uv.y + texel.y);
            v.position.y += pixelsPerTexel.y;
        }
        v.position = {std::round(v.position.x), std::round(v.position.y)};
    }
}

bool Outside(const Vertex& a, const Vertex& b, const Vertex& c, float width, float height) {
    return std::max({a.position.x, b.position.x, c.position.x}) < 0 ||
           std::max({a.position.y, b.position.y, c.position.y}) < 0 ||
           std::min({a.position.x, b.position.x, c.position.x}) > width ||
           std::min({a.position.y, b.position.y, c.position.y}) > height;
}

}  // namespace

SoftwareGeometry::EdgeKey SoftwareGeometry::KeyOf(Vec2 p, Vec2 q) {
    // The same key from either side of an edge; +0.0f folds -0 into 0.
    EdgeKey a{p.x + 0.f, p.y + 0.f, q.x + 0.f, q.y + 0.f};
    if (std::pair(q.x, q.y) < std::pair(p.x, p.y)) a = {q.x + 0.f, q.y + 0.f, p.x + 0.f, p.y + 0.f};
    return a;
}

bool SoftwareGeometry::Marked(Vec2 p, Vec2 q) const {
    return std::binary_search(marks_.begin(), marks_.end(), KeyOf(p, q));
}

void SoftwareGeometry::Split(std::vector<Vertex>& vertices, const Piece& t) {
    const int v[3] = {t.a, t.b, t.c};
    bool cut[3];  // edge k runs from v[k] to v[(k + 1) % 3]
    int count = 0;
    for (int k = 0; k < 3; ++k) {
        cut[k] = Marked(At(vertices, v[k]).position, At(vertices, v[(k + 1) % 3]).position);
        count += cut[k] ? 1 : 0;
    }
    if (count == 0) {
        next_.push_back(t);
        return;
    }
    auto mid = [&](int from, int to) {
        // Each side of an edge computes the same midpoint (the sum is symmetric), so both
        // pieces still meet there once SDL has cut positions to whole pixels.
        vertices.push_back(Midpoint(At(vertices, from), At(vertices, to)));
        return static_cast<int>(vertices.size()) - 1;
    };
    // Turned so that the cut edges come first: a-b, then b-c, then c-a.
    int r = 0;
    if (count == 1) {
        r = cut[0] ? 0 : cut[1] ? 1 : 2;
    } else if (count == 2) {
        r = !cut[2] ? 0 : !cut[0] ? 1 : 2;
    }
    const int a = v[r], b = v[(r + 1) % 3], c = v[(r + 2) % 3];
    if (count == 1) {
        const int m = mid(a, b);
        next_.insert(next_.end(), {{a, m, c}, {m, b, c}});
    } else if (count == 2) {
        const int ab = mid(a, b), bc = mid(b, c);
        next_.push_back({ab, b, bc});
        // The quad a, ab, bc, c along its shorter diagonal.
        float viaA = (At(vertices, bc).position - At(vertices, a).position).SqrMagnitude();
        float viaC = (At(vertices, ab).position - At(vertices, c).position).SqrMagnitude();
        if (viaA <= viaC) {
            next_.insert(next_.end(), {{a, ab, bc}, {a, bc, c}});
        } else {
            next_.insert(next_.end(), {{a, ab, c}, {ab, bc, c}});
        }
    } else {
        const int ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
        next_.insert(next_.end(), {{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}});
    }
}

float SoftwareGeometry::AreaLimit(int textureExtent) {
    // Colours interpolate the same way with values up to 255.
    return static_cast<float>(kProductLimit / (std::max(textureExtent, 255) + 1));
}

void SoftwareGeometry::Prepare(std::vector<Vertex>& vertices, std::vector<int>& indices,
                               float maxArea, float width, float height, Vec2 textureSize,
                               bool glyphs) {
    pieces_.clear();
    bool tooLarge = false;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int corners[4];
        const bool straight =
            i + 5 < indices.size() && IsStraightQuad(vertices, &indices[i], textureSize, corners);
        if (straight && IsTexelForPixel(vertices, corners, textureSize)) {
            // Handed over as a copy on whole pixels, so it is blitted texel for pixel.
            int base = static_cast<int>(vertices.size());
            for (int k : corners) {
                Vertex v = At(vertices, k);
                v.position = {std::round(v.position.x), std::round(v.position.y)};
                vertices.push_back(v);
            }
            pieces_.insert(pieces_.end(),
                           {{base, base + 1, base + 2, true}, {base, base + 2, base + 3, true}});
            i += 3;
            continue;
        }
        if (straight && glyphs) {
            // Drawn larger or smaller than its texels, as a copy that reaches one texel further
            // at its far edges, into the clear padding every glyph has in the atlas: the column
            // and row SDL drops are that padding's, never the glyph's own.
            int base = static_cast<int>(vertices.size());
            for (int k : corners)
                vertices.push_back(At(vertices, k));
            ReachIntoPadding(vertices, base, textureSize);
            pieces_.insert(pieces_.end(),
                           {{base, base + 1, base + 2, true}, {base, base + 2, base + 3, true}});
            i += 3;
            continue;
        }
        if (i + 5 < indices.size() && IsCopyableQuad(vertices, &indices[i])) {
            pieces_.insert(pieces_.end(), {{indices[i], indices[i + 1], indices[i + 2], true},
                                           {indices[i + 3], indices[i + 4], indices[i + 5], true}});
            i += 3;
            continue;
        }
        pieces_.push_back({indices[i], indices[i + 1], indices[i + 2]});
        tooLarge = tooLarge || PixelArea(At(vertices, indices[i]), At(vertices, indices[i + 1]),
                                         At(vertices, indices[i + 2])) > maxArea;
    }

    // Rounds of halving: every piece too large marks its longest edge, and every piece with a
    // marked edge, large or not, is cut there. An edge is cut on both of its sides or on none,
    // so no corner of one piece lies on the side of another (SDL moves such a corner off the
    // side when it cuts it to whole pixels, which leaves a dotted seam along it).
    for (int round = 0; tooLarge && round < kMaxRounds; ++round) {
        marks_.clear();
        for (const Piece& t : pieces_) {
            if (t.asIs) continue;
            const Vertex& a = At(vertices, t.a);
            const Vertex& b = At(vertices, t.b);
            const Vertex& c = At(vertices, t.c);
            if (Outside(a, b, c, width, height) || !(PixelArea(a, b, c) > maxArea)) continue;
            float ab = (b.position - a.position).SqrMagnitude();
            float bc = (c.position - b.position).SqrMagnitude();
            float ca = (a.position - c.position).SqrMagnitude();
            if (ab >= bc && ab >= ca) {
                marks_.push_back(KeyOf(a.position, b.position));
            } else if (bc >= ca) {
                marks_.push_back(KeyOf(b.position, c.position));
            } else {
                marks_.push_back(KeyOf(c.position, a.position));
            }
        }
        if (marks_.empty()) break;
        std::sort(marks_.begin(), marks_.end());
        marks_.erase(std::unique(marks_.begin(), marks_.end()), marks_.end());
        next_.clear();
        for (const Piece& t : pieces_) {
            if (t.asIs) {
                next_.push_back(t);
            } else if (!Outside(At(vertices, t.a), At(vertices, t.b), At(vertices, t.c), width,
                                height)) {
                Split(vertices, t);
            }
        }
        pieces_.swap(next_);
    }

    // SDL takes two triangles in a row that share two corners for a rectangle when their
    // corners pass a loose test (it does not check which corners are shared), draws the
    // rectangle around the second and drops the first. Only the pairs kept as they are should
    // reach it so; any other pair gets a copy of a shared corner.
    scratch_.clear();
    int last[3] = {-1, -1, -1};
    for (const Piece& piece : pieces_) {
        int t[3] = {piece.a, piece.b, piece.c};
        if (piece.asIs) {
            scratch_.insert(scratch_.end(), {t[0], t[1], t[2]});
            last[0] = -1;  // the renderer starts afresh after a copy
            continue;
        }
        if (Outside(At(vertices, t[0]), At(vertices, t[1]), At(vertices, t[2]), width, height))
            continue;
        if (last[0] >= 0 && SharedCorners(last, t) >= 2) {
            int& shared = (t[0] == last[0] || t[0] == last[1] || t[0] == last[2]) ? t[0] : t[1];
            vertices.push_back(At(vertices, shared));
            shared = static_cast<int>(vertices.size()) - 1;
        }
        scratch_.insert(scratch_.end(), {t[0], t[1], t[2]});
        std::copy(t, t + 3, last);
    }
    indices.swap(scratch_);
}

}  // namespace engine
