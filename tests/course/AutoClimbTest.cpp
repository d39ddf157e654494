#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "EngineFixture.h"
#include "course/ClimbObstacles.h"
#include "course/InfiniteClimb.h"
#include "engine/Objects.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "run/PlimoClimbScene.h"
#include "run/RopeGun.h"
#include "services/GameScenes.h"
#include "services/PlimoPreferences.h"

namespace plimo::test {
namespace {

// Twenty floors of the run scene played through the input devices, with a fixed seed: every
// next cup the course places can be reached, obstacles included, so the climb goes on without
// a miss at a cup no shot reaches, and it passes obstacles of every kind on the way. The test
// switch keeps the creature alive through the odd miss, so the whole climb is seen. All the way up
// the walls reach past both ends of the camera's view, even while it looks ahead of a flight. With
// PLIMO_AUTOCLIMB_PICTURE set to a .png path the run is drawn (a phone screen, offscreen) and its
// last frame, far above floor 10, is written there. With PLIMO_AUTOCLIMB_SHOTS set to a folder
// the run is drawn on a tall phone (1170 x 2532) and, the first time the creature sits below
// an obstacle of a kind, that frame is written there as "<kind>.png".
class AutoClimbTest : public EngineTest {};

// Writes a picture of the first obstacle of each kind the creature sits below.
class ObstacleShots {
  public:
    explicit ObstacleShots(const char* folder) : folder_(folder ? folder : "") {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::create_directories(folder_, ec);
    }
    void Frame() {
        if (folder_.empty()) return;
        const RopeGun* rope = engine::Objects::FindFirstOfType<RopeGun>();
        const InfiniteClimb* course = InfiniteClimb::Current();
        if (!rope || !course || !rope->IsSeated() || rope->SeatedSeconds() < 0.5f) return;
        const ClimbObstacles* obstacles = course->gameObject().GetComponent<ClimbObstacles>();
        for (const ClimbObstacles::Section& section : obstacles->Sections()) {
            // The creature in a cup of its own kind (a melting cup with its timer).
            if (section.to == rope->LastSeat() &&
                section.kind == ClimbObstacles::Kind::MeltingCup && rope->SeatedSeconds() > 0.5f &&
                shot_.insert("MeltingCup_seated").second) {
                engine::Renderer::CaptureScreen().SavePng(folder_ / "MeltingCup_seated.png");
            }
            if (section.to != course->NextRing() || section.from != rope->LastSeat()) continue;
            const std::string kind(ClimbObstacles::NameOf(section.kind));
            if (!shot_.insert(kind).second) continue;
            engine::Renderer::CaptureScreen().SavePng(folder_ / (kind + ".png"));
        }
    }

  private:
    std::filesystem::path folder_;
    std::set<std::string> shot_;
};

// Both walls' pictures reach past the top and the bottom of the camera's view.
bool WallsFillTheView() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    const engine::Rect view = camera->WorldViewBounds();
    for (const char* name : {"Level/Wall_L", "Level/Wall_R"}) {
        const engine::GameObject* wall = engine::GameObject::Find(name);
        if (!wall) return false;
        float low = std::numeric_limits<float>::infinity();
        float high = -low;
        for (const engine::SpriteRenderer* tile :
             wall->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            low = std::min(low, tile->Bounds().y);
            high = std::max(high, tile->Bounds().y + tile->Bounds().height);
        }
        if (low > view.y || high < view.y + view.height) return false;
    }
    return true;
}

TEST_F(AutoClimbTest, ClimbsTwentyFloorsWithoutAMissAtAnUnreachableCup) {
    constexpr int FrameLimit = 60000;
    constexpr int Floors = 20;
    const char* picture = std::getenv("PLIMO_AUTOCLIMB_PICTURE");
    const char* shots = std::getenv("PLIMO_AUTOCLIMB_SHOTS");

    engine::EngineOptions options = DefaultOptions();
    options.withPhysics = true;
    if (picture) {
        options.withWindow = true;
        options.screenWidth = 390;
        options.screenHeight = 844;
        options.screenshot = picture;
    } else if (shots) {
        options.withWindow = true;
        options.screenWidth = 1170;
        options.screenHeight = 2532;
    }
    StartEngine(options);
    engine::SceneManager::Register(GameScenes::PlimoRun, PlimoClimbScene::Build);
    engine::SceneManager::Register(GameScenes::PlimoMenu, [] {});
    ASSERT_TRUE(engine::SceneManager::LoadNow(GameScenes::PlimoRun));
    PlimoPreferences::SetInvincible(true);

    AutoPlayer player;
    ObstacleShots pictures(shots);
    int wallGaps = 0;
    for (int frame = 0; frame < FrameLimit; ++frame) {
        const AutoPlayer::Report& r = player.Result();
        if (r.floor > Floors || r.dead) break;
        player.Step();
        RunFrames(1);
        pictures.Frame();
        if (!WallsFillTheView() && wallGaps++ == 0) {
            ADD_FAILURE() << "the walls end in view at frame " << frame << ", " << r.height << " m";
        }
    }
    EXPECT_EQ(wallGaps, 0) << "frames with the walls ending in view";
    PlimoPreferences::SetInvincible(false);
    StopEngine();  // writes the picture

    const AutoPlayer::Report& r = player.Result();
    std::printf(
        "[AutoClimb] height %d, floor %d: %d shots, %d catches, %d misses (%d at "
        "unreachable cups), %d cards\n",
        r.height, r.floor, r.shots, r.catches, r.misses, r.unreachable, r.cards);
    for (const auto& [kind, hits] : r.hurts)
        std::printf("[AutoClimb] %d hits by %s\n", hits, kind.c_str());
    for (const auto& [kind, cups] : r.passed)
        std::printf("[AutoClimb] %d cups past %s\n", cups, kind.c_str());
    for (const auto& [kind, n] : r.missed)
        std::printf("[AutoClimb] %d misses across %s\n", n, kind.c_str());
    if (r.dead) std::printf("[AutoClimb] died: %s\n", r.death.c_str());
    EXPECT_GT(r.floor, Floors);
    EXPECT_EQ(r.unreachable, 0);
    EXPECT_FALSE(r.dead);
    EXPECT_GT(r.catches, 300);
    for (const ClimbObstacles::Unlock& unlock : ClimbObstacles::Unlocks) {
        const std::string kind(ClimbObstacles::NameOf(unlock.kind));
        EXPECT_GT(r.passed.contains(kind) ? r.passed.at(kind) : 0, 0) << kind;
    }
    if (picture) {
        EXPECT_TRUE(std::filesystem::exists(picture));
    }
}

// The run scene played without the test switch, taking every card that weakens the rope, for
// a few seeds: the creature may well die (the hand, a hazard, misses), and the report says
// where and of what; but every shot it takes is at a cup the course keeps proven.
class AutoClimbSeedTest : public EngineTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(AutoClimbSeedTest, EveryShotWithoutTheTestSwitchIsAtAProvenCup) {
    constexpr int FrameLimit = 40000;
    // Ten floors hold at most sixteen offers: four rounds of the hardship deck.
    constexpr int Floors = 10;
    engine::EngineOptions options = DefaultOptions();
    options.withPhysics = true;
    options.seed = GetParam();
    StartEngine(options);
    engine::SceneManager::Register(GameScenes::PlimoRun, PlimoClimbScene::Build);
    engine::SceneManager::Register(GameScenes::PlimoMenu, [] {});
    ASSERT_TRUE(engine::SceneManager::LoadNow(GameScenes::PlimoRun));

    AutoPlayer player(AutoPlayer::Cards::Hardest);
    for (int frame = 0; frame < FrameLimit; ++frame) {
        const AutoPlayer::Report& r = player.Result();
        if (r.floor > Floors || r.dead) break;
        player.Step();
        RunFrames(1);
    }
    const AutoPlayer::Report& r = player.Result();
    std::string cards;
    for (const std::string& id : r.taken)
        cards += (cards.empty() ? "" : ", ") + id;
    std::printf(
        "[AutoClimb seed %llu] height %d, floor %d: %d shots, %d catches, %d misses (%d "
        "at unproven cups); cards: %s\n",
        static_cast<unsigned long long>(GetParam()), r.height, r.floor, r.shots, r.catches,
        r.misses, r.unreachable, cards.c_str());
    for (const auto& [kind, n] : r.missed)
        std::printf("[AutoClimb seed %llu] %d misses across %s\n",
                    static_cast<unsigned long long>(GetParam()), n, kind.c_str());
    if (r.dead) {
        std::printf("[AutoClimb seed %llu] died of \"%s\" after %s\n",
                    static_cast<unsigned long long>(GetParam()), r.death.c_str(), r.where.c_str());
    }
    EXPECT_EQ(r.unreachable, 0) << "shots at cups the course does not keep proven";
    EXPECT_GT(r.catches, 20);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoClimbSeedTest, ::testing::Values(11, 12, 13, 14));

}  // namespace
}  // namespace plimo::test
