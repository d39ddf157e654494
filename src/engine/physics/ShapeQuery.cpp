#include "engine/physics/ShapeQuery.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Physics2D.h"

namespace engine {
namespace {

// Shapes closer than this count as touching.
constexpr float kTouch = 1e-4f;
// Box2D's shape cast stops a little short of contact (its target separation); a few
// conservative-advancement steps close that gap on the true outlines.
constexpr int kRefineSteps = 8;
// Gaps longer than this give a usable normal from the closest points.
constexpr float kNormalGap = 1e-3f;

// A proxy of the geometric outline: polygons without Box2D's collision skin.
b2DistanceProxy Outline(const b2Shape& shape) {
    b2DistanceProxy proxy;
    proxy.Set(&shape, 0);
    if (shape.GetType() == b2Shape::e_polygon) proxy.m_radius = 0;
    return proxy;
}

b2DistanceOutput Distance(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
                          const b2Transform& xb) {
    b2DistanceInput input;
    input.proxyA = a;
    input.proxyB = b;
    input.transformA = xa;
    input.transformB = xb;
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &input);
    return out;
}

b2AABB Bounds(const b2Shape& shape, const b2Transform& at) {
    b2AABB box;
    shape.ComputeAABB(&box, at, 0);
    return box;
}

}  // namespace

bool ShapeQuery::Collector::ReportFixture(b2Fixture* fixture) {
    out_.push_back(fixture);
    return true;
}

void ShapeQuery::Gather(const b2AABB& box, uint32_t layerMask) {
    candidates_.clear();
    Collector collector(candidates_);
    world_.QueryAABB(&collector, box);
    std::erase_if(candidates_, [layerMask](const b2Fixture* f) {
        const Collider2D* c = B2Convert::ColliderOf(*f);
        if (!c || !c->IsActiveAndEnabled()) return true;
        return layerMask != Physics2D::kAllLayers &&
               (Physics2D::LayerBit(c->gameObject().Layer()) & layerMask) == 0;
    });
}

int ShapeQuery::Overlap(const b2Shape& shape, const b2Transform& at, uint32_t layerMask,
                        std::span<Ref<Collider2D>> results) {
    if (results.empty()) return 0;
    Gather(Bounds(shape, at), layerMask);
    b2DistanceProxy query = Outline(shape);
    int count = 0;
    for (const b2Fixture* f : candidates_) {
        b2DistanceProxy target = Outline(*f->GetShape());
        if (Distance(target, f->GetBody()->GetTransform(), query, at).distance > kTouch) continue;
        results[static_cast<size_t>(count++)] = B2Convert::ColliderOf(*f);
        if (count == static_cast<int>(results.size())) break;
    }
    return count;
}

void ShapeQuery::Cast(const b2Shape& shape, const b2Transform& at, Vec2 direction, float distance,
                      uint32_t layerMask, std::vector<RaycastHit2D>& results) {
    results.clear();
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{} || !(distance > 0)) distance = 0;
    b2Transform end = at;
    end.p += distance * b2Vec2(dir.x, dir.y);
    b2AABB box;
    box.Combine(Bounds(shape, at), Bounds(shape, end));
    Gather(box, layerMask);
    b2DistanceProxy query = Outline(shape);
    RaycastHit2D hit;
    for (const b2Fixture* f : candidates_) {
        if (!CastOne(*f, query, at, dir, distance, hit)) continue;
        hit.collider = B2Convert::ColliderOf(*f);
        // Insertion keeps equal distances in query order and allocates nothing.
        auto pos = results.end();
        while (pos != results.begin() && (pos - 1)->distance > hit.distance)
            --pos;
        results.insert(pos, hit);
    }
}

bool ShapeQuery::CastOne(const b2Fixture& fixture, const b2DistanceProxy& query,
                         const b2Transform& at, Vec2 dir, float distance, RaycastHit2D& hit) const {
    b2DistanceProxy target = Outline(*fixture.GetShape());
    const b2Transform& targetAt = fixture.GetBody()->GetTransform();
    b2DistanceOutput start = Distance(target, targetAt, query, at);
    if (start.distance <= kTouch) {
        hit.distance = hit.fraction = 0;
        hit.point = B2Convert::ToVec2(start.pointA);
        hit.normal = -dir;
        return true;
    }
    if (distance <= 0) return false;

    b2ShapeCastInput input;
    input.proxyA = target;
    input.proxyB = query;
    input.transformA = targetAt;
    input.transformB = at;
    input.translationB = distance * b2Vec2(dir.x, dir.y);
    b2ShapeCastOutput cast;
    if (!b2ShapeCast(&cast, &input)) return false;

    // The distance between two convex shapes is convex along the sweep, so stepping by
    // gap / closing speed approaches the first touch from below and never overshoots it.
    float travel = cast.lambda * distance;
    Vec2 normal = B2Convert::ToVec2(cast.normal);
    Vec2 point = B2Convert::ToVec2(cast.point);
    for (int i = 0; i < kRefineSteps; ++i) {
        b2Transform moved = at;
        moved.p += travel * b2Vec2(dir.x, dir.y);
        b2DistanceOutput d = Distance(target, targetAt, query, moved);
        point = B2Convert::ToVec2(d.pointA);
        if (d.distance <= kTouch) break;
        Vec2 towardsQuery =
            (B2Convert::ToVec2(d.pointB) - B2Convert::ToVec2(d.pointA)) / d.distance;
        if (d.distance > kNormalGap) normal = towardsQuery;
        float closing = -Vec2::Dot(dir, towardsQuery);
        if (closing <= 1e-6f) return false;  // sliding past: the gap only grows from here
        travel += d.distance / closing;
        if (travel > distance) return false;
    }
    hit.distance = travel;
    hit.fraction = travel / distance;
    hit.point = point;
    hit.normal = normal.Normalized();
    return true;
}

}  // namespace engine
