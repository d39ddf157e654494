#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/GameLoop.h"
#include "run/PlayerMotor.h"
#include "run/PlimoClimbScene.h"
#include "run/RopeGun.h"
#include "services/GameScenes.h"
#include "services/PlimoAudio.h"
#include "services/Sfx.h"

namespace plimo::test {
namespace {

using engine::Vec2;

const std::filesystem::path kReplay =
    std::filesystem::path(PLIMO_SOURCE_DIR) / "tests/run/replays/walk_jump_shoot.jsonl";

// The run scene played from a replay, with the creature put on the floor of the shaft once the
// climb has started: every run seats it in the start cup, and no shot leaves it on the floor.
class GroundReplayTest : public EngineTest {
  protected:
    static constexpr long long OnTheFloorAt = 40;
    static constexpr Vec2 FloorStart{-2, 0.43f};

    void SetUp() override {
        engine::EngineOptions options = DefaultOptions();
        options.withPhysics = true;
        options.screenWidth = 390;
        options.screenHeight = 844;
        options.inputReplay = kReplay;
        StartEngine(options);
        PlimoAudio::ClipOverride = [this](std::string_view name) -> std::optional<std::string> {
            sounds_.push_back({std::string(name), engine::Time::FrameCount()});
            return std::nullopt;
        };
        engine::SceneManager::Register(GameScenes::PlimoRun, PlimoClimbScene::Build);
        ASSERT_TRUE(engine::SceneManager::LoadNow(GameScenes::PlimoRun));
    }
    void TearDown() override {
        PlimoAudio::ClipOverride = nullptr;
        EngineTest::TearDown();
    }
    void RunTo(long long frame) {
        while (engine::Time::FrameCount() < frame)
            RunFrames(1);
    }
    // The first frame at or after `from` that asked for the sound, or -1.
    long long Asked(const char* sound, long long from) const {
        for (const auto& [name, frame] : sounds_) {
            if (name == sound && frame >= from) return frame;
        }
        return -1;
    }

    struct Request {
        std::string name;
        long long frame;
    };
    std::vector<Request> sounds_;
};

TEST_F(GroundReplayTest, WalksJumpsLandsAndShootsFromTheFloor) {
    engine::GameObject* player = engine::GameObject::Find("Player");
    auto& body = *player->GetComponent<engine::Rigidbody2D>();
    auto& motor = *player->GetComponent<PlayerMotor>();
    auto& rope = *player->GetComponent<RopeGun>();

    RunTo(OnTheFloorAt);
    ASSERT_TRUE(GameLoop::Current()->IsPlaying());
    rope.EndShot();
    body.SetVelocity({0, 0});
    body.SetPosition(FloorStart);
    player->transform().SetPosition2D(FloorStart);
    RunTo(50);
    EXPECT_TRUE(motor.IsGrounded());

    // Walking: half a second of the right arrow.
    RunTo(85);
    EXPECT_GT(body.Position().x, FloorStart.x + 2.5f);
    EXPECT_NEAR(body.Position().y, FloorStart.y, 0.05f);
    EXPECT_EQ(rope.Phase(), E_SHOT::IDLE);

    // The jump, and the landing it ends in.
    float top = 0;
    while (engine::Time::FrameCount() < 125) {
        RunFrames(1);
        top = std::max(top, body.Position().y);
    }
    EXPECT_GT(top, FloorStart.y + 0.8f);
    const long long jumped = Asked(Sfx::Jump, 90);
    ASSERT_GE(jumped, 90);
    EXPECT_GT(Asked(Sfx::Land, jumped + 1), jumped);
    EXPECT_TRUE(motor.IsGrounded());

    // Aiming from the floor holds the creature; letting go shoots it from there.
    RunTo(140);
    EXPECT_TRUE(rope.IsAiming());
    RunTo(146);
    EXPECT_EQ(rope.Phase(), E_SHOT::OUT);
    EXPECT_NEAR(rope.Origin().y, FloorStart.y, 0.05f);
    EXPECT_GT(Asked(Sfx::RopeFire, 140), 0);
    // Straight up and down again: a shot from the floor lands on it, at no cost.
    RunTo(260);
    EXPECT_EQ(rope.Phase(), E_SHOT::IDLE);
    EXPECT_EQ(rope.Misses(), 0);
    EXPECT_TRUE(motor.IsGrounded());
}

}  // namespace
}  // namespace plimo::test
