/*
 * Compares the pairs touching after a step with those of the step before and turns the difference
 * into enter, stay and exit callbacks. BeginContact notes velocities while the step runs, Collect
 * then builds the sorted event list, and Deliver calls the hooks on both objects. Each pair is
 * stored once, seen from its collider a, and DeliverTo flips the signs for b. Collect keeps the
 * current pairs as the base for its next run, until Clear forgets them.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collision2D.h"

namespace engine {
namespace {

// The first id fills the upper 32 bits: ids 1 and 2 give 4294967298. The cast through uint32_t
// stops a negative b from spreading its sign bits over a.
uint64_t Key(int a, int b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

}  // namespace

bool ContactTracker::Read(b2Contact& contact, Pair& out) {
    Collider2D* ca = B2Convert::ColliderOf(*contact.GetFixtureA());
    Collider2D* cb = B2Convert::ColliderOf(*contact.GetFixtureB());
    // A pair with a disabled collider counts as not touching, so if it was there last time,
    // Collect reports its exit.
    if (!ca || !cb || !ca->IsActiveAndEnabled() || !cb->IsActiveAndEnabled()) return false;
    // Ordered by id because either collider may be fixture A; the same two must give the same key
    // in each step.
    bool swapped = ca->InstanceId() > cb->InstanceId();
    if (swapped) std::swap(ca, cb);
    out.key = Key(ca->InstanceId(), cb->InstanceId());
    out.a = ca;
    out.b = cb;
    out.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    out.pointCount = 0;

    b2Body* bodyA = contact.GetFixtureA()->GetBody();
    b2Body* bodyB = contact.GetFixtureB()->GetBody();
    // The bodies follow the colliders' swap, so the velocity below is b's relative to a's.
    if (swapped) std::swap(bodyA, bodyB);
    b2Vec2 relative = bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity();
    if (!out.trigger) {
        b2WorldManifold world;
        contact.GetWorldManifold(&world);
        // Box2D's normal points from fixture A to fixture B; ours from b towards a.
        b2Vec2 normal = swapped ? world.normal : -world.normal;
        int n = std::min(contact.GetManifold()->pointCount, 2);
        for (int i = 0; i < n; ++i) {
            out.points[static_cast<size_t>(i)] = {B2Convert::ToVec2(world.points[i]),
                                                  B2Convert::ToVec2(normal), world.separations[i]};
        }
        out.pointCount = n;
        if (n > 0) {
            // Taken at the contact point, this also includes the spin of both bodies.
            relative = bodyB->GetLinearVelocityFromWorldPoint(world.points[0]) -
                       bodyA->GetLinearVelocityFromWorldPoint(world.points[0]);
        }
    }
    out.velocityOfBRelativeToA = B2Convert::ToVec2(relative);
    return true;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Pair pair;
    // Recorded here because by the time Collect runs the solver has already changed the
    // velocities.
    if (Read(*contact, pair)) begins_.push_back({pair.key, pair.velocityOfBRelativeToA});
}

void ContactTracker::Collect(b2World& world) {
    current_.clear();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        Pair pair;
        if (c->IsTouching() && Read(*c, pair)) current_.push_back(pair);
    }
    auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    std::sort(current_.begin(), current_.end(), byKey);
    // The merge below needs unique keys: a repeated one would match the previous list once as a
    // stay and then show up again as an enter.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   current_.end());

    events_.clear();
    // Both lists are sorted by key, so one pass is enough. With keys 1 and 3 before and 3 and 4
    // now, it yields exit 1, stay 3, enter 4.
    auto prev = previous_.begin();
    for (const Pair& pair : current_) {
        while (prev != previous_.end() && prev->key < pair.key)
            events_.push_back({Kind::Exit, *prev++});
        bool stays = prev != previous_.end() && prev->key == pair.key;
        if (stays) ++prev;
        events_.push_back({stays ? Kind::Stay : Kind::Enter, pair});
        if (!stays) {
            for (const Begin& b : begins_) {
                // Swaps the velocity read after the step for the one from the start of the
                // contact.
                if (b.key == pair.key)
                    events_.back().pair.velocityOfBRelativeToA = b.velocityOfBRelativeToA;
            }
        }
    }
    while (prev != previous_.end())
        events_.push_back({Kind::Exit, *prev++});
    // An exit is a copy of the pair as last seen, so its old contact points have to be dropped.
    for (Event& e : events_) {
        if (e.kind == Kind::Exit) e.pair.pointCount = 0;
    }
    begins_.clear();
    // The old list ends up in current_, where the next Collect clears it.
    std::swap(previous_, current_);
}

void ContactTracker::Deliver() {
    for (size_t i = 0; i < events_.size(); ++i) {
        DeliverTo(events_[i], true);
        DeliverTo(events_[i], false);
    }
    events_.clear();
}

void ContactTracker::Clear() {
    previous_.clear();
    current_.clear();
    events_.clear();
    begins_.clear();
}

void ContactTracker::DeliverTo(const Event& event, bool toA) {
    const Pair& pair = event.pair;
    const Ref<Collider2D>& self = toA ? pair.a : pair.b;
    const Ref<Collider2D>& other = toA ? pair.b : pair.a;
    Collider2D* receiver = self.Get();
    if (!receiver || !other) return;
    // An exit still goes out when a collider has been disabled, since disabling is one way a
    // contact ends. Enter and stay need both enabled.
    if (event.kind != Kind::Exit &&
        (!receiver->IsActiveAndEnabled() || !other->IsActiveAndEnabled()))
        return;

    Collision2D collision;
    if (!pair.trigger) {
        collision.collider = other;
        collision.rigidbody = other->AttachedRigidbody();
        collision.otherCollider = self;
        collision.otherRigidbody = receiver->AttachedRigidbody();
        collision.contactCount = pair.pointCount;
        // The stored normal points from b towards a, and the velocity is b's relative to a's. If b
        // moves at (3, 0) and a rests, a receives (3, 0) and b receives (-3, 0).
        float sign = toA ? 1.f : -1.f;
        for (int i = 0; i < pair.pointCount; ++i) {
            ContactPoint2D p = pair.points[static_cast<size_t>(i)];
            p.normal = p.normal * sign;
            collision.contacts[static_cast<size_t>(i)] = p;
        }
        collision.relativeVelocity = pair.velocityOfBRelativeToA * sign;
    }

    // Hooks may add or destroy components: call the ones present now, if they still are.
    receivers_.clear();
    for (const auto& c : receiver->gameObject().Components())
        receivers_.push_back(c.get());
    for (const Ref<Component>& ref : receivers_) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // Looked up again for each component, because the hook before may have destroyed or
        // disabled either collider; the remaining components are then skipped, except that an exit
        // ignores disabling.
        Collider2D* o = other.Get();
        Collider2D* me = self.Get();
        if (!o || !me) return;
        if (event.kind != Kind::Exit && (!o->IsActiveAndEnabled() || !me->IsActiveAndEnabled()))
            return;
        // For an exit this is the flag from the last step in which the pair touched, so the exit
        // matches the kind of callback sent then.
        if (pair.trigger) {
            switch (event.kind) {
                case Kind::Enter:
                    World::Guard(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*o); });
                    break;
                case Kind::Stay:
                    World::Guard(*c, "OnTriggerStay", [&] { c->OnTriggerStay(*o); });
                    break;
                case Kind::Exit:
                    World::Guard(*c, "OnTriggerExit", [&] { c->OnTriggerExit(*o); });
                    break;
            }
        } else {
            switch (event.kind) {
                case Kind::Enter:
                    World::Guard(*c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
                    break;
                case Kind::Stay:
                    World::Guard(*c, "OnCollisionStay", [&] { c->OnCollisionStay(collision); });
                    break;
                case Kind::Exit:
                    World::Guard(*c, "OnCollisionExit", [&] { c->OnCollisionExit(collision); });
                    break;
            }
        }
    }
}

}  // namespace engine
