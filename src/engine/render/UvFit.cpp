/*
 * Cuts triangles whose texture coordinates leave 0..1 into pieces that fit, and rewrites the index
 * list to draw those pieces. Apply copies a triangle into a Piece, lets Bands find the cut lines
 * on both axes, trims the piece to one cell at a time with Cut, and appends the result as new
 * vertices. The old vertices stay in the list with their coordinates unchanged, so Pin must run
 * after Apply: pinned first, every coordinate would look in range and nothing would be cut.
 */
#include "engine/render/UvFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// A convex piece of a triangle: at most 3 + 4 corners after four cuts.
constexpr int kMaxCorners = 8;

// Colours are held as floats so that successive cuts interpolate without rounding; ToVertex rounds
// once at the end.
struct Corner {
    Vec2 position;
    float r, g, b, a;
    Vec2 uv;
};

// The first `count` corners are valid and run in order around the outline, which both Cut and the
// triangle fan in Apply rely on.
struct Piece {
    std::array<Corner, kMaxCorners> corners;
    int count = 0;
};

bool InRange(Vec2 uv) {
    return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
}

Corner ToCorner(const Vertex& v) {
    return {v.position, float(v.r), float(v.g), float(v.b), float(v.a), v.uv};
}

Vertex ToVertex(const Corner& c, Vec2 uv) {
    // Rounds to nearest, 127.6 becoming 128; clamping after the half is added keeps 255 from
    // passing the byte range.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.f, 255.f)); };
    return {c.position, byte(c.r), byte(c.g),
            byte(c.b),  byte(c.a), {std::clamp(uv.x, 0.f, 1.f), std::clamp(uv.y, 0.f, 1.f)}};
}

// Beyond a clamped edge every point shows the edge's texels; their centres keep SDL's
// software sampler inside the texture.
float Pinned(float v, float lo, float hi, float halfTexel) {
    // The test is on the band's bounds, not on v, so all corners of an outer band get the same
    // coordinate. With a 64 texel width, the band 1..1.25 becomes 1 - 0.0078125 throughout.
    if (hi <= 0) return halfTexel;
    if (lo >= 1) return 1 - halfTexel;
    return v;
}

Corner Lerp(const Corner& p, const Corner& q, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {Vec2::LerpUnclamped(p.position, q.position, t),
            mix(p.r, q.r),
            mix(p.g, q.g),
            mix(p.b, q.b),
            mix(p.a, q.a),
            Vec2::LerpUnclamped(p.uv, q.uv, t)};
}

// The part of the piece where sign * (uv[axis] - bound) >= 0.
Piece Cut(const Piece& in, int axis, float bound, float sign) {
    // Walks the outline edge by edge, keeping corners on the wanted side and adding one where an
    // edge crosses the line. A corner exactly on the line counts as inside, so neighbouring pieces
    // both reach it.
    Piece out;
    auto side = [&](const Corner& c) { return sign * ((axis == 0 ? c.uv.x : c.uv.y) - bound); };
    for (int i = 0; i < in.count; ++i) {
        const Corner& p = in.corners[static_cast<size_t>(i)];
        const Corner& q = in.corners[static_cast<size_t>((i + 1) % in.count)];
        float sp = side(p), sq = side(q);
        if (sp >= 0 && out.count < kMaxCorners) out.corners[static_cast<size_t>(out.count++)] = p;
        if ((sp >= 0) != (sq >= 0) && out.count < kMaxCorners) {
            // The two sides differ in sign here, so the divisor is never zero. From u 0.5 to 1.5
            // with bound 1 and sign -1, the sides are 0.5 and -0.5, giving t = 0.5 and u = 1.
            out.corners[static_cast<size_t>(out.count++)] = Lerp(p, q, sp / (sp - sq));
        }
    }
    return out;
}

// The cut lines along one axis for a coordinate range: tile edges when repeating, the texture's
// own edges when clamped. Returns the number of bands (lines + 1 bounds in `bands`).
int Bands(float lo, float hi, WrapMode wrap, std::vector<float>& bands) {
    bands.clear();
    bands.push_back(lo);
    if (wrap == WrapMode::Repeat) {
        // Starts at the first whole number above lo: -0.5..1.25 gives the bounds -0.5, 0, 1, 1.25,
        // which is three bands.
        for (float line = std::floor(lo) + 1; line < hi; ++line)
            bands.push_back(line);
    } else {
        for (float line : {0.f, 1.f}) {
            if (line > lo && line < hi) bands.push_back(line);
        }
    }
    bands.push_back(hi);
    return static_cast<int>(bands.size()) - 1;
}

}  // namespace

void UvFit::Pin(std::vector<Vertex>& vertices) {
    for (Vertex& v : vertices)
        v.uv = {std::clamp(v.uv.x, 0.f, 1.f), std::clamp(v.uv.y, 0.f, 1.f)};
}

bool UvFit::Apply(std::vector<Vertex>& vertices, std::vector<int>& indices,
                  std::vector<int>& scratch, const Texture& texture) {
    const WrapMode wrap = texture.Wrap();
    const Vec2 halfTexel{0.5f / static_cast<float>(std::max(1, texture.Width())),
                         0.5f / static_cast<float>(std::max(1, texture.Height()))};
    // Only vertices that the indices use are looked at. When all fit, the lists are left
    // untouched.
    if (std::all_of(indices.begin(), indices.end(),
                    [&](int i) { return InRange(vertices[static_cast<size_t>(i)].uv); })) {
        return false;
    }
    scratch.clear();
    std::vector<float> xs, ys;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int t[3] = {indices[i], indices[i + 1], indices[i + 2]};
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (int k : t) {
            Vec2 uv = vertices[static_cast<size_t>(k)].uv;
            lo = Vec2::Min(lo, uv);
            hi = Vec2::Max(hi, uv);
        }
        if (InRange(lo) && InRange(hi)) {
            scratch.insert(scratch.end(), t, t + 3);
            continue;
        }
        // The corners are copied out, so growing `vertices` below cannot disturb them.
        Piece whole;
        for (int k : t)
            whole.corners[static_cast<size_t>(whole.count++)] =
                ToCorner(vertices[static_cast<size_t>(k)]);
        bool finite = std::isfinite(lo.x + lo.y + hi.x + hi.y);
        int columns = finite ? Bands(lo.x, hi.x, wrap, xs) : 0;
        int rows = finite ? Bands(lo.y, hi.y, wrap, ys) : 0;
        // The product is taken in double so that it cannot overflow an int. Clamped axes have at
        // most three bands each, so for finite coordinates only repeating textures can reach the
        // limit.
        if (!finite || double(columns) * rows > kMaxTiles) {
            // Too many tiles to cut: drawn with its coordinates pinned to the texture.
            int base = static_cast<int>(vertices.size());
            for (int c = 0; c < 3; ++c)
                vertices.push_back(ToVertex(whole.corners[static_cast<size_t>(c)],
                                            whole.corners[static_cast<size_t>(c)].uv));
            scratch.insert(scratch.end(), {base, base + 1, base + 2});
            continue;
        }
        for (int row = 0; row < rows; ++row) {
            const float y0 = ys[static_cast<size_t>(row)], y1 = ys[static_cast<size_t>(row + 1)];
            Piece band = Cut(Cut(whole, 1, y0, 1), 1, y1, -1);
            if (band.count < 3) continue;
            for (int column = 0; column < columns; ++column) {
                const float x0 = xs[static_cast<size_t>(column)];
                const float x1 = xs[static_cast<size_t>(column + 1)];
                Piece cell = Cut(Cut(band, 0, x0, 1), 0, x1, -1);
                // The cells cover the triangle's bounding box, so some of them miss the triangle
                // itself.
                if (cell.count < 3) continue;
                // Repeating: moved back into 0..1 by the tile's origin.
                Vec2 shift = wrap == WrapMode::Repeat
                                 ? Vec2{std::floor((x0 + x1) * 0.5f), std::floor((y0 + y1) * 0.5f)}
                                 : Vec2{};
                int base = static_cast<int>(vertices.size());
                for (int c = 0; c < cell.count; ++c) {
                    const Corner& corner = cell.corners[static_cast<size_t>(c)];
                    Vec2 uv = corner.uv - shift;
                    if (wrap == WrapMode::Clamp) {
                        uv = {Pinned(uv.x, x0, x1, halfTexel.x), Pinned(uv.y, y0, y1, halfTexel.y)};
                    }
                    vertices.push_back(ToVertex(corner, uv));
                }
                // A convex outline splits into a fan around its first corner: five corners make
                // three triangles.
                for (int c = 1; c + 1 < cell.count; ++c)
                    scratch.insert(scratch.end(), {base, base + c, base + c + 1});
            }
        }
    }
    // The old index list ends up in `scratch`, whose storage the next call can reuse.
    indices.swap(scratch);
    return true;
}

}  // namespace engine
