#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <vector>

#include "AutoPlayer.h"
#include "BenchOptions.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "run/GameLoop.h"
#include "run/PlimoClimbScene.h"
#include "services/GameScenes.h"
#include "services/PlimoAudio.h"

// The run scene over a recorded climb, with its course, health, rope and audio host (mixing
// without a sound device): the autoplayer climbs once while its input is recorded, then the
// recording is replayed and every frame is timed. The replay is what is measured, so
// the autoplayer's own shot planning stays out of the figures.
namespace {

constexpr int kClimbFrames = 28900;
constexpr uint64_t kSeed = 11;
constexpr int kWidth = 390;
constexpr int kHeight = 844;

std::filesystem::path Folder() {
    return std::filesystem::temp_directory_path() / "plimo-bench-climb";
}
std::filesystem::path RecordingFile() {
    return Folder() / "climb.replay";
}

engine::EngineOptions ClimbOptions(bool withWindow) {
    // A fresh store each time: the stored statistics must not change the climb.
    std::filesystem::remove_all(Folder() / "data");
    engine::EngineOptions o = plimo::bench::HeadlessOptions(Folder() / "data", true);
    o.withWindow = withWindow;
    o.withAudio = true;
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    o.seed = kSeed;
    return o;
}

void LoadRun() {
    engine::SceneManager::Register(plimo::GameScenes::PlimoRun, plimo::PlimoClimbScene::Build);
    engine::SceneManager::Register(plimo::GameScenes::PlimoMenu, [] {});
    engine::SceneManager::LoadNow(plimo::GameScenes::PlimoRun);
    // The game's audio host follows scene loads from the first one on, as at start-up.
    plimo::PlimoAudio::Boot();
}

// Records the climb once per process.
void Record() {
    static bool recorded = false;
    if (recorded) return;
    recorded = true;
    std::filesystem::create_directories(Folder());
    engine::EngineOptions o = ClimbOptions(true);
    o.inputRecord = RecordingFile();
    engine::Engine engine(o);
    LoadRun();
    plimo::test::AutoPlayer player;
    for (int frame = 0; frame < kClimbFrames; ++frame) {
        player.Step();
        engine.Frame();
    }
}

// Every frame of the replayed climb: arg 1 with the window layer (the frame's drawing
// submitted, and on a headless run rasterised only when a picture is written), arg 0 without.
void BM_RunFrameOverRecordedClimb(benchmark::State& state) {
    Record();
    const bool withWindow = state.range(0) != 0;
    std::vector<double> frames;
    int height = 0;
    for (auto _ : state) {
        engine::EngineOptions o = ClimbOptions(withWindow);
        o.inputReplay = RecordingFile();
        engine::Engine engine(o);
        LoadRun();
        frames.clear();
        frames.reserve(kClimbFrames);
        for (int frame = 0; frame < kClimbFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            engine.Frame();
            frames.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.SetIterationTime(std::accumulate(frames.begin(), frames.end(), 0.0));
        if (plimo::GameLoop* loop = plimo::GameLoop::Current()) height = loop->Height();
    }
    state.counters["max_at_frame"] =
        static_cast<double>(std::max_element(frames.begin(), frames.end()) - frames.begin());
    const double total = std::accumulate(frames.begin(), frames.end(), 0.0);
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double share) {
        return frames[std::min(frames.size() - 1, static_cast<size_t>(share * frames.size()))];
    };
    state.counters["mean_us"] = total / frames.size() * 1e6;
    state.counters["p99_us"] = at(0.99) * 1e6;
    state.counters["max_us"] = frames.back() * 1e6;
    state.counters["over_500us"] =
        static_cast<double>(frames.end() - std::upper_bound(frames.begin(), frames.end(), 500e-6));
    state.counters["fps"] = frames.size() / total;
    state.counters["height"] = height;
}
BENCHMARK(BM_RunFrameOverRecordedClimb)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
