/*
 * Lets game code use a rigid body whether or not Box2D currently holds one for it. Setters for the
 * body's settings store the value in a field and pass it on to the live body, if any; BodyEnabled
 * later builds a new body from those fields. Enabling creates the Box2D body, while disabling or
 * destroying the component releases it.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/BodyBinding.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Null while the component is disabled, and also after the world was torn down, since its
// destructor clears the pointer.
b2Body* BodyOf(const std::unique_ptr<BodyBinding>& binding) {
    return binding ? binding->body : nullptr;
}

}  // namespace

Rigidbody2D::Rigidbody2D() : binding_(std::make_unique<BodyBinding>()) {}

Rigidbody2D::~Rigidbody2D() {
    Release();
}

void Rigidbody2D::SetType(BodyType type) {
    type_ = type;
    if (b2Body* body = BodyOf(binding_)) {
        body->SetType(B2Convert::BodyType(type));
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (b2Body* body = BodyOf(binding_)) body->SetEnabled(simulated);
}

// The live body comes first because the simulation changes its velocity without updating
// velocity_, which holds the last value set or the one saved on release.
Vec2 Rigidbody2D::Velocity() const {
    if (b2Body* body = BodyOf(binding_)) return B2Convert::ToVec2(body->GetLinearVelocity());
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (b2Body* body = BodyOf(binding_)) body->SetLinearVelocity(B2Convert::Vec(velocity));
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2Body* body = BodyOf(binding_)) body->SetGravityScale(scale);
}

// Gives the simulated position, which can differ from the transform while an interpolated pose is
// drawn.
Vec2 Rigidbody2D::Position() const {
    if (b2Body* body = BodyOf(binding_)) return B2Convert::ToVec2(body->GetPosition());
    return transform().Position().xy();
}

void Rigidbody2D::SetPosition(Vec2 position) {
    if (BodyOf(binding_)) {
        PhysicsWorld::Current()->PlaceBody(*this, position);
    } else {
        transform().SetPosition2D(position);
    }
}

float Rigidbody2D::Rotation() const {
    if (b2Body* body = BodyOf(binding_)) return body->GetAngle() * Mathf::Rad2Deg;
    return transform().Rotation();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (b2Body* body = BodyOf(binding_)) body->SetFixedRotation(freeze);
}

void Rigidbody2D::SetContinuousCollision(bool continuous) {
    continuous_ = continuous;
    if (b2Body* body = BodyOf(binding_)) body->SetBullet(continuous);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (b2Body* body = BodyOf(binding_)) body->SetSleepingAllowed(allowed);
}

bool Rigidbody2D::IsAwake() const {
    b2Body* body = BodyOf(binding_);
    // A disabled Box2D body keeps its awake flag, so that flag alone would not tell.
    return body && body->IsEnabled() && body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* body = BodyOf(binding_)) body->SetAwake(true);
}

void Rigidbody2D::SetInterpolation(Interpolation mode) {
    if (mode == interpolation_) return;
    interpolation_ = mode;
    if (!BodyOf(binding_)) return;
    // Either way the drawn pose restarts from where the body really is.
    PhysicsWorld& world = *PhysicsWorld::Current();
    world.RestartInterpolation(*this);
    world.WriteRealPose(*this);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodyEnabled(*this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodyReleased(*this);
}

// The destructor releases too; whichever runs second finds no body and does nothing.
void Rigidbody2D::OnDestroy() {
    Release();
}

void Rigidbody2D::Release() {
    if (!BodyOf(binding_)) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodyReleased(*this);
}

}  // namespace engine
