/*
 * Flies real shots from the rope gun at cups, rings, cushions, hazards, walls and the floor, and
 * checks how each flight ends: caught, bounced, missed or landed. A test usually places the
 * creature with Float or SeatOn, shoots with a drag and runs frames until the phase leaves OUT.
 * From there the phase tells the outcome: seated in a cup or ring, BACK while being pulled to the
 * start, or IDLE when free. Health, misses and the landing streak then show what the shot cost.
 * Where a cup must lie on the path, the arc is computed beforehand and the cup is placed on it.
 */
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "RopeGunFixture.h"
#include "course/CreamCushion.h"
#include "course/ObstacleContact.h"
#include "course/PlimoVisualTheme.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/input/InputDevices.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/CupShape.h"
#include "run/GameLoop.h"
#include "services/PlimoAudio.h"
#include "services/PlimoPreferences.h"
#include "services/Sfx.h"

namespace plimo::test {
namespace {

using engine::Vec2;

TEST_F(RopeGunTest, ACupCatchesAShotFallingThroughItsMouth) {
    StartPlaying();
    const Vec2 origin{-2, 4};
    Float(origin);
    const Vec2 drag{1.0f, 2.4f};
    // The drag is turned into a velocity by the gun's own function, so the arc computed here is
    // the one the later Shoot(drag) should follow.
    const Vec2 v = RopeGun::LaunchVelocity(drag, 16, 1.28f);
    const std::vector<Vec2> arc = Simulate(origin, v, 200);
    // A cup whose mouth line lies across the arc on its way down, 5 above the start.
    const int k = FallingThrough(arc, origin.y + 5);
    // The index must be above zero, because arc[k - 1] is read further down.
    ASSERT_GT(k, 0);
    // Sets the centre below the crossing by the mouth's height, so the mouth line lies exactly 5
    // above the start.
    const Vec2 center{arc[static_cast<size_t>(k)].x, origin.y + 5 - CupShape::MouthHeight};
    WallRing* cup = AddCup(center);
    ASSERT_TRUE(cup->IsCup());

    Shoot(drag);
    FlyUntilDone();
    ASSERT_TRUE(Rope().IsSeated());
    EXPECT_EQ(Rope().LatchedRing(), cup);
    EXPECT_EQ(Rope().LastSeat(), cup);
    EXPECT_EQ(Rope().LandingStreak(), 1);
    EXPECT_NEAR(Rope().CaughtDistance(), Vec2::Distance(origin, center), 1e-3f);
    // The error is how far the cup's centre lies from the line of flight at the catch.
    const Vec2 before = arc[static_cast<size_t>(k - 1)];
    const Vec2 after = arc[static_cast<size_t>(k)];
    // Finds where the arc meets the mouth line between two steps. With heights 9.1 and 8.9 around
    // a line at 9, the share is 0.1 / 0.2 = 0.5, the midpoint.
    const Vec2 crossing =
        Vec2::Lerp(before, after, (before.y - (origin.y + 5)) / (before.y - after.y));
    // Simulate gives only positions, so the flight is stepped again up to k to get the heading at
    // the catch.
    Vec2 at = origin;
    Vec2 heading = v;
    for (int i = 0; i <= k; ++i) {
        RopeGun::FlightStep(at, heading, 0.02f, Rope().FlightGravityVector(), 0.95f);
    }
    // Cross product over length is the distance of the centre from the line of flight. A heading
    // of (3, -4) and an offset of (1, 0) give 4 / 5 = 0.8; the speed cancels out.
    EXPECT_NEAR(Rope().CaughtError(),
                std::fabs(Vec2::Cross(heading, center - crossing)) / heading.Magnitude(), 0.01f);
    EXPECT_EQ(Health().Current(), 3);

    // Caught at the mouth, the creature slides down into the seat and stays.
    RunFrames(20);
    ExpectNear(BodyAt(), cup->SeatPoint(), 1e-3f);
    // The second stretch shows that the creature rests in the seat and was not just passing
    // through it.
    RunFrames(20);
    ExpectNear(BodyAt(), cup->SeatPoint(), 1e-3f);
}

TEST_F(RopeGunTest, AUsedOrShutCupIsNeverCaught) {
    for (bool used : {true, false}) {
        SCOPED_TRACE(used ? "used" : "lid shut");
        SetUp();
        StartPlaying();
        const Vec2 origin{-2, 4};
        Float(origin);
        const Vec2 drag{1.0f, 2.4f};
        const std::vector<Vec2> arc =
            Simulate(origin, RopeGun::LaunchVelocity(drag, 16, 1.28f), 200);
        const int k = FallingThrough(arc, origin.y + 5);
        // Placed just as in the test of a successful catch, so only the used mark or the closed
        // mouth can make the shot fail.
        WallRing* cup =
            AddCup({arc[static_cast<size_t>(k)].x, origin.y + 5 - CupShape::MouthHeight});
        if (used) {
            cup->SetUsed(true);
        } else {
            cup->SetMouthClosed(true);
        }
        Shoot(drag);
        FlyUntilDone();
        EXPECT_NE(Rope().LastSeat(), cup);
        EXPECT_FALSE(Rope().IsSeated());
    }
}

TEST_F(RopeGunTest, AShotIntoACupsSideBouncesOff) {
    StartPlaying();
    const Vec2 origin{-5, 6};
    Float(origin);
    // A cup whose left side stands across the flat arc of a sideways shot.
    WallRing* cup = AddCup({1.5f, 6.2f});
    Shoot({2.4f, 0});
    bool turned = false;
    while (Rope().Phase() == E_SHOT::OUT) {
        RunFrames(1);
        turned = turned || Rope().TipVelocity().x < 0;
        // Checked on each frame, not just at the end, so a tip that dips into the cup's side and
        // comes out again is noticed.
        EXPECT_LT(Rope().Tip().x, 1.5f - 0.79f);
    }
    EXPECT_TRUE(turned);
    EXPECT_NE(Rope().LastSeat(), cup);
    // Bounces off a cup are not counted as wall bounces.
    EXPECT_EQ(Rope().WallBounces(), 0);
}

// A cushion that throws the tip back plays its own bounce and the rope plays its bounce too,
// though both are the same clip and the rope's has a cooldown.
TEST_F(RopeGunTest, ACushionBounceSoundsTheCushionAndTheRope) {
    StartPlaying();
    Float({0, 4});
    engine::GameObject* cream = engine::GameObject::Create("Cream");
    cream->transform().SetPosition({0, 8, 0});
    CreamCushion* cushion = cream->AddComponent<CreamCushion>();
    cushion->Configure();
    PlimoAudio::Instance();
    int bounces = 0;
    PlimoAudio::ClipOverride = [&bounces](std::string_view name) -> std::optional<std::string> {
        // The comparison adds 1 for the bounce clip and 0 for any other.
        bounces += name == Sfx::RopeBounce;
        return std::nullopt;
    };
    Shoot({0, 2.4f});  // straight up into the cushion
    // Ends on the frame in which the cushion first reacts, so a later second contact cannot add to
    // the count; 60 frames limit the wait.
    for (int frame = 0; frame < 60 && cushion->Pop() == 0; ++frame)
        RunFrames(1);
    // The hook refers to the local counter and must be gone before the ASSERT below, which can
    // leave the test and end the counter's life.
    PlimoAudio::ClipOverride = nullptr;
    ASSERT_GT(cushion->Pop(), 0) << "the tip never reached the cushion";
    EXPECT_LT(Rope().TipVelocity().y, 0);
    EXPECT_EQ(bounces, 2);
}

TEST_F(RopeGunTest, ATipFallingOntoARimIsKeptOffItAndTurnedAside) {
    StartPlaying();
    const Vec2 center{0, 3};
    WallRing* cup = AddCup(center);
    const Vec2 rim = cup->RimPoint(-1);
    // Straight up from just outside the left rim; it falls back onto the rim.
    Float({rim.x - 0.2f, rim.y + 2});
    // The shot has no sideways speed of its own, so any that shows up later was given by the rim.
    Shoot({0, 0.5f});
    float nearest = 100;
    bool deflected = false;
    while (Rope().Phase() == E_SHOT::OUT) {
        RunFrames(1);
        nearest = std::min(nearest, Vec2::Distance(Rope().Tip(), rim));
        deflected = deflected || Rope().TipVelocity().x != 0;
    }
    // The tip is kept a fixed radius away from the rim point; the small slack is for float
    // rounding.
    EXPECT_GE(nearest, RopeGun::RimPlimoRadius - 1e-3f);
    EXPECT_TRUE(deflected);
}

TEST_F(RopeGunTest, TheStartCupCatchesItsOwnShotOnlyOnTheWayBack) {
    StartPlaying();
    WallRing* cup = AddCup({0, 5});
    Rope().SeatOn(cup);
    ExpectNear(BodyAt(), cup->SeatPoint(), 1e-5f);
    EXPECT_EQ(Rope().LandingStreak(), 0);  // a seat given is no catch

    Shoot({0, 0.6f});  // straight up, and back down into the cup
    // Still out right after the launch: the cup did not take the shot while the tip was leaving
    // it.
    ASSERT_EQ(Rope().Phase(), E_SHOT::OUT);
    FlyUntilDone();
    EXPECT_TRUE(Rope().IsSeated());
    EXPECT_EQ(Rope().LatchedRing(), cup);
    EXPECT_EQ(Rope().LandingStreak(), 1);
    EXPECT_EQ(Rope().Misses(), 0);
    EXPECT_EQ(Health().Current(), 3);
}

TEST_F(RopeGunTest, AMissCostsAHeartAndPutsTheCreatureBackOnItsSeat) {
    StartPlaying();
    WallRing* cup = AddCup({0, 13});
    Rope().SeatOn(cup);
    Shoot({0, 0.6f});  // a catch first, so the streak has something to keep
    FlyUntilDone();
    ASSERT_EQ(Rope().LandingStreak(), 1);
    RunFrames(GraceFrames);

    Shoot({2.4f, 0.2f});  // off to the side, bouncing off the wall and falling away
    // The limit of 600 frames is ten seconds.
    const int frames = FlyUntilDone();
    EXPECT_LT(frames, 600);
    EXPECT_GE(Rope().WallBounces(), 1);
    EXPECT_EQ(Health().Current(), 2);
    EXPECT_TRUE(Health().IsInvincible());
    EXPECT_EQ(Rope().Misses(), 1);
    EXPECT_TRUE(Rope().IsSeated());
    EXPECT_EQ(Rope().LatchedRing(), cup);
    ExpectNear(BodyAt(), cup->SeatPoint(), 1e-4f);
    // With a seat to return to, a miss costs health but leaves the streak as it was.
    EXPECT_EQ(Rope().LandingStreak(), 1);
}

TEST_F(RopeGunTest, WithoutASeatAMissPullsTheCreatureBackAlongItsFlight) {
    StartPlaying();
    const Vec2 origin{0, 14};
    Float(origin);
    Shoot({2.4f, 0.2f});
    FlyUntilDone();
    // Without a seat the miss does not end at once: the creature is still in flight, now on its
    // way back.
    ASSERT_EQ(Rope().Phase(), E_SHOT::BACK);
    EXPECT_EQ(Health().Current(), 2);
    EXPECT_TRUE(Rope().IsBodyFlying());

    int frames = 0;
    // The frame limit keeps a return that never ends from hanging the run; the phase check after
    // the loop would then fail.
    while (Rope().Phase() == E_SHOT::BACK && frames < 300) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(Rope().Phase(), E_SHOT::IDLE);
    EXPECT_LT(Vec2::Distance(BodyAt(), origin), 0.12f + 1e-4f);
    EXPECT_EQ(player_->GetComponent<engine::Rigidbody2D>()->GravityScale(),
              RopeGun::DefaultGravityScale);
    EXPECT_EQ(Rope().LandingStreak(), 0);
    // The heart was paid at the miss; the way back costs nothing more.
    EXPECT_EQ(Health().Current(), 2);
}

TEST_F(RopeGunTest, AShotStillFlyingAfterSixSecondsMisses) {
    StartPlaying();
    Float({0, 5});
    // Without gravity a shot straight up never falls, so only the time limit can end it. 350
    // frames are 5.83 s and 365 are 6.08 s, one on each side of six seconds.
    engine::Physics2D::SetGravity({0, 0});
    Shoot({0, 2.4f});
    RunFrames(350);
    EXPECT_EQ(Rope().Phase(), E_SHOT::OUT);
    RunFrames(15);
    EXPECT_EQ(Rope().Phase(), E_SHOT::BACK);
    EXPECT_EQ(Rope().Misses(), 1);
}

TEST_F(RopeGunTest, AHazardThatHurtOnTheWayMakesTheMissFree) {
    StartPlaying();
    // The hazard's hit does not bypass invulnerability, so any left over would let the creature
    // through unhurt and the miss would be charged instead.
    Health().EndIframes();
    const Vec2 origin{0, 14};
    Float(origin);
    engine::GameObject* hazard = engine::GameObject::Create("Hazard");
    hazard->transform().SetPosition({3, 14.5f, 0});
    // Spans heights 12.5 to 16.5, tall enough to stand across the flat flight that starts at 14.
    hazard->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 4});
    hazard->AddComponent<ObstacleContact>()->Configure(1, "zap", false, DamageSource::Hazard);

    Shoot({2.4f, 0.2f});
    FlyUntilDone();
    EXPECT_EQ(Health().Current(), 2);  // the hazard, not the miss
    EXPECT_EQ(Rope().Misses(), 0);
}

TEST_F(RopeGunTest, ARopeBlockingHazardStopsThePreviewAndTurnsTheShotBack) {
    StartPlaying();
    const Vec2 origin{0, 3};
    Float(origin);
    engine::GameObject* bar = engine::GameObject::Create("Bar");
    bar->transform().SetPosition({0, 6, 0});
    bar->AddComponent<engine::BoxCollider2D>()->SetSize({4, 0.4f});
    // Does no damage but blocks the rope, so the test sees the turning back alone.
    bar->AddComponent<ObstacleContact>()->Configure(0, "", true, DamageSource::Hazard);

    // Aiming and releasing are separate here, because the preview dots have to be read while the
    // drag is still held.
    Aim({0, 2.4f});
    EXPECT_GT(Rope().Dots().ShownCount(), 0);
    EXPECT_LT(Rope().Dots().ShownCount(), 9);
    Release();
    float highest = 0;
    bool down = false;
    while (Rope().Phase() == E_SHOT::OUT) {
        RunFrames(1);
        highest = std::max(highest, Rope().Tip().y);
        down = down || Rope().TipVelocity().y < 0;
    }
    // The body's box stops 0.03 under the bar's lower edge.
    EXPECT_NEAR(highest, 5.8f - 0.43f - 0.03f, 0.01f);
    EXPECT_TRUE(down);
}

TEST_F(RopeGunTest, AShotWithoutASeatLandsOnTheFloorFreeOfCharge) {
    StartPlaying();
    Float({0, 2.5f});
    Shoot({1, 0.5f});
    FlyUntilDone();
    EXPECT_EQ(Rope().Phase(), E_SHOT::IDLE);
    EXPECT_NEAR(BodyAt().y, FloorY, 1e-4f);
    // Coming down on the floor is no miss: no heart is taken and no pull back follows.
    EXPECT_EQ(Health().Current(), 3);
    EXPECT_EQ(Rope().Misses(), 0);
    EXPECT_EQ(player_->GetComponent<engine::Rigidbody2D>()->GravityScale(),
              RopeGun::DefaultGravityScale);
}

TEST_F(RopeGunTest, AKnockTurnsAFlightDownOrThrowsAFreeCreature) {
    StartPlaying();
    WallRing* cup = AddCup({0, 5});
    Rope().SeatOn(cup);
    Rope().KnockAway({5, 5});  // seated: nothing
    EXPECT_TRUE(Rope().IsSeated());

    Float({-2, 6});
    // The creature was seated until now; ending that hold lets the next shot start from the free
    // position.
    Rope().EndShot();
    Shoot({0, 2.4f});
    RunFrames(3);
    ASSERT_EQ(Rope().Phase(), E_SHOT::OUT);
    const float up = Rope().TipVelocity().y;
    ASSERT_GT(up, 0);
    Rope().KnockAway({4, 8});
    // In flight the knock sets only the sideways speed. The upward part of 8 is not used: the
    // tip's own climb is reversed and cut to a quarter, so 12 up becomes 3 down.
    EXPECT_EQ(Rope().TipVelocity().x, 4);
    EXPECT_NEAR(Rope().TipVelocity().y, -0.25f * up, 1e-4f);

    Rope().EndShot();
    Rope().KnockAway({3, 1});
    EXPECT_TRUE(Rope().IsRecovering());
    Aim({0, 2.4f}, 1);  // within the 0.22 s, and the held drag stays suppressed after
    EXPECT_FALSE(Rope().IsAiming());
    // 20 frames are 0.33 s, past the recovery. The finger is still down, yet that old drag must
    // not turn into an aim.
    RunFrames(20);
    EXPECT_FALSE(Rope().IsRecovering());
    EXPECT_FALSE(Rope().IsAiming());
}

TEST_F(RopeGunTest, APlainRingCatchesWithinItsScaledRadiusButNeverItsOwnShot) {
    // The theme comes before the cups are added, since it decides whether AddCup yields a cup or a
    // plain ring.
    PlimoVisualTheme::Use(RingTheme());
    StartPlaying();
    WallRing* home = AddCup({-3, 4});
    WallRing* ring = AddCup({1.5f, 9});
    ASSERT_FALSE(ring->IsCup());
    Rope().SeatOn(home);
    ExpectNear(BodyAt(), home->Center(), 1e-5f);  // a ring holds the creature at its centre

    Shoot({1.2f, 2.4f});
    FlyUntilDone();
    ASSERT_TRUE(Rope().IsSeated());
    // The shot began inside the home ring's reach, so ending in the other ring shows that home did
    // not catch it on the way out.
    EXPECT_EQ(Rope().LatchedRing(), ring);
    const float reach = ring->Circle()->Radius() * WallRing::TemplateScale * 1.25f;
    EXPECT_LE(Vec2::Distance(BodyAt(), ring->Center()), reach + 1e-3f);
    // A ring keeps the creature where it caught it.
    const Vec2 caught = BodyAt();
    RunFrames(20);
    ExpectNear(BodyAt(), caught, 1e-4f);
}

}  // namespace
}  // namespace plimo::test
