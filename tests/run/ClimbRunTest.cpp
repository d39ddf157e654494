/*
 * Builds the run scene and checks what it holds at the start, what it has loaded by then and how
 * it copes with a missing picture. A recorded input file then drives a pause and a resume, checked
 * at fixed frame numbers. The same recording is played by the game binary in the last tests, which
 * read its settings file afterwards to see what a run stores and what it keeps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "EngineFixture.h"
#include "GameProcess.h"
#include "course/InfiniteClimb.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/ClimbCardScreen.h"
#include "run/GameLoop.h"
#include "run/PlimoClimbScene.h"
#include "run/WallRing.h"
#include "services/AugmentRow.h"
#include "services/GameScenes.h"
#include "services/PlimoAudio.h"
#include "services/Sfx.h"
#include "services/ShopCatalog.h"

namespace plimo::test {
namespace {

// The first frame after the loop's 0.2 s start grace.
constexpr long long RunStartFrame = 12;

// Built from the source directory, so the recording is found whatever directory the test runs in.
const std::filesystem::path kReplay =
    std::filesystem::path(PLIMO_SOURCE_DIR) / "tests/run/pause_resume.jsonl";

class ClimbSceneTest : public EngineTest {
  protected:
    // Each test begins with a loaded scene and no replay. A test that needs the recording calls
    // Start again, which starts the engine and loads the scene anew.
    void SetUp() override { Start({}); }
    void Start(std::filesystem::path replay) {
        engine::EngineOptions options = DefaultOptions();
        options.withPhysics = true;
        options.inputReplay = std::move(replay);
        StartEngine(options);
        engine::SceneManager::Register(GameScenes::PlimoRun, PlimoClimbScene::Build);
        ASSERT_TRUE(engine::SceneManager::LoadNow(GameScenes::PlimoRun));
    }
};

TEST_F(ClimbSceneTest, HoldsTheShaftTheCreatureAndTheCamera) {
    for (const char* path : {"GameInput", "GameLoop", "PrototypeArena", "Player",
                             "Player/FigmaCharacter/Character", "Level/Wall_L/Visual",
                             "Level/Wall_R/Visual", "Level/Ground/Visual", "Main Camera/Mine"}) {
        // The path is added to the message because a failed lookup alone would not tell which
        // object is absent.
        EXPECT_NE(engine::GameObject::Find(path), nullptr) << path;
    }
    EXPECT_FLOAT_EQ(engine::GameObject::Find("Level/Wall_L")->transform().Position().x, -6.5f);
    EXPECT_FLOAT_EQ(engine::GameObject::Find("Level/Wall_R")->transform().Position().x, 6.5f);
    EXPECT_FLOAT_EQ(engine::GameObject::Find("Level/Ground")->transform().Position().y, 0);
    EXPECT_EQ(engine::GameObject::Find("Main Camera/Mine")->Layer(), engine::Layers::kBackdrop);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    // Five frames stay well short of the frame on which the run starts itself, so the scene is
    // still on the title when the body is checked.
    RunFrames(5);
    // Frozen on the title, where the course put it: in the start cup's seat.
    engine::GameObject* player = engine::GameObject::Find("Player");
    // A kinematic body is not pulled down by gravity, so the creature stays on the seat point
    // compared below.
    EXPECT_EQ(player->GetComponent<engine::Rigidbody2D>()->Type(),
              engine::Rigidbody2D::BodyType::Kinematic);
    ASSERT_NE(InfiniteClimb::Current(), nullptr);
    const engine::Vec2 seat = InfiniteClimb::Current()->StartCup()->SeatPoint();
    EXPECT_NEAR(player->transform().Position().x, seat.x, 1e-3f);
    EXPECT_NEAR(player->transform().Position().y, seat.y, 1e-3f);
}

// An install without the creature's picture still shows whom the player steers, at the
// creature's size, and says once which file is missing.
using ClimbSceneBrokenInstallTest = EngineTest;

// Uses the bare engine fixture, since ClimbSceneTest would already have started on the complete
// resources before the test could swap them.
TEST_F(ClimbSceneBrokenInstallTest, AMissingCreaturePictureGetsAStandInAndOneLogLine) {
    TempDir resources;
    // The picture is removed from a temporary copy, so the baked resources shared with other tests
    // stay whole.
    std::filesystem::copy(PLIMO_BAKED_RESOURCES, resources.Path(),
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(resources.Path() / "PlimoLeap/Climb/plimo_goggle.png");
    // Created before the engine starts, so that messages from start and scene load are captured as
    // well.
    engine::LogCapture log;
    engine::EngineOptions options = DefaultOptions();
    options.withPhysics = true;
    options.resourcesDir = resources.Path();
    StartEngine(options);
    engine::SceneManager::Register(GameScenes::PlimoRun, PlimoClimbScene::Build);
    ASSERT_TRUE(engine::SceneManager::LoadNow(GameScenes::PlimoRun));
    // Time for a message repeated every frame to show up; the count at the end must still be one.
    RunFrames(30);
    const auto* character = engine::GameObject::Find("Player/FigmaCharacter/Character");
    ASSERT_NE(character, nullptr);
    const auto* renderer = character->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetSprite(), nullptr);
    // Accepts a height from 1.5 to 1.9 units.
    EXPECT_NEAR(renderer->GetSprite()->Size().y, 1.7f, 0.2f);
    EXPECT_EQ(log.Count("PlimoLeap/Climb/plimo_goggle"), 1);
}

// Nothing loads the first time it is used in play: the shop's cosmetics and every sound effect
// are in memory before the scene's first frame.
TEST_F(ClimbSceneTest, LoadsItsDataCosmeticsAndSoundsBeforeTheFirstFrame) {
    PlimoAudio::Boot();
    // The cache is asked by type and path together, so an entry under the same path but of another
    // type would not do.
    EXPECT_NE(engine::Resources::Cached(typeid(ShopCatalog), ShopCatalog::ResourcePath), nullptr);
    for (const char* name : Sfx::All) {
        EXPECT_NE(engine::Resources::Cached(typeid(engine::AudioClip), PlimoAudio::ClipPath(name)),
                  nullptr)
            << name;
    }
    // A card's id is also the name of its picture in the cards folder, so a card listed without a
    // picture fails here by name.
    for (const std::string& card : AugmentRow::PlimoLeapCards()) {
        EXPECT_NE(
            engine::Resources::Cached(typeid(engine::Sprite), ClimbCardScreen::CardsFolder + card),
            nullptr)
            << card;
    }
    // No frame has run since the load, so everything found above was loaded by the scene or by the
    // Boot call.
    EXPECT_EQ(engine::Time::FrameCount(), 0);
}

// The recording fixes the timeline: title at frame 11, playing at 12 and 20, paused by 40 and
// still at 69, playing again at 70. The checks on both sides of 12 and 70 pin those changes to the
// exact frame.
TEST_F(ClimbSceneTest, TheRunStartsItselfAndTheReplayPausesAndResumesIt) {
    Start(kReplay);
    // Goes to an absolute frame number and does nothing if that is already reached. It relies on
    // the frame count rising during a pause too; otherwise the wait for frame 69 would never end.
    auto runTo = [this](long long frame) {
        while (engine::Time::FrameCount() < frame)
            RunFrames(1);
    };
    // No title screen: the interface starts the run as soon as the start grace is over.
    runTo(RunStartFrame - 1);
    EXPECT_EQ(GameLoop::Current()->State(), E_PHASE::TITLE);
    runTo(RunStartFrame);
    EXPECT_EQ(GameLoop::Current()->State(), E_PHASE::PLAYING);
    runTo(20);
    EXPECT_EQ(GameLoop::Current()->State(), E_PHASE::PLAYING);
    runTo(40);
    EXPECT_EQ(GameLoop::Current()->State(), E_PHASE::PAUSED);
    // Pausing stops scaled time entirely, and the resume has to bring it back to 1.
    EXPECT_EQ(engine::Time::Scale(), 0);
    runTo(69);
    EXPECT_EQ(GameLoop::Current()->State(), E_PHASE::PAUSED);
    runTo(70);
    EXPECT_EQ(GameLoop::Current()->State(), E_PHASE::PLAYING);
    EXPECT_EQ(engine::Time::Scale(), 1);
}

// The game binary as a player runs it, with the settings read back from its file afterwards.
class ClimbProcessTest : public ::testing::Test {
  protected:
    int RunGame(int frames) const { return game_.Play(frames, kReplay); }
    std::map<std::string, std::string> Stored() const { return game_.Stored(); }
    GameProcess game_;
};

TEST_F(ClimbProcessTest, APauseAndResumeStoresNothing) {
    // Ninety frames go past the resume at frame 70, so both the pause and the resume have happened
    // before the game exits.
    ASSERT_EQ(RunGame(90), 0);
    std::string keys;
    for (const auto& [key, value] : Stored())
        keys += key + " ";
    // The stray keys are joined into one string, so a failure names them instead of giving only a
    // number.
    EXPECT_EQ(keys, "");
}

TEST_F(ClimbProcessTest, StoredProgressSurvivesRunsAndOldSettingsMoveOnce) {
    engine::Prefs::Open(game_.DataDir() / engine::Prefs::kFileName);
    engine::Prefs::SetInt("PlimoLeap.BestHeight", 250);
    engine::Prefs::SetFloat("TovRask.Settings.Music", 0.3f);
    ASSERT_TRUE(engine::Prefs::Save());
    // Closed before the game starts, so that the other process finds the finished file.
    engine::Prefs::Close();

    ASSERT_EQ(RunGame(90), 0);
    // The second run starts from settings that have already been moved, and must leave them as
    // they are.
    ASSERT_EQ(RunGame(90), 0);

    std::map<std::string, std::string> stored = Stored();
    EXPECT_EQ(stored["PlimoLeap.BestHeight"], "250");
    ASSERT_TRUE(stored.contains("PlimoLeap.Settings.Music"));
    // Values come back as text, and 0.3f is not exactly 0.3, hence the small tolerance.
    EXPECT_NEAR(std::stod(stored["PlimoLeap.Settings.Music"]), 0.3, 1e-6);
    // Two entries, the best height and the music setting under its new key, mean that the old key
    // is gone and the runs added nothing.
    EXPECT_EQ(stored.size(), 2u);
}

}  // namespace
}  // namespace plimo::test
