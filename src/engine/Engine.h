#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/EngineOptions.h"
#include "engine/World.h"

namespace engine {

enum class BootStage { BeforeFirstSceneLoad, AfterFirstSceneLoad };

// The frame loop. Per frame: the device snapshot, pending start hooks, 0..n fixed physics
// steps of 0.02 s of scaled time (component hooks, then the physics world), frame updates in
// frame order, routines, late frame updates in frame order, rendering, then the end of the
// frame: deferred destroys and a pending scene load.
class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* Get();

    const EngineOptions& Options() const { return options_; }
    World& GetWorld() { return *world_; }

    void AddModule(std::unique_ptr<EngineModule> module);
    template <class T>
    T* FindModule() const {
        for (const auto& m : modules_) {
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        }
        return nullptr;
    }

    // Hooks the game registers once per process; they run at every boot.
    static void AddBootHook(BootStage stage, std::function<void()> hook);

    // Runs the before-first-scene hooks, loads the scene at once, then the after hooks.
    bool Boot(std::string_view firstScene);
    // One frame of the loop.
    void Frame();
    // Frames until a quit or the frame limit; returns the process exit code.
    int Run();
    long long FramesRun() const { return framesRun_; }

  private:
    void AddPlatformModules();
    // Every module's Stopping, once.
    void StopModules();
    double NextFrameDelta();

    EngineOptions options_;
    std::unique_ptr<World> world_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    long long framesRun_ = 0;
    double lastFrameSeconds_ = -1;
    bool stopped_ = false;
};

}  // namespace engine
