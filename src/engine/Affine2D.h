#pragma once

#include <cmath>

#include "engine/Mathf.h"
#include "engine/Vec2.h"

namespace engine {

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty). Columns (a, b) and (c, d) are the
// images of the x and y axes; a rotated parent with a non-uniformly scaled child gives a skew.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Identity() { return {}; }
    // Translate * rotate (degrees, counter-clockwise) * scale.
    static Affine2D Trs(Vec2 t, float degrees, Vec2 s) {
        float r = degrees * Mathf::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // Inverse, or identity when the map is singular (a zero scale somewhere up the tree).
    Affine2D Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {};
        float inv = 1.f / det;
        float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    float RotationDegrees() const { return std::atan2(b, a) * Mathf::Rad2Deg; }
};

}  // namespace engine
