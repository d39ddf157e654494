#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchOptions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"

namespace {

using plimo::bench::HeadlessOptions;

struct Trivial : engine::Component {
    int updates = 0;
    void OnUpdate() override { ++updates; }
    void OnLateUpdate() override { ++updates; }
};

// Frame overhead of the loop itself with 10,000 components that each update and late-update.
void BM_FrameWith10000Components(benchmark::State& state) {
    auto data = std::filesystem::temp_directory_path() / "plimo-bench-frame";
    engine::Engine engine(HeadlessOptions(data, false));
    engine::SceneManager::Register("Bench", [] {
        for (int i = 0; i < 10000; ++i)
            engine::GameObject::Create("o")->AddComponent<Trivial>();
    });
    engine::SceneManager::LoadNow("Bench");
    engine.Frame();
    for (auto _ : state)
        engine.Frame();
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMicrosecond);

// One settings save committing 50 changed keys.
void BM_SettingsSave50Keys(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "plimo-bench-prefs";
    std::filesystem::create_directories(dir);
    engine::Prefs::Open(dir / engine::Prefs::kFileName);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int k = 0; k < 50; ++k)
            engine::Prefs::SetInt("PlimoLeap.Bench." + std::to_string(k), round + k);
        engine::Prefs::Save();
    }
    engine::Prefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsSave50Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
