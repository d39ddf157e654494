#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "RopeFixture.h"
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

constexpr float FloorY = 0.43f;

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The preview written out on its own: a dot every 0.045 s of flight, stopping when the arc
// falls 2.2 below its start or to the floor (from the eighth step on) or runs out of time.
std::vector<Vec2> PreviewOf(Vec2 origin, Vec2 v, int count, float flightTime, Vec2 gravity) {
    std::vector<Vec2> dots;
    Vec2 p = origin;
    float t = 0;
    float next = 0.045f;
    for (int step = 0;
         step < 400 && static_cast<int>(dots.size()) < count && step * 0.02f <= flightTime;
         ++step) {
        RopeGun::FlightStep(p, v, 0.02f, gravity, 0.95f);
        if (step >= 7 && v.y < 0 && (p.y < origin.y - 2.2f || p.y <= FloorY)) break;
        t += 0.02f;
        if (t + 0.0001f >= next) {
            dots.push_back(p);
            next += 0.045f;
        }
    }
    return dots;
}

// A theme of plain rings (no cup front): rings hang on arms instead of being cups.
std::shared_ptr<PlimoVisualTheme> RingTheme() {
    auto theme = std::make_shared<PlimoVisualTheme>();
    theme->ring = engine::Resources::Load<engine::Sprite>("PlimoLeap/Climb/ring");
    return theme;
}

class RopeGunTest : public RopeTest {
  protected:
    // The step of a simulated arc at which it first falls through height y.
    static int FallingThrough(const std::vector<Vec2>& arc, float y) {
        for (size_t i = 1; i < arc.size(); ++i) {
            if (arc[i - 1].y >= y && arc[i].y < y && arc[i].y < arc[i - 1].y) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

TEST_F(RopeGunTest, ThePreviewShowsTheShotAsADirectSimulationDrawsIt) {
    StartPlaying();
    const Vec2 origin{-1, 5};
    Float(origin);
    const Vec2 drag{0.6f, 1.8f};
    Aim(drag);
    const Vec2 v = RopeGun::LaunchVelocity(drag, 16, 1.28f);

    ASSERT_TRUE(Rope().IsAiming());
    std::vector<Vec2> expected = PreviewOf(origin, v, 9, 1.8f, Rope().FlightGravityVector());
    ASSERT_EQ(expected.size(), 9u);
    ASSERT_EQ(Rope().Dots().ShownCount(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const engine::GameObject* dot = Rope().Dots().Dot(i);
        const engine::Vec3 at = dot->transform().Position();
        ExpectNear(at.xy(), expected[static_cast<size_t>(i)], 0.01f);
        EXPECT_FLOAT_EQ(at.z, -1);
        const float scale = RopeGun::DotNear - (RopeGun::DotNear - RopeGun::DotFar) * i / 8.f;
        EXPECT_NEAR(dot->transform().LocalScale().x, scale, 1e-4f);
    }
    EXPECT_NEAR(Rope().AimPower(), drag.Magnitude() / 2.4f, 1e-3f);
    ExpectNear(Rope().AimDirection(), v.Normalized(), 1e-3f);

    // More dots than the arc has room for: it ends where it falls 2.2 below the start.
    Rope().AddAimDots(30);
    Release();
    Rope().EndShot();
    Float(origin);
    Aim({0, 0.4f});
    const Vec2 weak = RopeGun::LaunchVelocity({0, 0.4f}, 16, 1.28f);
    expected = PreviewOf(origin, weak, 30, 1.8f, Rope().FlightGravityVector());
    EXPECT_LT(expected.size(), 30u);
    EXPECT_EQ(Rope().Dots().ShownCount(), static_cast<int>(expected.size()));
}

TEST_F(RopeGunTest, TheDotPictureIsTheAimColourWithACreamRim) {
    const std::shared_ptr<engine::Texture>& texture = Rope().Dots().Texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 48);
    const engine::Color centre = texture->GetPixel(24, 24);
    EXPECT_NEAR(centre.r, PreviewDots::DefaultAimColor.r, 0.01f);
    EXPECT_NEAR(centre.g, PreviewDots::DefaultAimColor.g, 0.01f);
    EXPECT_NEAR(centre.a, 1, 0.01f);
    const engine::Color rim = texture->GetPixel(24, 46);  // 22.5 from the centre
    EXPECT_NEAR(rim.r, PreviewDots::RimColor.r, 0.01f);
    EXPECT_NEAR(rim.b, PreviewDots::RimColor.b, 0.01f);
    EXPECT_NEAR(texture->GetPixel(0, 0).a, 0, 0.01f);  // the corners are clear
}

TEST_F(RopeGunTest, ShortDragsAndTheAimDotsSettingGiveNoPreview) {
    StartPlaying();
    Float({0, 5});
    Aim({0, 0.2f});
    EXPECT_EQ(Rope().Dots().ShownCount(), 0);
    EXPECT_EQ(Rope().AimPower(), 0);
    Release();
    EXPECT_EQ(Rope().Phase(), E_SHOT::IDLE);

    engine::Prefs::SetInt(PlimoPreferences::AimKey, 0);
    Aim({0, 1.5f});
    EXPECT_TRUE(Rope().IsAiming());
    EXPECT_EQ(Rope().Dots().ShownCount(), 0);
    Release();
    EXPECT_EQ(Rope().Phase(), E_SHOT::OUT);
}

TEST_F(RopeGunTest, TheShotFliesInFixedStepsScaledByThePullSpeed) {
    struct Case {
        const char* name;
        float pullSpeed;
        int stepsAfterSixFrames;
    };
    // Six frames of 1/60 s are 0.1 s; at a pull speed of 36 they are 0.15 s of flight.
    for (Case c : {Case{"real time", 0, 5}, Case{"one and a half", 12, 7}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        StartPlaying();
        const Vec2 origin{-2, 4};
        Float(origin);
        Rope().AddPullSpeed(c.pullSpeed);
        const Vec2 v = Shoot({0.5f, 2.0f});
        ASSERT_EQ(Rope().Phase(), E_SHOT::OUT);
        RunFrames(5);
        const std::vector<Vec2> arc = Simulate(origin, v, c.stepsAfterSixFrames);
        ExpectNear(Rope().Tip(), arc.back(), 2e-3f);
        ExpectNear(Rope().Origin(), origin, 1e-4f);
    }
}

TEST_F(RopeGunTest, BetweenStepsTheBodyIsShownAPartialStepAhead) {
    StartPlaying();
    const Vec2 origin{0, 4};
    Float(origin);
    const Vec2 v = Shoot({0, 2.4f});
    // The release frame: 1/60 s of flight, less than one step.
    ExpectNear(Rope().Tip(), origin, 1e-5f);
    Vec2 p = origin;
    Vec2 u = v;
    RopeGun::FlightStep(p, u, 1 / 60.f, Rope().FlightGravityVector(), 0.95f);
    ExpectNear(BodyAt(), p, 2e-3f);
}

TEST_F(RopeGunTest, ACupCatchesAShotFallingThroughItsMouth) {
    StartPlaying();
    const Vec2 origin{-2, 4};
    Float(origin);
    const Vec2 drag{1.0f, 2.4f};
    const Vec2 v = RopeGun::LaunchVelocity(drag, 16, 1.28f);
    const std::vector<Vec2> arc = Simulate(origin, v, 200);
    // A cup whose mouth line lies across the arc on its way down, 5 above the start.
    const int k = FallingThrough(arc, origin.y + 5);
    ASSERT_GT(k, 0);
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
    const Vec2 crossing =
        Vec2::Lerp(before, after, (before.y - (origin.y + 5)) / (before.y - after.y));
    Vec2 at = origin;
    Vec2 heading = v;
    for (int i = 0; i <= k; ++i) {
        RopeGun::FlightStep(at, heading, 0.02f, Rope().FlightGravityVector(), 0.95f);
    }
    EXPECT_NEAR(Rope().CaughtError(),
                std::fabs(Vec2::Cross(heading, center - crossing)) / heading.Magnitude(), 0.01f);
    EXPECT_EQ(Health().Current(), 3);

    // Caught at the mouth, the creature slides down into the seat and stays.
    RunFrames(20);
    ExpectNear(BodyAt(), cup->SeatPoint(), 1e-3f);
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
        EXPECT_LT(Rope().Tip().x, 1.5f - 0.79f);
    }
    EXPECT_TRUE(turned);
    EXPECT_NE(Rope().LastSeat(), cup);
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
        bounces += name == Sfx::RopeBounce;
        return std::nullopt;
    };
    Shoot({0, 2.4f});  // straight up into the cushion
    for (int frame = 0; frame < 60 && cushion->Pop() == 0; ++frame)
        RunFrames(1);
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
    Shoot({0, 0.5f});
    float nearest = 100;
    bool deflected = false;
    while (Rope().Phase() == E_SHOT::OUT) {
        RunFrames(1);
        nearest = std::min(nearest, Vec2::Distance(Rope().Tip(), rim));
        deflected = deflected || Rope().TipVelocity().x != 0;
    }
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
    const int frames = FlyUntilDone();
    EXPECT_LT(frames, 600);
    EXPECT_GE(Rope().WallBounces(), 1);
    EXPECT_EQ(Health().Current(), 2);
    EXPECT_TRUE(Health().IsInvincible());
    EXPECT_EQ(Rope().Misses(), 1);
    EXPECT_TRUE(Rope().IsSeated());
    EXPECT_EQ(Rope().LatchedRing(), cup);
    ExpectNear(BodyAt(), cup->SeatPoint(), 1e-4f);
    EXPECT_EQ(Rope().LandingStreak(), 1);
}

TEST_F(RopeGunTest, WithoutASeatAMissPullsTheCreatureBackAlongItsFlight) {
    StartPlaying();
    const Vec2 origin{0, 14};
    Float(origin);
    Shoot({2.4f, 0.2f});
    FlyUntilDone();
    ASSERT_EQ(Rope().Phase(), E_SHOT::BACK);
    EXPECT_EQ(Health().Current(), 2);
    EXPECT_TRUE(Rope().IsBodyFlying());

    int frames = 0;
    while (Rope().Phase() == E_SHOT::BACK && frames < 300) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(Rope().Phase(), E_SHOT::IDLE);
    EXPECT_LT(Vec2::Distance(BodyAt(), origin), 0.12f + 1e-4f);
    EXPECT_EQ(player_->GetComponent<engine::Rigidbody2D>()->GravityScale(),
              RopeGun::DefaultGravityScale);
    EXPECT_EQ(Rope().LandingStreak(), 0);
    EXPECT_EQ(Health().Current(), 2);
}

TEST_F(RopeGunTest, AShotStillFlyingAfterSixSecondsMisses) {
    StartPlaying();
    Float({0, 5});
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
    Health().EndIframes();
    const Vec2 origin{0, 14};
    Float(origin);
    engine::GameObject* hazard = engine::GameObject::Create("Hazard");
    hazard->transform().SetPosition({3, 14.5f, 0});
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
    bar->AddComponent<ObstacleContact>()->Configure(0, "", true, DamageSource::Hazard);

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
    Rope().EndShot();
    Shoot({0, 2.4f});
    RunFrames(3);
    ASSERT_EQ(Rope().Phase(), E_SHOT::OUT);
    const float up = Rope().TipVelocity().y;
    ASSERT_GT(up, 0);
    Rope().KnockAway({4, 8});
    EXPECT_EQ(Rope().TipVelocity().x, 4);
    EXPECT_NEAR(Rope().TipVelocity().y, -0.25f * up, 1e-4f);

    Rope().EndShot();
    Rope().KnockAway({3, 1});
    EXPECT_TRUE(Rope().IsRecovering());
    Aim({0, 2.4f}, 1);  // within the 0.22 s, and the held drag stays suppressed after
    EXPECT_FALSE(Rope().IsAiming());
    RunFrames(20);
    EXPECT_FALSE(Rope().IsRecovering());
    EXPECT_FALSE(Rope().IsAiming());
}

TEST_F(RopeGunTest, AReleaseWhilePausedOrChoosingACardDoesNotLaunch) {
    struct Case {
        const char* what;
        std::function<void()> enter;
    };
    const Case cases[] = {
        {"paused", [] { GameLoop::Current()->PauseFromUi(); }},
        // With time running again only the open choice holds the shot.
        {"choosing a card",
         [] {
             GameLoop::Current()->BeginAugmentOffer(E_AUGMENT::PLAYER);
             engine::Time::SetScale(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        StartPlaying();
        Float({0, 5});
        Aim({0, 2});
        c.enter();
        Release();
        RunFrames(2);
        EXPECT_EQ(Rope().Phase(), E_SHOT::IDLE);
    }
}

TEST_F(RopeGunTest, AReleaseFrameWithoutAnAimLaunchesTheAimLastShown) {
    StartPlaying();
    const Vec2 origin{-2, 4};
    Float(origin);
    // A short pull slid back to where it went down: the smoothed aim lags behind the finger,
    // still shown one frame on, and falls under the shortest pull on the release frame.
    const float keep = std::exp(-RopeGun::AimSmoothing / 60);
    const Vec2 drag{0, 0.5f};
    ASSERT_GT(drag.y * keep, RopeGun::MinPull);
    ASSERT_LT(drag.y * keep * keep, RopeGun::MinPull);
    Aim(drag);
    engine::InputDevices::Get()->Inject(
        engine::TouchEvent{1, engine::TouchAction::Move, TouchStart});
    RunFrames(1);
    ASSERT_GT(Rope().AimPower(), 0) << "an aim is still shown";
    Release();
    ASSERT_EQ(Rope().Phase(), E_SHOT::OUT);
    RunFrames(5);
    const Vec2 shown = RopeGun::LaunchVelocity(drag * keep, Rope().MaxLength(), Rope().ShotLift());
    ExpectNear(Rope().Tip(), Simulate(origin, shown, 5).back(), 2e-3f);
}

TEST_F(RopeGunTest, ASeatedCupLeansWithTheAimAndTheCreatureFollowsItsSeat) {
    StartPlaying();
    WallRing* cup = AddCup({0, 5});
    Rope().SeatOn(cup);
    cup->SetSeated(true);
    // A pull towards -x at 30 degrees from up.
    Aim({-std::sin(0.5236f) * 2, std::cos(0.5236f) * 2}, 20);
    EXPECT_NEAR(cup->AimTilt(), 30, 0.1f);
    EXPECT_NEAR(cup->Tilt(), 30, 0.1f);
    EXPECT_NEAR(cup->Up().x, -0.5f, 2e-3f);
    ExpectNear(BodyAt(), cup->SeatPoint(), 1e-3f);
}

// Turned towards +x with the keys, the aim, its dots and the seated cup all lean right.
TEST_F(RopeGunTest, AKeyAimLeansTheSeatedCupTheWayTheDotsGo) {
    StartPlaying();
    WallRing* cup = AddCup({0, 5});
    Rope().SeatOn(cup);
    cup->SetSeated(true);
    auto press = [](engine::Key key, bool down) {
        engine::InputDevices::Get()->Inject(engine::KeyEvent{key, down});
    };
    press(engine::Key::UpArrow, true);
    RunFrames(1);
    press(engine::Key::RightArrow, true);
    RunFrames(30);
    ASSERT_GT(Rope().AimPower(), 0);
    EXPECT_LT(cup->AimTilt(), -30);
    EXPECT_GT(cup->Up().x, 0.5f);
    ASSERT_TRUE(Rope().Dots().Dot(0)->ActiveSelf());
    EXPECT_GT(Rope().Dots().Dot(0)->transform().Position().x, cup->Center().x);
    press(engine::Key::UpArrow, false);
    press(engine::Key::RightArrow, false);
    RunFrames(1);
    EXPECT_EQ(Rope().Phase(), E_SHOT::OUT);
    EXPECT_GT(Rope().TipVelocity().x, 0);
}

TEST_F(RopeGunTest, APlainRingCatchesWithinItsScaledRadiusButNeverItsOwnShot) {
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
    EXPECT_EQ(Rope().LatchedRing(), ring);
    const float reach = ring->Circle()->Radius() * WallRing::TemplateScale * 1.25f;
    EXPECT_LE(Vec2::Distance(BodyAt(), ring->Center()), reach + 1e-3f);
    // A ring keeps the creature where it caught it.
    const Vec2 caught = BodyAt();
    RunFrames(20);
    ExpectNear(BodyAt(), caught, 1e-4f);
}

TEST_F(RopeGunTest, CardTuningStaysWithinItsBounds) {
    struct Case {
        const char* name;
        void (*apply)(RopeGun&, float);
        float (*read)(const RopeGun&);
        float amount;
        float expected;
    };
    const Case cases[] = {
        {"rope length up", [](RopeGun& r, float a) { r.AddMaxLength(a); },
         [](const RopeGun& r) { return r.MaxLength(); }, 30, 25},
        {"rope length down", [](RopeGun& r, float a) { r.AddMaxLength(a); },
         [](const RopeGun& r) { return r.MaxLength(); }, -30, 6},
        {"pull speed has only a floor", [](RopeGun& r, float a) { r.AddPullSpeed(a); },
         [](const RopeGun& r) { return r.PullSpeed(); }, 100, 124},
        {"pull speed floor", [](RopeGun& r, float a) { r.AddPullSpeed(a); },
         [](const RopeGun& r) { return r.PullSpeed(); }, -100, 6},
        {"return speed multiplied", [](RopeGun& r, float a) { r.MultiplyReturnSpeed(a); },
         [](const RopeGun& r) { return r.ReturnSpeed(); }, 1.5f, 87},
        {"return speed ceiling", [](RopeGun& r, float a) { r.MultiplyReturnSpeed(a); },
         [](const RopeGun& r) { return r.ReturnSpeed(); }, 3, 110},
        {"aim dots", [](RopeGun& r, float a) { r.AddAimDots(static_cast<int>(a)); },
         [](const RopeGun& r) { return static_cast<float>(r.AimDotCount()); }, -20, 3},
        {"bounce", [](RopeGun& r, float a) { r.AddBounce(a); },
         [](const RopeGun& r) { return r.BounceRetention(); }, 1, 1.15f},
        {"flight time", [](RopeGun& r, float a) { r.AddFlightTime(a); },
         [](const RopeGun& r) { return r.FlightTime(); }, -5, 0.8f},
        {"shot lift", [](RopeGun& r, float a) { r.AddShotLift(a); },
         [](const RopeGun& r) { return r.ShotLift(); }, 2, 1.85f},
        {"catch radius", [](RopeGun& r, float a) { r.AddCatchRadius(a); },
         [](const RopeGun& r) { return r.CatchRadius(); }, -2, 0.55f},
        {"flight gravity", [](RopeGun& r, float a) { r.AddFlightGravity(a); },
         [](const RopeGun& r) { return r.FlightGravity(); }, 0.2f, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.apply(Rope(), c.amount);
        EXPECT_NEAR(c.read(Rope()), c.expected, 1e-4f);
    }
    // A wider catch widens the cup's mouth, and the flight runs faster with the pull speed.
    Rope().AddCatchRadius(0.35f);
    EXPECT_NEAR(Rope().MouthHalfWidth(), 1.4226f + 0.35f * 1.5f, 1e-4f);
    Rope().AddPullSpeed(24);
    EXPECT_FLOAT_EQ(Rope().BodyTimeScale(), 1.5f);
}

TEST(RopeGunRules, AnAbsurdDragGivesAFiniteShot) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Too long to square: a full pull the same way.
    const Vec2 full = RopeGun::LaunchVelocity(Vec2{1, 1} * RopeGun::FullPull, 16, 1.28f);
    const Vec2 huge = RopeGun::LaunchVelocity({3e38f, 3e38f}, 16, 1.28f);
    EXPECT_NEAR(huge.x, full.x, 1e-3f);
    EXPECT_NEAR(huge.y, full.y, 1e-3f);
    for (Vec2 drag : {Vec2{inf, 1}, Vec2{nan, 0}, Vec2{-inf, -inf}, Vec2{1, nan}})
        EXPECT_EQ(RopeGun::LaunchVelocity(drag, 16, 1.28f), Vec2{});
}

TEST(RopeGunRules, TheLandingNoteClimbsAMajorScaleAndStaysOnTheOctave) {
    const float expected[] = {1,
                              std::exp2(2 / 12.f),
                              std::exp2(4 / 12.f),
                              std::exp2(5 / 12.f),
                              std::exp2(7 / 12.f),
                              std::exp2(9 / 12.f),
                              std::exp2(11 / 12.f),
                              2,
                              2,
                              2};
    for (int streak = 0; streak < 10; ++streak) {
        EXPECT_NEAR(RopeGun::LandingPitch(streak), expected[streak], 1e-5f) << streak;
    }
}

}  // namespace
}  // namespace plimo::test
