/*
 * Times a physics step together with the shape casts that follow it, in a headless engine with
 * physics switched on. The scene's builder hands the creature and the beams out through captured
 * references, and the timed loop then drives them directly, calling PhysicsStep itself instead of
 * running engine frames. Each iteration sets the poses, steps, syncs the transforms and casts, in
 * that order.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "BenchOptions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using plimo::bench::HeadlessOptions;

using engine::GameObject;
using engine::Vec2;

// One physics step of a climbing run: the creature's body, 30 cups up the shaft and 10
// hazards sweeping across it, followed by the casts a rope flight makes in a step.
void BM_PhysicsStepWithRunLoad(benchmark::State& state) {
    auto data = std::filesystem::temp_directory_path() / "plimo-bench-physics";
    engine::Engine engine(HeadlessOptions(data, true));
    engine::Rigidbody2D* creature = nullptr;
    std::vector<GameObject*> hazards;
    engine::SceneManager::Register("PhysicsBench", [&] {
        engine::Physics2D::SetGravity({0, -28});
        GameObject* player = GameObject::Create("Player");
        creature = player->AddComponent<engine::Rigidbody2D>();
        creature->SetGravityScale(3.4f);
        creature->SetFreezeRotation(true);
        creature->SetContinuousCollision(true);
        creature->SetSleepingAllowed(false);
        creature->SetInterpolation(engine::Rigidbody2D::Interpolation::Interpolate);
        player->AddComponent<engine::BoxCollider2D>()->SetSize({0.82f, 0.86f});
        for (int i = 0; i < 30; ++i) {
            GameObject* cup = GameObject::Create("Cup");
            // Even cups sit on the left and odd ones on the right, 4 units apart in height: cup 5
            // is at (3, 20).
            cup->transform().SetPosition({(i % 2 ? 3.f : -3.f), 4.f * i, 0});
            auto* ring = cup->AddComponent<engine::CircleCollider2D>();
            ring->SetRadius(1.05f);
            ring->SetIsTrigger(true);
        }
        for (int i = 0; i < 10; ++i) {
            GameObject* beam = GameObject::Create("Beam");
            beam->transform().SetPosition({0, 4.f * i + 2, 0});
            beam->transform().SetLocalScale({3.5f, 0.3f});
            beam->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
            hazards.push_back(beam);
        }
    });
    engine::SceneManager::LoadNow("PhysicsBench");
    engine.Frame();
    auto* physics = engine.FindModule<engine::PhysicsModule>();
    std::vector<engine::RaycastHit2D> hits;
    hits.reserve(32);
    float clock = 0;
    for (auto _ : state) {
        // The clock counts simulated time, so the poses depend on the iteration number and not on
        // the machine's speed.
        clock += engine::Time::FixedStep();
        for (size_t i = 0; i < hazards.size(); ++i) {
            // The index shifts each beam's phase by one radian, so the beams do not swing in
            // unison; x stays within 2.85 of the middle.
            float x = 2.85f * std::sin(clock * 0.9f + static_cast<float>(i));
            hazards[i]->transform().SetPosition({x, 4.f * i + 2, 0});
        }
        // The creature flies up the middle of the shaft and starts over at the top.
        Vec2 at{std::sin(clock) * 4, std::fmod(clock * 6, 40.f)};
        // Height wraps at 40: a clock of 7 gives 42, so y is 2. Position and velocity are both set
        // before each step, so the motion of the last step does not add up.
        creature->SetPosition(at);
        creature->SetVelocity({1, 8});
        physics->PhysicsStep();
        engine::Physics2D::SyncTransforms();
        for (int i = 0; i < 10; ++i) {
            // The starts rise by 0.06 from the pose set before the step, the last one 0.54 above
            // it.
            Vec2 from = at + Vec2{0, 0.06f * i};
            engine::Physics2D::CircleCastAll(from, 0.08f, {0.3f, 1}, 0.6f, hits);
            benchmark::DoNotOptimize(hits.data());
            engine::Physics2D::BoxCastAll(from, {0.82f, 0.86f}, 0, {0.3f, 1}, 0.6f, hits);
            benchmark::DoNotOptimize(hits.data());
        }
    }
}
BENCHMARK(BM_PhysicsStepWithRunLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
