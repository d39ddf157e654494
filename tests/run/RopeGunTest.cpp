/*
 * Checks the rope gun in a running scene: the aim preview, the launch, the flight, the seated cup
 * and the tuning bounds. Most scene tests start the loop, hold the body at a point or seat it on a
 * cup, inject input, and compare the gun with positions worked out separately by PreviewOf or
 * Simulate. Tests that loop over cases call SetUp again inside the loop, since tuning, phase and
 * aim live in the scene's gun. The RopeGunRules tests call static functions and need no engine.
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

TEST_F(RopeGunTest, ThePreviewShowsTheShotAsADirectSimulationDrawsIt) {
    StartPlaying();
    const Vec2 origin{-1, 5};
    Float(origin);
    const Vec2 drag{0.6f, 1.8f};
    Aim(drag);
    // The length and lift are written out instead of read from the gun, so the dots also pin its
    // starting values.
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
        // The size falls evenly over the nine dots: DotNear at i = 0, halfway at i = 4, DotFar at
        // i = 8.
        const float scale = RopeGun::DotNear - (RopeGun::DotNear - RopeGun::DotFar) * i / 8.f;
        EXPECT_NEAR(dot->transform().LocalScale().x, scale, 1e-4f);
    }
    // Power is the share of a full pull of 2.4: this drag is about 1.897 long, which gives about
    // 0.79.
    EXPECT_NEAR(Rope().AimPower(), drag.Magnitude() / 2.4f, 1e-3f);
    ExpectNear(Rope().AimDirection(), v.Normalized(), 1e-3f);

    // More dots than the arc has room for: it ends where it falls 2.2 below the start.
    Rope().AddAimDots(30);
    // Letting go launches a shot, so it is ended and the body put back before the second aim;
    // otherwise the preview would not start from origin.
    Release();
    Rope().EndShot();
    Float(origin);
    Aim({0, 0.4f});
    const Vec2 weak = RopeGun::LaunchVelocity({0, 0.4f}, 16, 1.28f);
    expected = PreviewOf(origin, weak, 30, 1.8f, Rope().FlightGravityVector());
    // Flight time alone would leave room for 40 dots (1.8 / 0.045), so fewer than 30 shows that
    // the fall ended the arc, not the time or the count.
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
    // This pixel is about 33 from the centre (23.5 on each axis), well past the half width of 24.
    EXPECT_NEAR(texture->GetPixel(0, 0).a, 0, 0.01f);  // the corners are clear
}

TEST_F(RopeGunTest, ShortDragsAndTheAimDotsSettingGiveNoPreview) {
    StartPlaying();
    Float({0, 5});
    // A pull of 0.2 is under the shortest one that shoots, 0.288, so there is neither an aim to
    // show nor a shot on release.
    Aim({0, 0.2f});
    EXPECT_EQ(Rope().Dots().ShownCount(), 0);
    EXPECT_EQ(Rope().AimPower(), 0);
    Release();
    EXPECT_EQ(Rope().Phase(), E_SHOT::IDLE);

    // The setting hides the dots only; the same pull still aims and still launches.
    engine::Prefs::SetInt(PlimoPreferences::AimKey, 0);
    Aim({0, 1.5f});
    EXPECT_TRUE(Rope().IsAiming());
    EXPECT_EQ(Rope().Dots().ShownCount(), 0);
    Release();
    EXPECT_EQ(Rope().Phase(), E_SHOT::OUT);
}

// Flight time builds up over frames and is spent in whole steps of 0.02 s: 0.1 s gives 5 steps,
// while 0.15 s gives 7 and leaves half a step over. The pull speed starts at 24, so adding 12
// makes 36 and a time scale of 36 / 24 = 1.5.
TEST_F(RopeGunTest, TheShotFliesInFixedStepsScaledByThePullSpeed) {
    struct Case {
        const char* name;
        float pullSpeed;
        int stepsAfterSixFrames;
    };
    // Six frames of 1/60 s are 0.1 s; at a pull speed of 36 they are 0.15 s of flight.
    for (Case c : {Case{"real time", 0, 5}, Case{"one and a half", 12, 7}}) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case; otherwise the added pull speed and the shot in flight would
        // carry over.
        SetUp();
        StartPlaying();
        const Vec2 origin{-2, 4};
        Float(origin);
        Rope().AddPullSpeed(c.pullSpeed);
        const Vec2 v = Shoot({0.5f, 2.0f});
        ASSERT_EQ(Rope().Phase(), E_SHOT::OUT);
        // The release frame inside Shoot already counts as flight, so five more make six.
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
    // One step of the unspent 1/60 s, taken on copies. At a full pull the body is shown roughly
    // 0.7 above the tip (42.24 / 60), so a body drawn at the tip would fail.
    RopeGun::FlightStep(p, u, 1 / 60.f, Rope().FlightGravityVector(), 0.95f);
    ExpectNear(BodyAt(), p, 2e-3f);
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
        // The state changes only once the aim has settled, so a valid aim is waiting and nothing
        // but the state can hold back the launch.
        c.enter();
        Release();
        // Two more frames show that the shot is dropped and not merely put off to a later frame.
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
    // Each frame leaves the share `keep` of the gap to the finger, so with the finger back at the
    // start the aim is drag * keep after one frame and drag * keep * keep after two. These asserts
    // keep MinPull between the two; if the smoothing or MinPull changes so that one fails, choose
    // another drag, or the test no longer covers this case.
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
    // The shot must match the aim of the frame before the release, neither the full drag nor the
    // shorter aim of the release frame.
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
    // A positive tilt leans towards -x, so 30 degrees gives an x of -sin(30) = -0.5.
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
    // Tilt is negative towards +x, the reverse of the sign of Up().x, so the two checks agree on a
    // lean of more than 30 degrees to the right.
    EXPECT_LT(cup->AimTilt(), -30);
    EXPECT_GT(cup->Up().x, 0.5f);
    ASSERT_TRUE(Rope().Dots().Dot(0)->ActiveSelf());
    EXPECT_GT(Rope().Dots().Dot(0)->transform().Position().x, cup->Center().x);
    // With keys there is no finger to lift: letting go of both in the same frame is what launches.
    press(engine::Key::UpArrow, false);
    press(engine::Key::RightArrow, false);
    RunFrames(1);
    EXPECT_EQ(Rope().Phase(), E_SHOT::OUT);
    EXPECT_GT(Rope().TipVelocity().x, 0);
}

TEST_F(RopeGunTest, CardTuningStaysWithinItsBounds) {
    struct Case {
        const char* name;
        void (*apply)(RopeGun&, float);
        float (*read)(const RopeGun&);
        float amount;
        float expected;
    };
    // Each expected value is the starting value changed by the amount and then held to its bound:
    // rope length 16 + 30 = 46 is held at 25, and return speed 58 * 1.5 = 87 passes while 58 * 3 =
    // 174 is held at 110. A change to a starting value therefore shows up in the rows that reach
    // no bound.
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
        // Amounts add to what the gun already has, so each row needs a new one.
        SetUp();
        c.apply(Rope(), c.amount);
        EXPECT_NEAR(c.read(Rope()), c.expected, 1e-4f);
    }
    // A wider catch widens the cup's mouth, and the flight runs faster with the pull speed.
    Rope().AddCatchRadius(0.35f);
    // The gun left by the last row has only its flight gravity changed, so its catch radius is
    // still the starting one. The mouth grows by 1.5 for each unit of radius: 1.4226 + 0.525 =
    // 1.9476.
    EXPECT_NEAR(Rope().MouthHalfWidth(), 1.4226f + 0.35f * 1.5f, 1e-4f);
    Rope().AddPullSpeed(24);
    // The pull speed is now 48, twice the starting 24, yet the scale is 1.5: it stops there,
    // although the pull speed itself has no ceiling.
    EXPECT_FLOAT_EQ(Rope().BodyTimeScale(), 1.5f);
}

TEST(RopeGunRules, AnAbsurdDragGivesAFiniteShot) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Too long to square: a full pull the same way.
    const Vec2 full = RopeGun::LaunchVelocity(Vec2{1, 1} * RopeGun::FullPull, 16, 1.28f);
    // Both parts fit in a float, but their squares overflow to infinity, so a plain length would
    // lose the direction.
    const Vec2 huge = RopeGun::LaunchVelocity({3e38f, 3e38f}, 16, 1.28f);
    EXPECT_NEAR(huge.x, full.x, 1e-3f);
    EXPECT_NEAR(huge.y, full.y, 1e-3f);
    // One infinite or NaN part is enough to give a zero velocity, even when the other part is an
    // ordinary number.
    for (Vec2 drag : {Vec2{inf, 1}, Vec2{nan, 0}, Vec2{-inf, -inf}, Vec2{1, nan}})
        EXPECT_EQ(RopeGun::LaunchVelocity(drag, 16, 1.28f), Vec2{});
}

// A semitone is a factor of 2^(1/12). Streaks 0 to 6 sit 0, 2, 4, 5, 7, 9 and 11 semitones up, so
// streak 4 plays at about 1.498; from streak 7 on the pitch stays at 2.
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
