/*
 * Measures the engine's own costs apart from the game: the frame loop over many trivial
 * components, a settings save, and the wait a background save puts on its caller. The frame
 * benchmark loads a scene into a headless engine, while the two settings benchmarks create no
 * engine and work on the static Prefs store alone. Both open the store in a temporary folder and
 * close it before removing that folder.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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
    // The first frame stays outside the timing, along with whatever the new components do only
    // once.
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
        // Key k gets round + k, so key 3 holds 4 in the first round and 5 in the second: no key
        // keeps its value between saves.
        for (int k = 0; k < 50; ++k)
            engine::Prefs::SetInt("PlimoLeap.Bench." + std::to_string(k), round + k);
        engine::Prefs::Save();
    }
    engine::Prefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsSave50Keys)->Unit(benchmark::kMicrosecond);

// The save a shot's end makes (the jump statistics, a couple of kilobytes of text, and one
// number), timed as the frame sees it: how long the calling thread waits. One save a frame.
void BM_SaveAsTheFrameSeesIt(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "plimo-bench-frame-save";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Prefs::Open(dir / engine::Prefs::kFileName);
    std::vector<double> waits;
    int round = 0;
    for (auto _ : state) {
        ++round;
        // Neighbouring rounds use different letters ('b' in round 1, 'c' in round 2), so the text
        // differs at every save.
        engine::Prefs::SetString("PlimoLeap.JumpStats.v1",
                                 std::string(2000, static_cast<char>('a' + round % 26)));
        engine::Prefs::SetInt("PlimoLeap.BestHeight", round);
        const auto start = std::chrono::steady_clock::now();
        engine::Prefs::SaveInBackground();
        const double wait =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        waits.push_back(wait);
        state.SetIterationTime(wait);
    }
    engine::Prefs::Close();
    std::filesystem::remove_all(dir);
    std::sort(waits.begin(), waits.end());
    // For 2000 sorted waits the index is 2000 * 99 / 100 = 1980, which leaves 19 waits after it.
    state.counters["p99_us"] = waits[std::min(waits.size() - 1, waits.size() * 99 / 100)] * 1e6;
    state.counters["max_us"] = waits.back() * 1e6;
}
BENCHMARK(BM_SaveAsTheFrameSeesIt)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
