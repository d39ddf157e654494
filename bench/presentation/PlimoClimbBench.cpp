#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchOptions.h"
#include "course/DamageSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/InputDevices.h"
#include "presentation/PlimoClimb.h"
#include "run/PlayerHealth.h"
#include "run/PlimoClimbScene.h"
#include "run/RisingHand.h"
#include "services/GameScenes.h"

// The run's look after every update, with everything it draws live: the creature seated in its
// cup with the cup's frame, the hurt flash with its shake and dizzy face, the backdrop tiles,
// and the chasing hand with its glow and the surprised face.
namespace {

void BM_PlimoClimbLateUpdate(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "plimo-bench-look";
    std::filesystem::remove_all(folder);
    engine::EngineOptions o = plimo::bench::HeadlessOptions(folder, true);
    o.screenWidth = 390;
    o.screenHeight = 844;
    engine::Engine engine(o);
    engine::SceneManager::Register(plimo::GameScenes::PlimoRun, plimo::PlimoClimbScene::Build);
    engine::SceneManager::Register(plimo::GameScenes::PlimoMenu, [] {});
    engine::SceneManager::LoadNow(plimo::GameScenes::PlimoRun);
    for (int i = 0; i < 15; ++i)
        engine.Frame();
    auto* devices = engine::InputDevices::Get();
    devices->Inject(engine::KeyEvent{engine::Key::Enter, true});
    engine.Frame();
    devices->Inject(engine::KeyEvent{engine::Key::Enter, false});
    for (int i = 0; i < 15; ++i)
        engine.Frame();

    plimo::RisingHand::Chasing = true;
    auto* health = engine::GameObject::Find("Player")->GetComponent<plimo::PlayerHealth>();
    health->TakeDamage(1, true, "bench", plimo::DamageSource::Generic);
    engine.Frame();
    plimo::PlimoClimb* climb = plimo::PlimoClimb::Current();
    for (auto _ : state) {
        climb->OnLateUpdate();
        benchmark::DoNotOptimize(climb->Look().Wobble());
    }
    plimo::RisingHand::Chasing = false;
}
BENCHMARK(BM_PlimoClimbLateUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
