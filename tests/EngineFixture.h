#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace plimo::test {

// A fresh temporary folder, removed afterwards.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// An engine on a fixed 1/60 s clock with its own settings folder and the baked resources.
// Platform layers are off unless a test asks for them.
class EngineTest : public ::testing::Test {
  protected:
    void TearDown() override;

    // Starts the engine; call again to restart it on the same data folder.
    void StartEngine(engine::EngineOptions options = {});
    void StopEngine();
    static engine::EngineOptions DefaultOptions();
    // Registers a scene under a unique name and loads it at once.
    void LoadScene(std::function<void()> builder);
    void RunFrames(int frames);

    engine::Engine& Engine() { return *engine_; }
    const std::filesystem::path& DataDir() const { return data_.Path(); }

  private:
    TempDir data_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace plimo::test
