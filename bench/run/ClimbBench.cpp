#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <numeric>
#include <vector>

#include "AutoPlayer.h"
#include "engine/Engine.h"
#include "run/GameLoop.h"
#include "run/RecordedClimb.h"

// The run scene over a recorded climb: the autoplayer climbs once while its input is recorded,
// then the recording is replayed and every frame is timed. The replay is what is measured, so
// the autoplayer's own shot planning stays out of the figures. Recorded in this process first,
// so the pictures are warm; FreshProcessBench has the same replay in a process of its own.
namespace {

using plimo::bench::ClimbFolder;
using plimo::bench::ClimbOptions;
using plimo::bench::kClimbFrames;
using plimo::bench::LoadRun;

std::filesystem::path RecordingFile() {
    return ClimbFolder() / "climb.replay";
}

// Records the climb once per process.
void Record() {
    static bool recorded = false;
    if (recorded) return;
    recorded = true;
    std::filesystem::create_directories(ClimbFolder());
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
    const plimo::bench::FrameStats stats(frames);
    state.counters["max_at_frame"] = stats.maxAtFrame;
    state.counters["mean_us"] = stats.meanUs;
    state.counters["p99_us"] = stats.p99Us;
    state.counters["max_us"] = stats.maxUs;
    state.counters["over_500us"] = stats.over500Us;
    state.counters["fps"] = static_cast<double>(frames.size()) / stats.total;
    state.counters["height"] = height;
}
BENCHMARK(BM_RunFrameOverRecordedClimb)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
