#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RopeFixture.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "run/GameLoop.h"
#include "run/RisingHand.h"
#include "services/PlimoAudio.h"
#include "services/Sfx.h"

namespace plimo::test {
namespace {

using engine::Vec2;

// The rope's run with a hand below the creature (its picture a child named "Visual"), the
// chase switched on unless a test switches it off, and no card offers in the way.
class RisingHandTest : public RopeTest {
  protected:
    void SetUp() override {
        RisingHand::Chasing = true;
        GameLoop::AugmentsEnabled = false;
        RopeTest::SetUp();
    }
    void TearDown() override {
        RisingHand::Chasing = false;
        RisingHand::SpeedScale = 1;
        GameLoop::AugmentsEnabled = true;
        PlimoAudio::ClipOverride = nullptr;
        RopeTest::TearDown();
    }
    void Build() override {
        engine::GameObject* object = engine::GameObject::Create("RisingHand");
        visual_ = engine::GameObject::Create(RisingHand::VisualName, object);
        visual_->transform().SetLocalScale({13, 2});
        hand_ = object->AddComponent<RisingHand>();
        RopeTest::Build();
        hand_->Bind(health_);
    }
    // Playing, the hand started and the creature held in the air at y.
    void Chase(float y) {
        StartPlaying();
        Float({0, y});
        hand_->SetRunning(true);
    }
    float VisualY() const { return visual_->transform().Position().y; }
    bool AskedForTheLoop() const {
        for (const std::string& name : sounds_) {
            if (name == Sfx::HandLoop) return true;
        }
        return false;
    }
    void SpyOnSounds() {
        PlimoAudio::ClipOverride = [this](std::string_view name) -> std::optional<std::string> {
            sounds_.emplace_back(name);
            return std::nullopt;
        };
    }

    RisingHand* hand_ = nullptr;
    engine::GameObject* visual_ = nullptr;
    std::vector<std::string> sounds_;
};

TEST_F(RisingHandTest, WithoutTheChaseNothingRisesHurtsOrSounds) {
    RisingHand::Chasing = false;
    SpyOnSounds();
    Chase(hand_->SurfaceY());  // right in the hand
    RunFrames(180);
    EXPECT_FLOAT_EQ(hand_->SurfaceY(), -3.5f);
    EXPECT_EQ(Health().Current(), Health().MaxHealth());
    EXPECT_FALSE(AskedForTheLoop());
    // Shifts and the picture's placement still work.
    hand_->ShiftSurface(2);
    EXPECT_FLOAT_EQ(hand_->SurfaceY(), -1.5f);
    EXPECT_FLOAT_EQ(VisualY(), -1.5f - 1);
}

// The rise speed grows by 0.018 a unit of height from 0.95 to the cap of 3.2 (at height 125).
TEST_F(RisingHandTest, TheRiseSpeedGrowsWithTheHeightUpToTheCap) {
    StartPlaying();
    struct Case {
        int height;
        float speed;
    };
    // Height 0 is where the fixture first put the creature; a cup's seat lies below its centre.
    const float startY = 5;
    const float seatDrop = -AddCup({0, 0})->SeatPoint().y;
    for (const Case& c : {Case{0, 0.95f}, Case{50, 1.85f}, Case{125, 3.2f}, Case{300, 3.2f}}) {
        SCOPED_TRACE(c.height);
        Rope().SeatOn(AddCup({0, startY + static_cast<float>(c.height) + 0.5f + seatDrop}));
        RunFrames(2);
        ASSERT_EQ(GameLoop::Current()->Height(), c.height);
        EXPECT_NEAR(hand_->RiseSpeed(), c.speed, 1e-4f);
    }
}

TEST_F(RisingHandTest, TheSurfaceRisesOnScaledTimeWithTheSpeedScaleAndTheCards) {
    struct Case {
        const char* name;
        float speedScale;
        float card;
        float perSecond;
    };
    for (const Case& c : {Case{"as it is", 1, 1, 0.95f}, Case{"run settings", 0.5f, 1, 0.475f},
                          Case{"card", 1, 1.5f, 1.425f},
                          Case{"card at its floor", 1, 0.05f, 0.95f * RisingHand::MinCardFactor}}) {
        SCOPED_TRACE(c.name);
        RisingHand::SpeedScale = c.speedScale;
        Chase(20);
        hand_->MultiplySpeed(c.card);
        const float before = hand_->SurfaceY();
        RunFrames(60);
        EXPECT_NEAR(hand_->SurfaceY() - before, c.perSecond, 0.02f);
        EXPECT_NEAR(VisualY(), hand_->SurfaceY() - 1, 1e-4f);
        // Paused, nothing moves.
        GameLoop::Current()->PauseFromUi();
        const float paused = hand_->SurfaceY();
        RunFrames(30);
        EXPECT_FLOAT_EQ(hand_->SurfaceY(), paused);
        TearDown();
        SetUp();
    }
}

// A card pause holds the rise for its seconds of play, but the hand still hurts meanwhile; the
// hurt bypasses invulnerability, once a second, faster with damage cards.
TEST_F(RisingHandTest, PausesHoldTheRiseButNotTheHurt) {
    SpyOnSounds();
    Chase(-3.5f);
    Health().GiveIframes(10);
    hand_->AddPause(2);
    RunFrames(50);
    EXPECT_EQ(Health().Current(), Health().MaxHealth() - 1);
    EXPECT_TRUE(AskedForTheLoop());
    RunFrames(30);
    EXPECT_FLOAT_EQ(hand_->SurfaceY(), -3.5f);
    EXPECT_NEAR(hand_->PauseRemaining(), 2 - 80.f / 60, 0.02f);
    EXPECT_EQ(Health().Current(), Health().MaxHealth() - 2);
    // Out of the hand's reach the pause runs out and the rise goes on.
    Float({0, 5});
    RunFrames(60);
    EXPECT_GT(hand_->SurfaceY(), -3.5f);
    EXPECT_EQ(Health().Current(), Health().MaxHealth() - 2);
}

TEST_F(RisingHandTest, DamageCardsHurtFaster) {
    struct Case {
        float card;
        int hitsIn0_7Seconds;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.card);
        Chase(-3.5f);
        hand_->AddPause(5);  // keeps the surface where the creature is
        hand_->MultiplyDamage(c.card);
        RunFrames(42);
        EXPECT_EQ(Health().MaxHealth() - Health().Current(), c.hitsIn0_7Seconds);
        TearDown();
        SetUp();
    }
}

TEST_F(RisingHandTest, ACreatureAboveTheSurfaceIsNotHurt) {
    Chase(0);
    hand_->AddPause(5);
    RunFrames(120);
    EXPECT_EQ(Health().Current(), Health().MaxHealth());
}

}  // namespace
}  // namespace plimo::test
