/*
 * Keeps Box2D's bodies and fixtures in step with the engine's transforms, in both directions.
 * Colliders that need a new fixture wait in pending_ until FlushPending puts them on the nearest
 * live body up the parent chain, or on a static body of their own. A step takes in moved
 * transforms, simulates, writes the poses back and collects contacts, which DeliverContacts hands
 * out separately. Each body's binding remembers the pose last written, which tells a move by the
 * game from one made here. The registries hold raw pointers, so components must be released before
 * they die.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/BodyBinding.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderBinding.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D derives a dynamic body's mass from fixture area times density, so a 2 by 3 box has mass 6
// in its units.
constexpr float kDensity = 1;
constexpr float kFriction = 0.4f;
// Rotation changes smaller than this (degrees) are float round-off, not worth a write.
constexpr float kRotationEpsilon = 1e-4f;

PhysicsWorld* gCurrent = nullptr;

// With zero category and mask bits a fixture matches no other, so it can stay in the world without
// colliding. The enabled case keeps Box2D's default filter.
b2Filter FilterFor(bool enabled) {
    b2Filter filter;
    if (!enabled) filter.categoryBits = filter.maskBits = 0;
    return filter;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : world_(B2Convert::Vec(Physics2D::kDefaultGravity)), query_(world_) {
    world_.SetContactListener(&contacts_);
    gCurrent = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world (a world torn down first): they find no binding then.
    for (Collider2D* c : colliders_)
        c->binding_.reset();
    // The binding object stays, as Rigidbody2D expects to have one; a null body is what its
    // methods test before they touch Box2D.
    for (Rigidbody2D* rb : bodies_) {
        rb->binding_->body = nullptr;
        rb->binding_->colliders.clear();
        rb->binding_->index = -1;
    }
    // contacts_ is declared after world_ and so is destroyed before it; the world must not be left
    // pointing at it.
    world_.SetContactListener(nullptr);
    // A world created later may have taken over as the current one, and then it must stay.
    if (gCurrent == this) gCurrent = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return gCurrent;
}

Vec2 PhysicsWorld::Gravity() const {
    return B2Convert::ToVec2(world_.GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_.SetGravity(B2Convert::Vec(gravity));
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::ColliderEnabled(Collider2D& c) {
    if (!c.binding_) {
        c.binding_ = std::make_unique<ColliderBinding>();
        c.binding_->index = static_cast<int>(colliders_.size());
        colliders_.push_back(&c);
    }
    ColliderBinding& b = *c.binding_;
    // A kept fixture is reusable only if the collider would still bind to the same body. For one
    // on its own static body both sides are null; after a move under another body they differ and
    // it is rebuilt.
    if (!b.fixture || FindBody(c) != b.body) {
        Queue(c);
        return;
    }
    // Kept while disabled: switching it back on every frame costs no rebuild.
    b.enabled = true;
    b.fixture->SetFilterData(FilterFor(true));
    // Takes up moves made while disabled. It must follow the enabled flag, because SyncCollider
    // skips disabled colliders.
    SyncCollider(c);
}

void PhysicsWorld::ColliderDisabled(Collider2D& c) {
    // Without a fixture there is nothing to switch off: a queued collider has its enabled state
    // checked by FlushPending before it is bound.
    if (!c.binding_ || !c.binding_->fixture) return;
    c.binding_->enabled = false;
    c.binding_->fixture->SetFilterData(FilterFor(false));
}

// Rebuilds the fixture on the body it already sits on. BuildFixture reads the enabled flag, so a
// disabled collider stays disabled through the change.
void PhysicsWorld::ColliderChanged(Collider2D& c) {
    if (!c.binding_ || !c.binding_->fixture) return;
    ColliderBinding& b = *c.binding_;
    b2Body* body = b.fixture->GetBody();
    body->DestroyFixture(b.fixture);
    b.fixture = nullptr;
    BuildFixture(c, *body);
}

void PhysicsWorld::ColliderReleased(Collider2D& c) {
    if (!c.binding_) return;
    Unbind(c);
    RemoveSlot(colliders_, c.binding_->index);
}

// The pending flag keeps a collider from being queued twice, for example when it is enabled and
// then a body above it is enabled too.
void PhysicsWorld::Queue(Collider2D& c) {
    if (c.binding_->pending) return;
    c.binding_->pending = true;
    pending_.push_back(&c);
}

void PhysicsWorld::FlushPending() {
    if (pending_.empty()) return;
    // Swapping empties pending_ for new entries, and both vectors keep their storage for later
    // flushes.
    flushing_.swap(pending_);
    for (const Ref<Collider2D>& ref : flushing_) {
        Collider2D* c = ref.Get();
        // The queue holds Refs, so a collider destroyed while waiting is skipped here.
        if (!c || !c->binding_) continue;
        c->binding_->pending = false;
        // A collider queued by BodyEnabled may still have its old fixture or static body, which
        // must go before a new one is made.
        Unbind(*c);
        if (c->IsActiveAndEnabled()) Bind(*c);
    }
    flushing_.clear();
}

// Searches the collider's own object first, then its parents, so the nearest body wins. A
// Rigidbody2D that has no Box2D body at the moment is passed over and the search goes on upwards.
Rigidbody2D* PhysicsWorld::FindBody(const Collider2D& c) {
    for (GameObject* o = &c.gameObject(); o; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(component.get());
            if (rb && rb->binding_ && rb->binding_->body) return rb;
        }
    }
    return nullptr;
}

// Expects a binding already cleared by Unbind: b.body is set only if a body is found, and null
// means the collider has a static body of its own.
void PhysicsWorld::Bind(Collider2D& c) {
    ColliderBinding& b = *c.binding_;
    const Transform& t = c.transform();
    Rigidbody2D* rb = FindBody(c);
    b2Body* target = nullptr;
    if (rb) {
        b.body = rb;
        rb->binding_->colliders.push_back(&c);
        target = rb->binding_->body;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        b.ownPosition = t.Position().xy();
        b.ownRotation = t.Rotation();
        def.position = B2Convert::Vec(b.ownPosition);
        def.angle = b.ownRotation * Mathf::Deg2Rad;
        b.ownBody = world_.CreateBody(&def);
        target = b.ownBody;
    }
    b.enabled = true;
    BuildFixture(c, *target);
}

// b.body must be settled before this runs, since the shape's frame is taken relative to that
// body's transform.
void PhysicsWorld::BuildFixture(Collider2D& c, b2Body& body) {
    ColliderBinding& b = *c.binding_;
    b.shapeFrame =
        ColliderGeometry::ShapeFrame(c.transform(), b.body ? &b.body->transform() : nullptr);
    ColliderGeometry::BodyShape shape = ColliderGeometry::Build(c.Shape(), b.shapeFrame);
    b2FixtureDef def;
    // CreateFixture clones the shape, so a local one is enough.
    def.shape = &shape.Get();
    def.density = kDensity;
    def.friction = kFriction;
    def.isSensor = c.IsTrigger();
    def.filter = FilterFor(b.enabled);
    // A raw pointer back to the collider, so the fixture must be destroyed before the collider is.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b.fixture = body.CreateFixture(&def);
}

void PhysicsWorld::Unbind(Collider2D& c) {
    ColliderBinding& b = *c.binding_;
    if (b.ownBody) {
        // Destroying a body destroys its fixtures as well, so the fixture is destroyed by hand
        // only when the body is shared.
        world_.DestroyBody(b.ownBody);
    } else if (b.fixture) {
        b.fixture->GetBody()->DestroyFixture(b.fixture);
    }
    if (b.body) std::erase(b.body->binding_->colliders, &c);
    b.fixture = nullptr;
    b.ownBody = nullptr;
    b.body = nullptr;
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
    ColliderBinding& b = *c.binding_;
    if (!b.fixture || !b.enabled) return;
    const Transform& t = c.transform();
    if (b.ownBody) {
        Vec2 p = t.Position().xy();
        float r = t.Rotation();
        // Moving the static body is enough for a change of position or rotation; the pose is
        // remembered so that an unmoved collider costs only a comparison.
        if (p != b.ownPosition || r != b.ownRotation) {
            b.ownBody->SetTransform(B2Convert::Vec(p), r * Mathf::Deg2Rad);
            b.ownPosition = p;
            b.ownRotation = r;
        }
    }
    // For a collider on a body the frame is relative, so travelling along with the body leaves it
    // unchanged, while moving against the body forces a rebuild.
    Affine2D frame = ColliderGeometry::ShapeFrame(t, b.body ? &b.body->transform() : nullptr);
    if (!ColliderGeometry::SameFrame(frame, b.shapeFrame)) ColliderChanged(c);
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::BodyEnabled(Rigidbody2D& rb) {
    BodyBinding& b = *rb.binding_;
    if (b.body) return;
    const Transform& t = rb.transform();
    b2BodyDef def;
    def.type = B2Convert::BodyType(rb.type_);
    def.position = B2Convert::Vec(t.Position().xy());
    def.angle = t.Rotation() * Mathf::Deg2Rad;
    def.linearVelocity = B2Convert::Vec(rb.velocity_);
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.bullet = rb.continuous_;
    def.allowSleep = rb.sleepingAllowed_;
    def.enabled = rb.simulated_;
    b.body = world_.CreateBody(&def);
    // Written and previous pose both start at the transform's, so the next sync sees no move and
    // interpolation does not start from the origin. Rotation is remembered in degrees, the
    // previous angle in radians: 90 against about 1.571.
    b.writtenPosition = b.previousPosition = t.Position().xy();
    b.writtenRotation = t.Rotation();
    b.previousAngle = def.angle;
    b.index = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
    // Colliders below now belong to this body (or to one nearer them).
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>()) {
        if (c->binding_) Queue(*c);
    }
}

void PhysicsWorld::BodyReleased(Rigidbody2D& rb) {
    BodyBinding& b = *rb.binding_;
    if (!b.body) return;
    // Iterates over a copy because Unbind erases from b.colliders. The fixtures must be dropped
    // before DestroyBody frees them, or the bindings would dangle; once queued, each collider
    // finds another body or gets a static one.
    for (Collider2D* c : std::vector<Collider2D*>(b.colliders)) {
        Unbind(*c);
        Queue(*c);
    }
    // Saved so that Velocity() still answers without a body and BodyEnabled can start the next one
    // with it.
    rb.velocity_ = B2Convert::ToVec2(b.body->GetLinearVelocity());
    world_.DestroyBody(b.body);
    b.body = nullptr;
    RemoveSlot(bodies_, b.index);
}

void PhysicsWorld::PlaceBody(Rigidbody2D& rb, Vec2 position) {
    BodyBinding& b = *rb.binding_;
    b.body->SetTransform(B2Convert::Vec(position), b.body->GetAngle());
    // A resting body must notice contacts it was moved into or out of.
    if (b.body->GetType() != b2_staticBody) b.body->SetAwake(true);
    // Without this a body placed from x = 0 to x = 10 would be drawn at 5 halfway to the next
    // step.
    b.previousPosition = position;
    WritePose(rb, position, b.body->GetAngle());
}

void PhysicsWorld::WriteRealPose(Rigidbody2D& rb) {
    b2Body& body = *rb.binding_->body;
    WritePose(rb, B2Convert::ToVec2(body.GetPosition()), body.GetAngle());
}

// With both ends of the blend equal, any alpha gives the real pose until the next step.
void PhysicsWorld::RestartInterpolation(Rigidbody2D& rb) {
    BodyBinding& b = *rb.binding_;
    b.previousPosition = B2Convert::ToVec2(b.body->GetPosition());
    b.previousAngle = b.body->GetAngle();
}

void PhysicsWorld::WritePose(Rigidbody2D& rb, Vec2 position, float angle) {
    BodyBinding& b = *rb.binding_;
    Transform& t = rb.transform();
    if (position != b.writtenPosition) t.SetPosition2D(position);
    float degrees = angle * Mathf::Rad2Deg;
    if (std::fabs(degrees - b.writtenRotation) > kRotationEpsilon) t.SetRotation(degrees);
    // What the transform reads back (a parent's round-off included) is what a later
    // comparison must see, or every frame would look like a move by the game.
    b.writtenPosition = t.Position().xy();
    b.writtenRotation = t.Rotation();
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
    BodyBinding& b = *rb.binding_;
    const Transform& t = rb.transform();
    Vec2 p = t.Position().xy();
    float r = t.Rotation();
    // The exact comparison works because WritePose stores what the transform reads back, not what
    // it was given.
    if (p == b.writtenPosition && r == b.writtenRotation) return;
    b.body->SetTransform(B2Convert::Vec(p), r * Mathf::Deg2Rad);
    if (b.body->GetType() == b2_dynamicBody) b.body->SetAwake(true);
    b.writtenPosition = b.previousPosition = p;
    b.writtenRotation = r;
    b.previousAngle = r * Mathf::Deg2Rad;
}

void PhysicsWorld::SyncBodies() {
    for (Rigidbody2D* rb : bodies_)
        SyncBody(*rb);
}

void PhysicsWorld::SyncTransforms() {
    // Flushed first, so that colliders hang on their right body before their frames are compared.
    FlushPending();
    SyncBodies();
    for (Collider2D* c : colliders_)
        SyncCollider(*c);
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::Step(float seconds) {
    SyncTransforms();
    // Records the start pose of the step; it must come after the sync, which may teleport bodies,
    // and before world_.Step moves them.
    for (Rigidbody2D* rb : bodies_) {
        RestartInterpolation(*rb);
    }
    world_.Step(seconds, kVelocityIterations, kPositionIterations);
    WriteRealPoses();
    contacts_.Collect(world_);
}

void PhysicsWorld::DeliverContacts() {
    contacts_.Deliver();
}

void PhysicsWorld::WriteRealPoses() {
    for (Rigidbody2D* rb : bodies_) {
        if (rb->binding_->body->GetType() != b2_staticBody) WriteRealPose(*rb);
    }
}

void PhysicsWorld::WriteDrawnPoses(float alpha) {
    alpha = std::clamp(alpha, 0.f, 1.f);
    for (Rigidbody2D* rb : bodies_) {
        BodyBinding& b = *rb->binding_;
        if (rb->interpolation_ != Rigidbody2D::Interpolation::Interpolate ||
            b.body->GetType() == b2_staticBody || !b.body->IsEnabled()) {
            continue;
        }
        // Blends from the pose before the last step to the one after it: from x = 2 to x = 4 with
        // alpha 0.25 gives 2.5.
        Vec2 p = Vec2::Lerp(b.previousPosition, B2Convert::ToVec2(b.body->GetPosition()), alpha);
        // Box2D angles don't wrap at a full turn, so a plain blend is right: 350 to 370 degrees
        // passes through 360.
        float a = b.previousAngle + (b.body->GetAngle() - b.previousAngle) * alpha;
        WritePose(*rb, p, a);
    }
}

// ---------------------------------------------------------------- queries

int PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask,
                                std::span<Ref<Collider2D>> results) {
    // Makes newly enabled colliders visible to the query, but does not take up moved transforms;
    // that needs SyncTransforms.
    FlushPending();
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.f);
    b2Transform at;
    at.Set(B2Convert::Vec(center), 0);
    return query_.Overlap(circle, at, layerMask, results);
}

void PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                              uint32_t layerMask, std::vector<RaycastHit2D>& results) {
    FlushPending();
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.f);
    b2Transform at;
    at.Set(B2Convert::Vec(origin), 0);
    query_.Cast(circle, at, direction, distance, layerMask, results);
}

void PhysicsWorld::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                           uint32_t layerMask, std::vector<RaycastHit2D>& results) {
    FlushPending();
    b2PolygonShape box;
    // SetAsBox takes half extents, so a size of 2 by 1 becomes 1 and 0.5. The minimum keeps a zero
    // or negative size from giving a degenerate polygon.
    box.SetAsBox(std::max(size.x * 0.5f, ColliderGeometry::kMinExtent),
                 std::max(size.y * 0.5f, ColliderGeometry::kMinExtent));
    b2Transform at;
    at.Set(B2Convert::Vec(origin), angle * Mathf::Deg2Rad);
    query_.Cast(box, at, direction, distance, layerMask, results);
}

}  // namespace engine
