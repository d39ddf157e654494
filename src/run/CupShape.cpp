/*
 * Tests points and movements against a cup given by its centre and up direction, which must have
 * unit length for the projections to be distances. PushOut works in the cup's own frame and turns
 * the result back to world space, while MouthCrossing measures heights along up directly.
 */
#include "run/CupShape.h"

#include <array>
#include <cmath>

#include "engine/Mathf.h"

namespace plimo {
namespace {

using engine::Vec2;

// Nearer than this, the difference to the closest point is too short to give a reliable direction.
constexpr float MinContactDistance = 0.0001f;

struct Edge {
    Vec2 a;
    Vec2 b;
};

// The closed sides in the cup's own frame: left side, bottom, right side.
constexpr std::array<Edge, 3> Edges{{
    {{-CupShape::RimHalfWidth, CupShape::RimHeight}, {-CupShape::FootHalfWidth, CupShape::FootY}},
    {{-CupShape::FootHalfWidth, CupShape::FootY}, {CupShape::FootHalfWidth, CupShape::FootY}},
    {{CupShape::FootHalfWidth, CupShape::FootY}, {CupShape::RimHalfWidth, CupShape::RimHeight}},
}};

Vec2 ClosestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 ab = b - a;
    // Clamping keeps the result on the segment; the two ends must differ.
    float t = engine::Mathf::Clamp01(Vec2::Dot(p - a, ab) / ab.SqrMagnitude());
    return a + ab * t;
}

}  // namespace

Vec2 CupShape::SeatPoint(Vec2 center, Vec2 up) {
    return center + up * SeatHeight;
}

Vec2 CupShape::RimPoint(Vec2 center, Vec2 up, float side) {
    return center + Right(up) * (side * RimHalfWidth) + up * RimHeight;
}

std::optional<CupShape::Contact> CupShape::PushOut(Vec2 center, Vec2 up, Vec2 p) {
    const Vec2 right = Right(up);
    const Vec2 local{Vec2::Dot(p - center, right), Vec2::Dot(p - center, up)};
    // The top has no edge, so a point at or above the rim is left free to enter.
    if (local.y >= RimHeight) return std::nullopt;

    float bestDepth = -engine::Mathf::Infinity;
    Vec2 bestNormal;
    float closestDistance = engine::Mathf::Infinity;
    Vec2 closest;
    for (const Edge& edge : Edges) {
        // The edges run counterclockwise, so this normal points outwards; for the bottom it is (0,
        // -1).
        const Vec2 n = Vec2(edge.b.y - edge.a.y, -(edge.b.x - edge.a.x)).Normalized();
        // Negative on the inner side, so the largest depth belongs to the nearest side.
        const float depth = Vec2::Dot(n, local - edge.a);
        if (depth > bestDepth) {
            bestDepth = depth;
            bestNormal = n;
        }
        const Vec2 q = ClosestOnSegment(edge.a, edge.b, local);
        const float distance = (local - q).Magnitude();
        if (distance < closestDistance) {
            closestDistance = distance;
            closest = q;
        }
    }

    Vec2 pushed;
    Vec2 normal;
    if (bestDepth <= 0) {
        // Inside: out through the nearest side, to the creature's radius beyond it.
        normal = bestNormal;
        // At depth -0.1 the point moves 0.1 to the side and 0.25 beyond, 0.35 in all.
        pushed = local + normal * (BodyPlimoRadius - bestDepth);
    } else {
        // Outside, the true distance to the edges counts, which rounds the corners; exactly one
        // radius away is no contact.
        if (closestDistance >= BodyPlimoRadius || closestDistance < MinContactDistance) {
            return std::nullopt;
        }
        normal = (local - closest) / closestDistance;
        pushed = closest + normal * BodyPlimoRadius;
    }
    return Contact{center + right * pushed.x + up * pushed.y, right * normal.x + up * normal.y};
}

std::optional<float> CupShape::MouthCrossing(Vec2 center, Vec2 up, Vec2 a, Vec2 b,
                                             float halfWidth) {
    const float da = Vec2::Dot(a - center, up);
    const float db = Vec2::Dot(b - center, up);
    // Starting on the line counts and ending on it does not, so joined segments report a crossing
    // once, and da - db is always positive.
    if (!(da >= MouthHeight && db < MouthHeight)) return std::nullopt;
    // From 0.3 above the line to 0.1 below it, this gives 0.75.
    const float f = (da - MouthHeight) / (da - db);
    const Vec2 c = a + (b - a) * f;
    if (std::fabs(Vec2::Cross(up, c - center)) > halfWidth) return std::nullopt;
    return f;
}

}  // namespace plimo
