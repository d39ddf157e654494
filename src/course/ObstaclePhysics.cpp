/*
 * Sweeps shapes through the physics world and keeps the hits that belong to live hazards.
 * CastBlocker looks for the nearest rope-blocking one, while SweepPlayer shortens a move at the
 * blocker and then hurts the player with what was reached. Both fill and clear the one list from
 * Hits().
 */
#include "course/ObstaclePhysics.h"

#include "course/ObstacleContact.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace plimo {
namespace {

using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Vec2;

constexpr size_t HitCapacity = 32;
// Compared with a squared length, so it stands for a move of 0.001.
constexpr float MinCastSq = 0.000001f;
constexpr float MinSweep = 0.00001f;

ObstacleContact* ContactOf(const RaycastHit2D& hit) {
    const engine::Collider2D* collider = hit.collider.Get();
    ObstacleContact* contact =
        collider ? collider->gameObject().GetComponent<ObstacleContact>() : nullptr;
    // A hazard switched off or on its way out no longer stands in the rope's way.
    return contact && contact->IsActiveAndEnabled() && !contact->IsDestroying() ? contact : nullptr;
}

bool Blocks(const RaycastHit2D& hit) {
    const ObstacleContact* contact = ContactOf(hit);
    return contact && contact->BlocksRope();
}

}  // namespace

std::vector<RaycastHit2D>& ObstaclePhysics::Hits() {
    static std::vector<RaycastHit2D> hits = [] {
        std::vector<RaycastHit2D> v;
        v.reserve(HitCapacity);
        return v;
    }();
    return hits;
}

bool ObstaclePhysics::CastBlocker(Vec2 from, Vec2 to, float radius, RaycastHit2D& nearest) {
    // Reset first, so a false result always comes with an empty hit.
    nearest = {};
    const Vec2 d = to - from;
    if (d.SqrMagnitude() < MinCastSq) return false;
    std::vector<RaycastHit2D>& hits = Hits();
    Physics2D::CircleCastAll(from, radius, d, d.Magnitude(), hits);
    float best = engine::Mathf::Infinity;
    for (const RaycastHit2D& hit : hits) {
        // Strictly nearer only, so the first of equal distances wins.
        if (hit.distance < best && Blocks(hit)) {
            best = hit.distance;
            nearest = hit;
        }
    }
    hits.clear();
    return static_cast<bool>(nearest);
}

Vec2 ObstaclePhysics::SweepPlayer(const engine::Collider2D* body, PlayerHealth* health, Vec2 from,
                                  Vec2 to, bool& blocked) {
    blocked = false;
    float length = (to - from).Magnitude();
    // A move this short has no reliable direction to divide out, so it is granted in full without
    // a cast.
    if (length < MinSweep || !body) return to;
    const Vec2 direction = (to - from) / length;

    const engine::Rect bounds = body->Bounds();
    const engine::Rigidbody2D* rigidbody = body->AttachedRigidbody();
    const Vec2 reference = rigidbody ? rigidbody->Position() : body->transform().Position().xy();
    // from and to are positions of the body, while the cast needs the box's centre, which may lie
    // elsewhere.
    const Vec2 offset = bounds.Center() - reference;

    std::vector<RaycastHit2D>& hits = Hits();
    Physics2D::BoxCastAll(from + offset, {bounds.width, bounds.height}, 0, direction, length, hits);
    // Hits come nearest first: the first blocker within reach shortens the travel.
    for (const RaycastHit2D& hit : hits) {
        if (hit.distance <= length && Blocks(hit)) {
            blocked = true;
            // Stops just short of the hazard, and never goes backwards when the hit is closer than
            // the gap.
            length = std::max(0.f, hit.distance - BlockerGap);
        }
    }
    for (const RaycastHit2D& hit : hits) {
        // TouchSlack is larger than BlockerGap so that the blocker itself still hurts: a hit at
        // 2.0 cuts the length to 1.97, and 1.97 + 0.035 = 2.005 still reaches it. Hazards beyond
        // the stopping point are skipped.
        if (hit.distance > length + TouchSlack) continue;
        if (ObstacleContact* contact = ContactOf(hit)) contact->Hurt(health);
    }
    hits.clear();
    return from + direction * length;
}

}  // namespace plimo
