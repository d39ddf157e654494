#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RopeFixture.h"
#include "engine/GameObject.h"
#include "engine/input/InputDevices.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/GameLoop.h"
#include "run/PlayerMotor.h"
#include "services/PlimoAudio.h"
#include "services/Sfx.h"

namespace plimo::test {
namespace {

using engine::Key;
using engine::Vec2;

// Counts the physics steps, so that speeds can be checked against the time they had.
class StepCounter : public engine::Component {
  public:
    void OnPhysicsStep() override { ++steps; }
    int steps = 0;
};

// The rope's run (loop, input, creature) over a floor whose top is y = 0, with a narrow ledge,
// a stand-in for a cup's rim, whose top is y = 2 around x = 3; the creature has its motor.
class PlayerMotorTest : public RopeTest {
  protected:
    static constexpr float StandY = 0.43f;  // half the motor's body box above the floor

    void Build() override {
        RopeTest::Build();
        AddBox("Floor", {0, -0.5f}, {13, 1});
        AddBox("Rim", {3, 1.9f}, {0.2f, 0.2f});
        motor_ = player_->AddComponent<PlayerMotor>();
        steps_ = player_->AddComponent<StepCounter>();
    }
    void TearDown() override {
        PlimoAudio::ClipOverride = nullptr;
        RopeTest::TearDown();
    }
    static void AddBox(const char* name, Vec2 at, Vec2 size) {
        engine::GameObject* box = engine::GameObject::Create(name);
        box->transform().SetPosition({at.x, at.y, 0});
        box->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    }

    engine::Rigidbody2D& Body() const { return *player_->GetComponent<engine::Rigidbody2D>(); }
    // Puts the creature at rest at a point and lets the world take it up.
    void PutAt(Vec2 at) {
        Body().SetVelocity({0, 0});
        Body().SetPosition(at);
        player_->transform().SetPosition2D(at);
    }
    void Settle(Vec2 at) {
        PutAt(at);
        RunFrames(20);
    }
    static void Press(Key key, bool down = true) {
        engine::InputDevices::Get()->Inject(engine::KeyEvent{key, down});
    }
    void Tap(Key key) {
        Press(key);
        RunFrames(1);
        Press(key, false);
    }
    // Runs the frames and tells whether the creature took off upwards meanwhile.
    bool Jumped(int frames) {
        bool jumped = false;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            jumped = jumped || Body().Velocity().y > motor_->JumpSpeed() / 2;
        }
        return jumped;
    }
    std::vector<std::string>& SpyOnSounds() {
        PlimoAudio::ClipOverride = [this](std::string_view name) -> std::optional<std::string> {
            sounds_.emplace_back(name);
            return std::nullopt;
        };
        return sounds_;
    }
    int Count(const char* sound) const {
        int n = 0;
        for (const std::string& s : sounds_)
            n += s == sound;
        return n;
    }

    PlayerMotor* motor_ = nullptr;
    StepCounter* steps_ = nullptr;
    std::vector<std::string> sounds_;
};

TEST_F(PlayerMotorTest, SetsUpTheBodyAndItsBox) {
    EXPECT_FLOAT_EQ(Body().GravityScale(), motor_->GravityScale());
    EXPECT_TRUE(Body().FreezeRotation());
    EXPECT_TRUE(Body().ContinuousCollision());
    EXPECT_FALSE(Body().SleepingAllowed());
    EXPECT_EQ(Body().InterpolationMode(), engine::Rigidbody2D::Interpolation::Interpolate);
    EXPECT_EQ(player_->GetComponent<engine::BoxCollider2D>()->Size(), PlayerMotor::ColliderSize);
}

// The cast starts inside the creature's own box; it must look past it to what lies below.
TEST_F(PlayerMotorTest, TheGroundCheckFindsTheFloorAndARimButNotTheAir) {
    StartPlaying();
    struct Case {
        const char* where;
        Vec2 at;
        int frames;
        bool grounded;
    };
    for (const Case& c :
         {Case{"floor", {0, StandY}, 20, true}, Case{"rim", {3.1f, 2 + StandY}, 20, true},
          Case{"air", {0, 6}, 2, false}}) {
        SCOPED_TRACE(c.where);
        PutAt(c.at);
        RunFrames(c.frames);
        EXPECT_EQ(motor_->IsGrounded(), c.grounded);
        EXPECT_EQ(motor_->IsTouchingGround(), c.grounded);
    }
}

TEST_F(PlayerMotorTest, JumpsFromTheFloorAndFromARim) {
    StartPlaying();
    for (Vec2 at : {Vec2{0, StandY}, Vec2{3.1f, 2 + StandY}}) {
        Settle(at);
        Tap(Key::Space);
        EXPECT_TRUE(Jumped(10)) << at.x;
        EXPECT_GT(Body().Position().y, at.y + 0.8f);
        RunFrames(60);
    }
}

// Walking speeds up in the air at 8 a second per unit of air control, up to the walking speed,
// and on the ground (at 80 a second) close to it; the cards change both.
TEST_F(PlayerMotorTest, WalkingSpeedsUpTowardsTheWalkingSpeed) {
    StartPlaying();
    struct Case {
        const char* name;
        float moveSpeed;
        float airControl;
    };
    for (const Case& c : {Case{"defaults", 0, 0}, Case{"cards", 10, -10}}) {
        SCOPED_TRACE(c.name);
        motor_->AddMoveSpeed(c.moveSpeed);
        motor_->AddAirControl(c.airControl);
        const float top = motor_->WalkSpeed();
        const float airRate = motor_->AirControl() * PlayerMotor::AirAccelerationPerControl;
        EXPECT_FLOAT_EQ(top, c.moveSpeed > 0 ? 14.f : 8.5f);

        // High in the air, where nothing rubs.
        PutAt({-5, 40});
        Press(Key::RightArrow);
        RunFrames(1);
        const int start = steps_->steps;
        for (int i = 0; i < 20; ++i) {
            RunFrames(1);
            const float expected = std::min(top, airRate * (steps_->steps - start) * 0.02f);
            EXPECT_NEAR(Body().Velocity().x, expected, 1e-3f) << i;
        }
        Press(Key::RightArrow, false);

        // On the floor the floor's friction holds it a little below the walking speed.
        Settle({-4, StandY});
        Press(Key::RightArrow);
        RunFrames(30);
        EXPECT_GT(Body().Velocity().x, 0.85f * top);
        EXPECT_LE(Body().Velocity().x, top + 1e-3f);
        Press(Key::RightArrow, false);
        RunFrames(30);
    }
}

// A jump pressed shortly after leaving the ground still jumps (coyote time, 0.12 s), and one
// pressed shortly before landing jumps on landing (jump buffer, 0.14 s). The creature is lifted
// 8 units into the air at rest, so it falls for about 0.41 s.
TEST_F(PlayerMotorTest, CoyoteTimeAndJumpBuffer) {
    StartPlaying();
    struct Case {
        const char* name;
        int pressAfterFrames;
        bool jumps;
    };
    for (const Case& c :
         {Case{"just off the ground", 2, true}, Case{"well off the ground", 12, false},
          Case{"just before landing", 22, true}, Case{"well before landing", 13, false}}) {
        SCOPED_TRACE(c.name);
        Settle({0, StandY});
        ASSERT_TRUE(motor_->IsGrounded());
        PutAt({0, 8 + StandY});
        RunFrames(c.pressAfterFrames);
        Tap(Key::Space);
        EXPECT_EQ(Jumped(45), c.jumps);
        RunFrames(90);
    }
}

TEST_F(PlayerMotorTest, TheWallClampKeepsTheBodyOffBothWalls) {
    StartPlaying();
    // With the default box (half width 0.41) the clearance of 0.45 + 0.16 applies.
    EXPECT_FLOAT_EQ(motor_->WallLimit(), 5.89f);
    for (float side : {-1.f, 1.f}) {
        PutAt({side * 7, 3});
        Body().SetVelocity({side * 5, 0});
        RunFrames(2);
        EXPECT_FLOAT_EQ(Body().Position().x, side * 5.89f);
        EXPECT_EQ(Body().Velocity().x, 0);
    }
}

// A landing from high up asks for the landing sound; a soft one (slower than 4) does not.
TEST_F(PlayerMotorTest, AHardLandingAsksForTheLandingSound) {
    StartPlaying();
    Settle({0, StandY});
    SpyOnSounds();
    RunFrames(20);
    EXPECT_EQ(Count(Sfx::Land), 0);
    PutAt({0, StandY + 0.05f});
    RunFrames(20);
    EXPECT_EQ(Count(Sfx::Land), 0);
    PutAt({0, StandY + 3});
    RunFrames(30);
    EXPECT_EQ(Count(Sfx::Land), 1);
}

// While the rope has the creature (seated, aiming, flying, pulled back) or a knock still throws
// it, the motor walks nothing and drops a jump pressed meanwhile.
TEST_F(PlayerMotorTest, TheMotorIsQuietWhileTheRopeHasTheCreature) {
    StartPlaying();
    enum class Hold { Seat, Aim, Fly, PullBack, Knock };
    struct Case {
        const char* name;
        Hold hold;
        E_SHOT phase;
    };
    const Case cases[] = {
        {"seated", Hold::Seat, E_SHOT::HOLD},   {"aiming", Hold::Aim, E_SHOT::IDLE},
        {"flying", Hold::Fly, E_SHOT::OUT},     {"pulled back", Hold::PullBack, E_SHOT::BACK},
        {"knocked", Hold::Knock, E_SHOT::IDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settle({0, StandY});
        switch (c.hold) {
            case Hold::Seat:
                Rope().SeatOn(AddCup({0, 4}));
                break;
            case Hold::Aim:
                Aim({0, 1}, 5);
                break;
            case Hold::Fly:
            case Hold::PullBack:
                Aim({0, 2}, 5);
                Release();
                if (c.hold == Hold::PullBack) {
                    RunFrames(20);
                    Rope().BeginReturn();
                }
                break;
            case Hold::Knock:
                Rope().KnockAway({2, 6});
                break;
        }
        ASSERT_EQ(Rope().Phase(), c.phase);
        const float vx = Body().Velocity().x;
        Press(Key::LeftArrow);
        Tap(Key::Space);
        RunFrames(1);
        EXPECT_EQ(motor_->JumpBufferRemaining(), 0);
        EXPECT_NEAR(Body().Velocity().x, vx, 1e-4f);
        Press(Key::LeftArrow, false);
        engine::InputDevices::Get()->Inject(
            engine::TouchEvent{1, engine::TouchAction::Up, std::nullopt});
        Rope().EndShot();
        RunFrames(60);
    }
}

}  // namespace
}  // namespace plimo::test
