/*
 * Starts an engine with the run's gravity and resets the shared shot tuning before and after each
 * test, so a value one test changes does not reach the next.
 */
#include "course/CourseFixture.h"

#include "course/ShotCheck.h"
#include "engine/physics/Physics2D.h"
#include "run/PrototypeArena.h"

namespace plimo::test {
namespace {

void DefaultTuning() {
    ShotCheck::RopeLength = 16;
    ShotCheck::GravityMul = 1;
    ShotCheck::ShotLift = 1.28f;
    ShotCheck::Bounce = 0.95f;
}

}  // namespace

void CourseTest::SetUp() {
    engine::EngineOptions options = DefaultOptions();
    options.withPhysics = true;
    StartEngine(options);
    engine::Physics2D::SetGravity(PrototypeArena::Gravity);
    DefaultTuning();
}

void CourseTest::TearDown() {
    DefaultTuning();
    EngineTest::TearDown();
}

}  // namespace plimo::test
