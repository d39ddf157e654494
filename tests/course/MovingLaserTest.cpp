/*
 * Steps moving lasers by hand through their cycle of warning, firing and rest, and checks that the
 * drawn beam, its trigger box and its danger flag agree at each point. Most tests call Advance
 * directly, which moves a laser even on the title, while frames run by the engine move it once the
 * run is live. Tests about damage start a run first and then sweep the creature across the beam at
 * the beam's current x.
 */
#include <gtest/gtest.h>

#include <memory>

#include "HazardFixture.h"
#include "course/MovingLaser.h"
#include "course/ObstacleContact.h"
#include "course/ObstaclePhysics.h"
#include "course/PlimoVisualTheme.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "run/GameLoop.h"
#include "run/RunModifiers.h"

namespace plimo::test {
namespace {

using engine::Vec2;

class MovingLaserTest : public HazardTest {
  protected:
    MovingLaser* Laser(Vec2 at, float difficulty = 0, float damage = 1) {
        MovingLaser* laser = Place<MovingLaser>("Laser", at);
        laser->Configure(Visuals(), difficulty, damage, 0);
        return laser;
    }
    // Runs the cycle to `seconds` after it began, in frames of at most 0.1 s.
    static void RunTo(MovingLaser& laser, float seconds) {
        // The last step is cut to the remainder, so 0.25 s runs as 0.1, 0.1 and 0.05. Small steps
        // matter because a single Advance passes through a limited number of stages.
        for (float t = 0; t < seconds; t += 0.1f)
            laser.Advance(std::min(0.1f, seconds - t));
    }
};

TEST_F(MovingLaserTest, DifficultySetsTheBeamItsSweepAndItsFiringTime) {
    struct Case {
        float difficulty, length, travel, speed, active;
    };
    // The longer beam travels less: half its length plus its travel is 4.9 in both rows (1.4 + 3.5
    // and 2.05 + 2.85).
    for (const Case& c : {Case{0, 2.8f, 3.5f, 0.7f, 1.4f}, Case{1, 4.1f, 2.85f, 1.25f, 2.1f}}) {
        SCOPED_TRACE(c.difficulty);
        MovingLaser* laser = Laser({0, 20}, c.difficulty);
        EXPECT_NEAR(laser->BeamLength(), c.length, 1e-5f);
        EXPECT_NEAR(laser->Travel(), c.travel, 1e-5f);
        EXPECT_NEAR(laser->Speed(), c.speed, 1e-5f);
        EXPECT_NEAR(laser->ActiveDuration(), c.active, 1e-5f);
    }
}

TEST_F(MovingLaserTest, TheCycleWarnsFiresAndRestsAtItsTimes) {
    struct Case {
        float at;
        MovingLaser::Stage stage;
    };
    // Warning 1.15, firing 1.4, rest 1.6, then warning again.
    const Case cases[] = {
        {0.5f, MovingLaser::Warning}, {1.2f, MovingLaser::Firing}, {2.5f, MovingLaser::Firing},
        {2.6f, MovingLaser::Rest},    {4.1f, MovingLaser::Rest},   {4.2f, MovingLaser::Warning},
        {5.4f, MovingLaser::Firing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        MovingLaser* laser = Laser({0, 20});
        RunTo(*laser, c.at);
        EXPECT_EQ(laser->CurrentStage(), c.stage);
        const bool firing = c.stage == MovingLaser::Firing;
        EXPECT_EQ(laser->Contact()->IsDangerous(), firing);
        EXPECT_EQ(laser->BeamCollider()->Enabled(), firing);
    }
    // One long frame steps through at most three stages: 5.4 s would be firing again.
    MovingLaser* laser = Laser({0, 20});
    // The three stages use up 4.15 s and leave 1.25 s, which is longer than a warning, yet the
    // laser stays in Warning until the next Advance.
    laser->Advance(5.4f);
    EXPECT_EQ(laser->CurrentStage(), MovingLaser::Warning);
}

TEST_F(MovingLaserTest, TheWarningBlinksBetweenItsTwoAlphas) {
    MovingLaser* laser = Laser({0, 8});
    float low = 1;
    float high = 0;
    // Thirty steps of 1/30 s make one second, which ends before the 1.15 s warning does, so no
    // alpha of the firing beam gets into the samples.
    for (int i = 0; i < 30; ++i) {
        laser->Advance(1.f / 30);
        low = std::min(low, laser->Beam()->GetColor().a);
        high = std::max(high, laser->Beam()->GetColor().a);
    }
    EXPECT_NEAR(low, 0.4f, 0.02f);
    EXPECT_NEAR(high, 0.9f, 0.02f);
}

TEST_F(MovingLaserTest, ShortWarningCardsStillLeaveTheShortestWarning) {
    StartPlaying();
    ASSERT_TRUE(RunModifiers::Current());
    // The effect is applied before the laser is configured. The warning it would shorten is held
    // at MinStage.
    RunModifiers::Current()->ApplyEffect("laserWarning", 0.2f);
    MovingLaser* laser = Laser({0, 20});
    EXPECT_FLOAT_EQ(laser->WarningSeconds(), MovingLaser::MinStage);
}

TEST_F(MovingLaserTest, TheTriggerBoxIsTheDrawnBeamEvenWithEmitterArt) {
    // The theme is copied first, so that setting the emitter art does not change the theme object
    // in use until now.
    auto theme = std::make_shared<PlimoVisualTheme>(*PlimoVisualTheme::Current());
    theme->laserEmitter = theme->saw;  // any art wider than the beam's end
    PlimoVisualTheme::Use(theme);
    MovingLaser* laser = Laser({0, 8}, 1);
    RunTo(*laser, 1.2f);
    ASSERT_EQ(laser->CurrentStage(), MovingLaser::Firing);
    // Advance moved the beam without an engine frame, so the new transforms are handed to physics
    // before the collider's bounds are read.
    engine::Physics2D::SyncTransforms();
    const engine::Rect box = laser->BeamCollider()->Bounds();
    EXPECT_NEAR(box.width, 4.1f, 0.02f);
    EXPECT_NEAR(box.height, MovingLaser::BeamHeight, 0.02f);
    // The emitters are drawn just outside the beam's ends, 1.45 wide each.
    const engine::GameObject* left = laser->gameObject().FindChild("Beam/EmitterLeft");
    ASSERT_TRUE(left);
    EXPECT_NEAR(left->GetComponent<engine::SpriteRenderer>()->Bounds().width,
                MovingLaser::ForkLength, 0.02f);
}

TEST_F(MovingLaserTest, TheBeamFadesAndTurnsHarmlessUnderTheHud) {
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_TRUE(camera);
    struct Case {
        float viewportY;
        float shown;
        bool hurts;
    };
    // At 1.2 s the laser is firing in all three rows, so a harmless beam here is due to the fade
    // and not to the stage. A half-shown beam already does no damage.
    for (const Case& c : {Case{0.7f, 1, true}, Case{0.83f, 0.5f, false}, Case{0.9f, 0, false}}) {
        SCOPED_TRACE(c.viewportY);
        // The height is derived from the viewport, so the rows keep their place on the screen
        // whatever the camera's position or size.
        const float y = camera->ViewportToWorldPoint({0.5f, c.viewportY, 0}).y;
        MovingLaser* laser = Laser({0, y});
        RunTo(*laser, 1.2f);
        RunFrames(1);  // the fade follows the frame's updates
        EXPECT_NEAR(laser->Shown(), c.shown, 0.02f);
        EXPECT_EQ(laser->Contact()->IsDangerous(), c.hurts);
        EXPECT_EQ(laser->BeamCollider()->Enabled(), c.hurts);
        EXPECT_NEAR(laser->Beam()->GetColor().a, c.shown, 0.02f);
    }
}

TEST_F(MovingLaserTest, OnlyAFiringBeamHurtsAndItNeverStopsTheRope) {
    StartPlaying();
    // Starting a run leaves the creature invulnerable for a while. Without ending that, the later
    // hit would not lower the health.
    Health().EndIframes();
    MovingLaser* laser = Laser({0, 8}, 0, 1);
    engine::RaycastHit2D hit;
    bool blocked = false;
    // Crossing in the warning: the creature goes through unhurt.
    const float x = laser->Beam()->transform().Position().x;
    Sweep({x, 6}, {x, 10}, blocked);
    EXPECT_EQ(Health().Current(), 3);

    RunTo(*laser, 1.2f);
    ASSERT_EQ(laser->CurrentStage(), MovingLaser::Firing);
    // The beam has moved on during the 1.2 s, so its x is read again. A sweep at the old x could
    // miss it.
    const float firingX = laser->Beam()->transform().Position().x;
    engine::Physics2D::SyncTransforms();
    // The rope's cast finds no blocker even in a firing beam. The sweep that follows reaches its
    // end at y 10 and still takes one point of health, 3 to 2.
    EXPECT_FALSE(ObstaclePhysics::CastBlocker({firingX, 6}, {firingX, 10}, 0.08f, hit));
    const Vec2 reached = Sweep({firingX, 6}, {firingX, 10}, blocked);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(reached, Vec2(firingX, 10));
    EXPECT_EQ(Health().Current(), 2);
    // The next crossing falls in the invulnerability after the hit.
    Sweep({firingX, 10}, {firingX, 6}, blocked);
    EXPECT_EQ(Health().Current(), 2);
}

TEST_F(MovingLaserTest, TimeStandsStillWhileTheRunIsNotLive) {
    MovingLaser* laser = Laser({0, 8});
    const Vec2 start = laser->Beam()->transform().Position().xy();
    RunFrames(30);  // on the title
    EXPECT_EQ(laser->Beam()->transform().Position().xy(), start);
    StartPlaying();
    // The same number of frames as on the title, so the started run is what makes the beam move.
    RunFrames(30);
    EXPECT_NE(laser->Beam()->transform().Position().xy(), start);
}

}  // namespace
}  // namespace plimo::test
