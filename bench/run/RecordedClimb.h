#pragma once

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <vector>

#include "BenchOptions.h"
#include "engine/EngineOptions.h"
#include "engine/SceneManager.h"
#include "run/PlimoClimbScene.h"
#include "services/GameScenes.h"
#include "services/PlimoAudio.h"

// The run scene as the climb benchmarks play it: the autoplayer's climb is recorded once and
// replayed, with the course, health, rope and audio host (mixing without a sound device).
namespace plimo::bench {

inline constexpr int kClimbFrames = 28900;
inline constexpr uint64_t kClimbSeed = 11;
inline constexpr int kClimbWidth = 390;
inline constexpr int kClimbHeight = 844;

inline std::filesystem::path ClimbFolder() {
    return std::filesystem::temp_directory_path() / "plimo-bench-climb";
}

inline engine::EngineOptions ClimbOptions(bool withWindow, int width = kClimbWidth,
                                          int height = kClimbHeight) {
    // A fresh store each time: the stored statistics must not change the climb.
    std::filesystem::remove_all(ClimbFolder() / "data");
    engine::EngineOptions o = HeadlessOptions(ClimbFolder() / "data", true);
    o.withWindow = withWindow;
    o.withAudio = true;
    o.screenWidth = width;
    o.screenHeight = height;
    o.seed = kClimbSeed;
    return o;
}

inline void LoadRun() {
    engine::SceneManager::Register(GameScenes::PlimoRun, PlimoClimbScene::Build);
    engine::SceneManager::Register(GameScenes::PlimoMenu, [] {});
    engine::SceneManager::LoadNow(GameScenes::PlimoRun);
    // The game's audio host follows scene loads from the first one on, as at start-up.
    PlimoAudio::Boot();
}

// Frame times (seconds) summed up, in microseconds.
struct FrameStats {
    double meanUs = 0;
    double p99Us = 0;
    double maxUs = 0;
    double maxAtFrame = 0;
    double over500Us = 0;
    double total = 0;

    explicit FrameStats(std::vector<double> frames) {
        if (frames.empty()) return;
        maxAtFrame =
            static_cast<double>(std::max_element(frames.begin(), frames.end()) - frames.begin());
        total = std::accumulate(frames.begin(), frames.end(), 0.0);
        std::sort(frames.begin(), frames.end());
        meanUs = total / static_cast<double>(frames.size()) * 1e6;
        p99Us = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)] * 1e6;
        maxUs = frames.back() * 1e6;
        over500Us = static_cast<double>(frames.end() -
                                        std::upper_bound(frames.begin(), frames.end(), 500e-6));
    }
};

}  // namespace plimo::bench
