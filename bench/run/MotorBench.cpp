#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchOptions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/GameLoop.h"
#include "run/PlayerMotor.h"
#include "run/PlimoClimbScene.h"
#include "run/RopeGun.h"
#include "services/GameScenes.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Frames that outlast the run's input grace.
constexpr int GraceFrames = 13;
constexpr Vec2 OnTheFloor{0, 0.43f};

// One physics step of the ground motor in the playing run scene, the creature standing on the
// floor of the shaft among the course's cups: the ground cast under its feet, the timers, the
// walking and the wall clamp.
void BM_MotorStep(benchmark::State& state) {
    engine::Engine engine(plimo::bench::HeadlessOptions(
        std::filesystem::temp_directory_path() / "plimo-bench-motor", true));
    engine::SceneManager::Register(plimo::GameScenes::PlimoRun, plimo::PlimoClimbScene::Build);
    engine::SceneManager::LoadNow(plimo::GameScenes::PlimoRun);
    for (int i = 0; i < GraceFrames; ++i)
        engine.Frame();
    plimo::GameLoop::Current()->StartFromUi();
    for (int i = 0; i < GraceFrames; ++i)
        engine.Frame();
    GameObject* player = GameObject::Find("Player");
    player->GetComponent<plimo::RopeGun>()->EndShot();
    auto* body = player->GetComponent<engine::Rigidbody2D>();
    body->SetPosition(OnTheFloor);
    player->transform().SetPosition2D(OnTheFloor);
    for (int i = 0; i < 30; ++i)
        engine.Frame();
    auto* motor = player->GetComponent<plimo::PlayerMotor>();
    if (!motor->IsGrounded()) state.SkipWithError("the creature is not on the floor");

    for (auto _ : state) {
        motor->OnPhysicsStep();
        benchmark::DoNotOptimize(motor->IsGrounded());
    }
}
BENCHMARK(BM_MotorStep);

}  // namespace
