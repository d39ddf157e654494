#include "engine/physics/PhysicsModule.h"

#include "engine/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// The frame loop's own tolerance when it counts the steps due.
constexpr double kStepTolerance = 1e-9;

}  // namespace

PhysicsModule::PhysicsModule() : world_(std::make_unique<PhysicsWorld>()) {}

PhysicsModule::~PhysicsModule() = default;

void PhysicsModule::BeginFrame() {
    frameNow_ = Time::NowPrecise();
    // Moves the game made since the last step must not be overwritten by a drawn pose.
    world_->SyncBodies();
    double sinceStep = frameNow_ - lastStepNow_;
    if (sinceStep + kStepTolerance >= Time::FixedStep()) {
        // Steps follow: their hooks see the bodies where they really are.
        world_->WriteRealPoses();
    } else {
        world_->WriteDrawnPoses(static_cast<float>(sinceStep / Time::FixedStep()));
    }
}

void PhysicsModule::PhysicsStep() {
    lastStepNow_ = Time::NowPrecise();
    world_->Step(Time::FixedStep());
    world_->DeliverContacts();
    double sinceStep = frameNow_ - lastStepNow_;
    if (sinceStep + kStepTolerance < Time::FixedStep()) {
        // The frame's last step: until the next one the bodies are drawn part way there.
        world_->WriteDrawnPoses(static_cast<float>(sinceStep / Time::FixedStep()));
    }
}

}  // namespace engine
