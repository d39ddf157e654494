/*
 * Gives each test its own temporary folder and an engine that is stopped before the folder is
 * removed. Every start overwrites the data folder in the given options, so a restarted engine sees
 * what the last one left there. Running frames needs an engine that has already been started.
 */
#include "EngineFixture.h"

#include <atomic>
#include <random>

#include "engine/SceneManager.h"

namespace plimo::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("plimo-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

engine::EngineOptions EngineTest::DefaultOptions() {
    engine::EngineOptions o;
    o.headless = true;
    o.fixedClock = true;
    o.seed = 1234;
    o.resourcesDir = PLIMO_BAKED_RESOURCES;
    o.withWindow = false;
    o.withPhysics = false;
    o.withAudio = false;
    return o;
}

void EngineTest::TearDown() {
    StopEngine();
}

void EngineTest::StartEngine(engine::EngineOptions options) {
    // Assigning to the pointer alone would build the new engine while the old one still lived.
    StopEngine();
    options.dataDir = data_.Path();
    engine_ = std::make_unique<engine::Engine>(options);
}

void EngineTest::StopEngine() {
    engine_.reset();
}

void EngineTest::LoadScene(std::function<void()> builder) {
    if (!engine_) StartEngine(DefaultOptions());
    static int counter = 0;
    std::string name = "TestScene" + std::to_string(++counter);
    engine::SceneManager::Register(name, std::move(builder));
    engine::SceneManager::LoadNow(name);
}

void EngineTest::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_->Frame();
}

}  // namespace plimo::test
