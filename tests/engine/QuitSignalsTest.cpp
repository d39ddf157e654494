#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <random>
#include <string>

#include "EngineFixture.h"
#include "KilledWriter.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"

namespace plimo::test {
namespace {

using engine::Prefs;

std::string Payload(int n) {
    return std::string(20000, static_cast<char>('a' + n % 26)) + std::to_string(n);
}

// Saves in the background every frame, as play does, and tells the parent each value handed.
class SavesEveryFrame : public engine::Component {
  public:
    void OnUpdate() override {
        ++n_;
        Prefs::SetInt("counter", n_);
        Prefs::SetString("payload", Payload(n_));
        Prefs::SaveInBackground();
        KilledWriter::Confirm(n_);
    }

  private:
    int n_ = 0;
};

// The game half of the signal test below: runs only in the child process that test starts.
TEST(QuitSignalsChild, SavesEveryFrame) {
    const auto file = KilledWriter::ChildFile();
    if (!file) GTEST_SKIP() << "only runs as the child of the signal test";
    engine::EngineOptions options;
    options.headless = true;
    options.fixedClock = true;
    options.withWindow = false;
    options.withPhysics = false;
    options.withAudio = false;
    options.resourcesDir = PLIMO_BAKED_RESOURCES;
    options.dataDir = file->parent_path();
    options.scene = "SavesEveryFrame";
    engine::SceneManager::Register(options.scene, [] {
        engine::GameObject::Create("saver")->AddComponent<SavesEveryFrame>();
    });
    engine::Engine engine(options);
    EXPECT_EQ(engine.Run(), 0);
}

// SIGTERM and SIGINT end the game as closing its window does: the frame ends, every save handed
// to the writer (the newest included) reaches the file, and the process exits normally.
TEST(QuitSignalsTest, ASignalDuringBackgroundSavesQuitsAfterTheNewestSaveLands) {
    TempDir dir;
    const std::filesystem::path file = dir.Path() / Prefs::kFileName;
    std::mt19937 rng(5);
    for (int round = 0; round < 10; ++round) {
        const int signal = round % 2 ? SIGINT : SIGTERM;
        int status = 0;
        const int newest = KilledWriter::RunAndKill("QuitSignalsChild.SavesEveryFrame", file, rng,
                                                    signal, &status);
        SCOPED_TRACE("round " + std::to_string(round) + ", signal " + std::to_string(signal));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        ASSERT_GT(newest, 0);
        Prefs::Open(file);
        EXPECT_EQ(Prefs::GetInt("counter"), newest);
        EXPECT_EQ(Prefs::GetString("payload"), Payload(newest));
        Prefs::Close();
        std::filesystem::remove(file);
    }
}

}  // namespace
}  // namespace plimo::test
