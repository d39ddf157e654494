/*
 * Starts an engine with physics, fills a small scene and plays touches into it so that rope tests
 * can shoot from any point. SetUp has Build make the objects; a test then starts the loop with
 * StartPlaying, places the body with Float, and drives Aim and Release, or Shoot for both. Aim and
 * Release run frames after injecting a touch, so the scene has reacted when they return. Simulate
 * steps the flight outside the scene, with the rope's current gravity and bounce, to give
 * positions to compare with.
 */
#include "RopeFixture.h"

#include "course/PlimoVisualTheme.h"
#include "engine/input/InputDevices.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "run/GameLoop.h"
#include "run/PrototypeArena.h"
#include "services/GameInput.h"

namespace plimo::test {

using engine::TouchAction;
using engine::TouchEvent;
using engine::Vec2;

void RopeTest::SetUp() {
    engine::EngineOptions options = DefaultOptions();
    options.withPhysics = true;
    StartEngine(options);
    LoadScene([this] { Build(); });
}

// The theme and the vibrator are static, so they would carry over into the next test if they were
// not cleared here.
void RopeTest::TearDown() {
    PlimoVisualTheme::Use(nullptr);
    PlayerHealth::Vibrator = nullptr;
    EngineTest::TearDown();
}

void RopeTest::Build() {
    engine::Physics2D::SetGravity(PrototypeArena::Gravity);
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>()->SetOrthographic(true);
    camera->transform().SetPosition({0, 8, -12});
    engine::GameObject::Create("GameInput")->AddComponent<GameInput>();
    engine::GameObject::Create("GameLoop")->AddComponent<GameLoop>();

    player_ = engine::GameObject::Create("Player");
    player_->transform().SetPosition({0, 5, 0});
    auto* body = player_->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(RopeGun::DefaultGravityScale);
    body->SetFreezeRotation(true);
    player_->AddComponent<engine::BoxCollider2D>()->SetSize({0.9f, 0.86f});
    figure_ =
        engine::GameObject::Create("Character", player_)->AddComponent<engine::SpriteRenderer>();
    health_ = player_->AddComponent<PlayerHealth>();
    rope_ = player_->AddComponent<RopeGun>();
}

void RopeTest::StartPlaying() {
    RunFrames(GraceFrames);
    GameLoop::Current()->StartFromUi();
    ASSERT_EQ(GameLoop::Current()->State(), E_PHASE::PLAYING);
    RunFrames(GraceFrames);
}

void RopeTest::Float(Vec2 at) {
    auto* body = player_->GetComponent<engine::Rigidbody2D>();
    // A kinematic body is not pulled by gravity, so with its velocity cleared it stays at the
    // point while a test aims.
    body->SetType(engine::Rigidbody2D::BodyType::Kinematic);
    body->SetVelocity({0, 0});
    body->SetPosition(at);
}

void RopeTest::Aim(Vec2 drag, int frames) {
    // The finger moves against the shot: a drag of {0, 2} puts it 180 pixels below TouchStart, at
    // {585, 1086}.
    const Vec2 pulled = TouchStart - drag * PixelsPerUnit;
    engine::InputDevices::Get()->Inject(TouchEvent{1, TouchAction::Down, TouchStart});
    RunFrames(1);
    engine::InputDevices::Get()->Inject(TouchEvent{1, TouchAction::Move, pulled});
    RunFrames(frames);
}

void RopeTest::Release() {
    engine::InputDevices::Get()->Inject(TouchEvent{1, TouchAction::Up, std::nullopt});
    RunFrames(1);
}

// The returned velocity comes from the raw drag, while the scene smooths its aim; the two agree
// because Aim holds for SettleFrames first.
Vec2 RopeTest::Shoot(Vec2 drag) {
    Aim(drag);
    Release();
    return RopeGun::LaunchVelocity(drag, rope_->MaxLength(), rope_->ShotLift());
}

// Returns 0 when no shot is out; a result equal to the limit can mean the shot is still flying.
int RopeTest::FlyUntilDone(int limit) {
    int frames = 0;
    while (rope_->Phase() == E_SHOT::OUT && frames < limit) {
        RunFrames(1);
        ++frames;
    }
    return frames;
}

WallRing* RopeTest::AddCup(Vec2 center) {
    return WallRing::Create("Cup " + std::to_string(cups_++), center);
}

// The start is not in the list: element i is the position after i + 1 steps.
std::vector<Vec2> RopeTest::Simulate(Vec2 from, Vec2 velocity, int steps) const {
    std::vector<Vec2> points;
    Vec2 p = from;
    Vec2 v = velocity;
    for (int i = 0; i < steps; ++i) {
        RopeGun::FlightStep(p, v, RopeGun::TipSimulationStep, rope_->FlightGravityVector(),
                            rope_->BounceRetention());
        points.push_back(p);
    }
    return points;
}

Vec2 RopeTest::BodyAt() const {
    return player_->transform().Position().xy();
}

}  // namespace plimo::test
