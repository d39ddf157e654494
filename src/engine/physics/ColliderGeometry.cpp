/*
 * Turns a collider's local shape into a Box2D circle or polygon and measures the box around it.
 * ShapeFrame gives the matrix from collider to body space, and Build applies it to the shape while
 * widening anything too thin. Bounds come either from a live fixture or from a shape built on the
 * spot from the transform alone.
 */
#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Transform.h"
#include "engine/physics/B2Convert.h"

namespace engine {
namespace {

// Relative frames that differ by less than this are the same shape (rotation round-off).
constexpr float kFrameTolerance = 1e-5f;
// Box sides closer to parallel than this (sine of their angle) are treated as degenerate.
constexpr float kMinSine = 0.01f;

Affine2D LocalTrs(const Transform& t) {
    return Affine2D::Trs(t.LocalPosition().xy(), t.LocalRotation(), t.LocalScale());
}

Affine2D Rotation(float degrees) {
    return Affine2D::Trs({}, degrees, {1, 1});
}

// Stretches a short vector to the given length in its own direction; one too close to zero to have
// a direction takes the fallback's.
Vec2 AtLeast(Vec2 v, float length, Vec2 fallback) {
    float m = v.Magnitude();
    if (m >= length) return v;
    Vec2 dir = m > 1e-12f ? v / m : fallback;
    return dir * length;
}

// The box around a shape's outline: without the skin Box2D keeps around polygons.
Rect OutlineBounds(const b2Shape& shape, const b2Transform& at) {
    b2AABB box;
    shape.ComputeAABB(&box, at, 0);
    // A circle's m_radius is its real size, so only a polygon's is taken off again.
    float skin = shape.GetType() == b2Shape::e_polygon ? shape.m_radius : 0.f;
    return Rect::MinMax({box.lowerBound.x + skin, box.lowerBound.y + skin},
                        {box.upperBound.x - skin, box.upperBound.y - skin});
}

}  // namespace

Affine2D ColliderGeometry::ShapeFrame(const Transform& collider, const Transform* body) {
    const Transform& root = body ? *body : collider;
    Affine2D chain;
    // Each parent multiplies from the left, up to but not including the root. With no body the
    // collider is the root and the loop does nothing.
    for (const Transform* t = &collider; t && t != &root; t = t->Parent())
        chain = LocalTrs(*t) * chain;
    Affine2D rootLinear = root.LocalToWorld();
    rootLinear.tx = rootLinear.ty = 0;
    // The Box2D body carries position and rotation, so both are removed here and only scale and
    // skew stay in the shape. With a parentless body turned 90 degrees and scaled by 2, a child at
    // (1, 0) goes to (0, 2) and back to (2, 0).
    return Rotation(-root.Rotation()) * rootLinear * chain;
}

bool ColliderGeometry::SameFrame(const Affine2D& a, const Affine2D& b) {
    auto near = [](float x, float y) { return std::fabs(x - y) <= kFrameTolerance; };
    return near(a.a, b.a) && near(a.b, b.b) && near(a.c, b.c) && near(a.d, b.d) &&
           near(a.tx, b.tx) && near(a.ty, b.ty);
}

ColliderGeometry::BodyShape ColliderGeometry::Build(const Collider2D::LocalShape& shape,
                                                    const Affine2D& frame) {
    BodyShape out;
    Vec2 center = frame.Apply(shape.center);
    if (shape.kind == Collider2D::LocalShape::Kind::Circle) {
        float sx = Vec2{frame.a, frame.b}.Magnitude();
        float sy = Vec2{frame.c, frame.d}.Magnitude();
        out.isCircle = true;
        out.circle.m_p = B2Convert::Vec(center);
        // A circle can't become an ellipse, so the larger axis wins: radius 0.5 under a scale of
        // (2, 3) gives 1.5. A negative radius counts as zero and ends at kMinExtent.
        float radius = shape.radius > 0 ? shape.radius * std::max(sx, sy) : 0.f;
        out.circle.m_radius = std::max(radius, kMinExtent);
        return out;
    }
    Vec2 half{std::max(shape.size.x, 0.f) * 0.5f, std::max(shape.size.y, 0.f) * 0.5f};
    // u and v run from the centre to the middle of two adjacent sides, so the minimum applies to
    // half a side.
    Vec2 u = AtLeast(frame.ApplyVector({half.x, 0}), kMinExtent, {1, 0});
    Vec2 v = AtLeast(frame.ApplyVector({0, half.y}), kMinExtent, {0, 1});
    // A skew that flattens the box (or a zero scale on one axis) leaves the sides parallel.
    if (std::fabs(Vec2::Cross(u, v)) < kMinSine * u.Magnitude() * v.Magnitude()) {
        // v is rebuilt at a right angle to u. A box of size (2, 0) turned 90 degrees has u = (0,
        // 1) and a fallback v of (0, 0.005), which are parallel; v becomes (-0.005, 0).
        Vec2 n = u.Normalized();
        v = Vec2{-n.y, n.x} * std::max(v.Magnitude(), kMinExtent);
    }
    std::array<b2Vec2, 4> corners{B2Convert::Vec(center + u + v), B2Convert::Vec(center - u + v),
                                  B2Convert::Vec(center - u - v), B2Convert::Vec(center + u - v)};
    // A mirroring scale reverses the order of the corners, which is harmless because Set computes
    // the convex hull itself.
    out.polygon.Set(corners.data(), static_cast<int32>(corners.size()));
    return out;
}

Rect ColliderGeometry::TransformBounds(const Collider2D::LocalShape& shape, const Affine2D& world) {
    // The shape is built around the origin with rotation and scale baked in, then moved by a pure
    // translation.
    Affine2D linear = world;
    linear.tx = linear.ty = 0;
    b2Transform xf;
    xf.Set({world.tx, world.ty}, 0);
    return OutlineBounds(Build(shape, linear).Get(), xf);
}

Rect ColliderGeometry::FixtureBounds(const b2Fixture& fixture) {
    return OutlineBounds(*fixture.GetShape(), fixture.GetBody()->GetTransform());
}

}  // namespace engine
