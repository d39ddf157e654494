#include "engine/Engine.h"

#include <cassert>
#include <chrono>
#include <cstdio>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/QuitSignals.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {
namespace {

Engine* gEngine = nullptr;

// The fixed clock's frame, and the guess for the first frame of a real-time run.
constexpr double kFixedFrameSeconds = 1.0 / 60.0;

std::vector<std::function<void()>>& Hooks(BootStage stage) {
    static std::vector<std::function<void()>> before, after;
    return stage == BootStage::BeforeFirstSceneLoad ? before : after;
}

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Pictures are large blocks, decoded on worker threads and freed on the main thread once the
// renderer holds them. glibc raises its mmap threshold to the largest block freed so far, after
// which such blocks come from the heaps, which keep what is freed in their middle: memory would
// grow with every picture given back. A threshold fixed once keeps each large block mapped on
// its own, so freeing it gives it back to the system.
void KeepLargeBlocksMapped() {
#ifdef __GLIBC__
    constexpr int kLargeBlockBytes = 128 * 1024;
    static const bool set = mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes) == 1;
    (void)set;
#endif
}

void RunHooks(BootStage stage) {
    for (auto& hook : Hooks(stage)) {
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Error(std::string("start-up hook failed: ") + e.what());
        }
    }
}

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    assert(!gEngine && "one engine at a time");
    gEngine = this;
    KeepLargeBlocksMapped();
    Log::SetVerbose(options_.verbose);
    Time::Reset();
    Application::Reset(options_.headless);
    SceneManager::Reset();
    if (options_.seed) Random::Seed(*options_.seed);
    Resources::SetRoot(options_.resourcesDir.empty() ? Resources::FindRoot(options_.executable)
                                                     : options_.resourcesDir);
    std::filesystem::path dataDir =
        options_.dataDir.empty() ? Prefs::DefaultDirectory() : options_.dataDir;
    Prefs::Open(dataDir / Prefs::kFileName);
    world_ = std::make_unique<World>();
    AddPlatformModules();
}

Engine::~Engine() {
    StopModules();
    world_.reset();
    modules_.clear();
    SceneManager::Reset();
    Resources::ClearCache();
    GlyphAtlas::Shared().Reset();
    // The store saves at quit too.
    Prefs::Close();
    Time::Reset();
    if (gEngine == this) gEngine = nullptr;
}

Engine& Engine::Current() {
    assert(gEngine && "no engine is running");
    return *gEngine;
}

Engine* Engine::Get() {
    return gEngine;
}

void Engine::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
}

void Engine::AddBootHook(BootStage stage, std::function<void()> hook) {
    Hooks(stage).push_back(std::move(hook));
}

bool Engine::Boot(std::string_view firstScene) {
    RunHooks(BootStage::BeforeFirstSceneLoad);
    if (!SceneManager::LoadNow(firstScene)) return false;
    RunHooks(BootStage::AfterFirstSceneLoad);
    for (auto& m : modules_)
        m->Started();
    return true;
}

double Engine::NextFrameDelta() {
    if (options_.FixedStep()) return kFixedFrameSeconds;
    double now = Seconds();
    int fps = Application::TargetFrameRate();
    if (lastFrameSeconds_ >= 0 && fps > 0) {
        // Pace to the target frame rate; the window's vsync may already have waited.
        double due = lastFrameSeconds_ + 1.0 / fps;
        if (now < due) {
            std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
            now = Seconds();
        }
    }
    double dt = lastFrameSeconds_ < 0 ? kFixedFrameSeconds : now - lastFrameSeconds_;
    lastFrameSeconds_ = now;
    return dt < 0 ? 0 : dt;
}

void Engine::Frame() {
    int steps = Time::BeginFrame(NextFrameDelta());
    for (auto& m : modules_)
        m->BeginFrame();
    World& world = *world_;
    world.RunStarts();
    for (int i = 0; i < steps; ++i) {
        Time::BeginPhysicsStep();
        world.RunPhysicsStep();
        for (auto& m : modules_)
            m->PhysicsStep();
        Time::EndPhysicsStep();
    }
    world.RunUpdate();
    world.RunRoutines();
    world.RunLateUpdate();
    for (auto& m : modules_)
        m->Render();
    world.EndOfFrame();
    SceneManager::PerformPendingLoad();
    for (auto& m : modules_)
        m->EndFrame();
    ++framesRun_;
}

void Engine::StopModules() {
    if (stopped_) return;
    stopped_ = true;
    for (auto& m : modules_)
        m->Stopping();
}

int Engine::Run() {
    // A platform layer may already have refused to start (say, a broken replay file).
    if (Application::QuitRequested()) return Application::ExitCode();
    const QuitSignals signals;
    if (!Boot(options_.scene)) {
        std::fprintf(stderr, "plimoleap: cannot open scene '%s'\n", options_.scene.c_str());
        return 1;
    }
    while (!Application::QuitRequested() && (options_.frames < 0 || framesRun_ < options_.frames)) {
        Frame();
        if (QuitSignals::Received()) Application::Quit();
    }
    // Stopping writes the last screenshot and the sound file; their failure is the run's.
    StopModules();
    // So is progress that could not be stored by now (the saves were tried once more).
    if (!Prefs::Save()) {
        Log::Error("quitting with progress not stored in " + Prefs::File().string() + " (" +
                   Prefs::Problem() + "); what changed since the last save that landed is lost");
        Application::Quit(kOutputFailedExitCode);
    }
    if (options_.headless) {
        Scene* active = SceneManager::Active();
        std::printf("PlimoLeap: %lld frames headless at 1/60 s, scene '%s', %d objects\n",
                    framesRun_, active ? active->Name().c_str() : "", world_->ObjectCount());
    }
    return Application::ExitCode();
}

}  // namespace engine
