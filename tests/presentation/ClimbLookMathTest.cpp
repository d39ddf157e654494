/*
 * Checks the arithmetic behind the climb's movement, colours, scenery and music without starting a
 * run. The wobble spring is stepped like a game frame and compared with the exact solution of a
 * damped oscillator; the rest are static functions fed with chosen inputs, mostly at the edges
 * where a frame number, fade or cap changes. Expected values are written out as formulas where
 * that shows how a result comes about.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "presentation/ClimbCreatureLook.h"
#include "presentation/ClimbScenery.h"
#include "presentation/PlimoClimb.h"
#include "presentation/PlimoClimbArt.h"
#include "presentation/WobbleSpring.h"

namespace plimo::test {
namespace {

// A kick from rest rings like the damped oscillator it steps: stiffness 230, damping 9.
float Analytic(float kick, float t) {
    // The decay is 9 / 2 = 4.5 and omega is sqrt(230 - 20.25), about 14.5 radians a second, so one
    // swing back and forth takes about 0.43 seconds.
    const float decay = WobbleSpring::Damping / 2;
    const float omega = std::sqrt(WobbleSpring::Stiffness - decay * decay);
    return kick / omega * std::exp(-decay * t) * std::sin(omega * t);
}

TEST(WobbleSpringTest, AKickRingsDownLikeTheDampedSpringAtChosenInstants) {
    WobbleSpring spring;
    spring.Kick(ClimbCreatureLook::LandKick);
    float t = 0;
    for (float at : {0.05f, 0.1f, 0.2f, 0.3f, 0.5f, 1.0f}) {
        // The small margin keeps rounding in the summed time from adding a step: 0.05 seconds is
        // three steps, not four.
        while (t < at - 1e-4f) {
            spring.Step(1.f / 60);
            t += 1.f / 60;
        }
        SCOPED_TRACE(at);
        // Compared at t, the time really stepped, so a rounding difference from the chosen instant
        // does not count as error.
        EXPECT_NEAR(spring.Value(), Analytic(ClimbCreatureLook::LandKick, t), 0.012f);
    }
    // Two more seconds make three in all; by then exp(-4.5 * 3) has shrunk the swing to about a
    // millionth.
    for (int i = 0; i < 120; ++i)
        spring.Step(1.f / 60);
    EXPECT_NEAR(spring.Value(), 0, 1e-3f);
    EXPECT_NEAR(spring.Speed(), 0, 1e-2f);
}

TEST(WobbleSpringTest, FrameTimesAreCappedAndTheWobbleStaysInItsLimit) {
    WobbleSpring still;
    still.Kick(3);
    // A frame of no length must change neither value nor speed; the kick is still there for the
    // next real step.
    still.Step(0);
    EXPECT_EQ(still.Value(), 0);
    EXPECT_EQ(still.Speed(), 3);

    WobbleSpring longFrame;
    WobbleSpring capped;
    longFrame.Kick(3);
    capped.Kick(3);
    // Half a second is stepped as if it were MaxFrame, so a stall cannot throw the spring far in
    // one go.
    longFrame.Step(0.5f);
    capped.Step(WobbleSpring::MaxFrame);
    EXPECT_FLOAT_EQ(longFrame.Value(), capped.Value());

    WobbleSpring wild;
    for (int i = 0; i < 200; ++i) {
        // Kicks of alternating sign, far stronger than the spring meets in the other tests, push
        // against the limit from both sides.
        wild.Kick(i % 2 ? 500.f : -500.f);
        wild.Step(1.f / 30);
        ASSERT_LE(std::abs(wild.Value()), WobbleSpring::Limit);
    }
}

TEST(ClimbFramesTest, FrameNumbersForPowerAndTime) {
    using L = ClimbCreatureLook;
    struct Case {
        int got;
        int want;
    };
    // A growing pull fits 1 + floor(power * 12): 0.5 gives 7 and 0.999 gives 12. At full power the
    // time takes over and cycles frames 13 to 16, back at 13 by 0.53 seconds. Landings spread 16
    // frames over 0.3 seconds, or 0.5 on a cup: 0.15 gives 1 + floor(8) = 9. Frame 0 means no
    // landing frame, before the start and from the end on.
    const Case cases[] = {
        {L::PullFrameAt(0, 0), 1},         {L::PullFrameAt(-1, 0), 1},
        {L::PullFrameAt(0.01f, 0), 1},     {L::PullFrameAt(0.5f, 0), 7},
        {L::PullFrameAt(0.999f, 0), 12},   {L::PullFrameAt(1, 0), 13},
        {L::PullFrameAt(1, 0.14f), 14},    {L::PullFrameAt(1, 0.4f), 16},
        {L::PullFrameAt(1, 0.53f), 13},    {L::PullFrameAt(1, -2), 13},
        {L::PuddingPullFrameAt(0), 1},     {L::PuddingPullFrameAt(0.5f), 9},
        {L::PuddingPullFrameAt(1), 16},    {L::PuddingPullFrameAt(3), 16},
        {L::LandingFrameAt(-0.01f), 0},    {L::LandingFrameAt(0), 1},
        {L::LandingFrameAt(0.15f), 9},     {L::LandingFrameAt(0.299f), 16},
        {L::LandingFrameAt(0.3f), 0},      {L::CupLandingFrameAt(-0.01f), 0},
        {L::CupLandingFrameAt(0), 1},      {L::CupLandingFrameAt(0.1f), 4},
        {L::CupLandingFrameAt(0.49f), 16}, {L::CupLandingFrameAt(0.5f), 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].got, cases[i].want);
    }
}

TEST(ClimbFramesTest, HurtFlashFadesAndTheShakeStopsAfterTheHurt) {
    const engine::Color start = ClimbCreatureLook::HurtColor(0);
    EXPECT_FLOAT_EQ(start.g, 0.45f);
    EXPECT_FLOAT_EQ(start.b, 0.5f);
    // The fade goes with the square of the time: at 0.5 only a quarter of the way to white is
    // done, so green is 0.5875.
    const engine::Color half = ClimbCreatureLook::HurtColor(0.5f);
    EXPECT_FLOAT_EQ(half.g, 0.45f + 0.55f * 0.25f);
    EXPECT_EQ(ClimbCreatureLook::HurtColor(1), engine::Color::White());
    EXPECT_EQ(ClimbCreatureLook::HurtColor(14), engine::Color::White());

    const float t = 0.3f;
    // The shake's strength falls in a straight line, 1 - 0.25 = 0.75 here, and reaches zero at 1.
    EXPECT_FLOAT_EQ(ClimbCreatureLook::ShakeOffset(0.25f, t), 0.75f * std::sin(70 * t) * 0.09f);
    EXPECT_EQ(ClimbCreatureLook::ShakeOffset(1, t), 0);
}

TEST(ClimbSceneryMathTest, TilesCoverTheViewAndMoveAtHalfTheCameraSpeed) {
    // A narrow view still gets tiles at least 10.84 wide.
    const auto narrow = ClimbScenery::FitTiles(5, 0.5f, 13, 33.8f);
    EXPECT_FLOAT_EQ(narrow.scale * 13, ClimbScenery::MinTileWidth);
    // This view is 2 * 14.2 * 0.4615 = 13.11 wide, above the minimum, so the tile takes the view's
    // width plus a 0.1 margin.
    const auto phone = ClimbScenery::FitTiles(14.2f, 0.4615f, 13, 33.8f);
    EXPECT_FLOAT_EQ(phone.scale * 13, 2 * 14.2f * 0.4615f + 0.1f);
    EXPECT_FLOAT_EQ(phone.height, 33.8f * phone.scale);

    const float e = phone.height;
    const float y = 3;
    const float moved = ClimbScenery::TileBase(y + e, e) - ClimbScenery::TileBase(y, e);
    EXPECT_NEAR(moved, e / 2, 1e-3f);
    // The pattern itself moves by half the camera's travel: base - y/2 is a whole number of tiles.
    for (float cam : {0.f, 5.f, 17.3f, 123.4f, 1000.f}) {
        SCOPED_TRACE(cam);
        // The pattern lags behind the camera, so whole tiles are added to catch up. At camera
        // height 1000 half the travel is 500, and 14 or 15 tiles of about 34.3 bring the base near
        // enough for three to cover the view.
        const float base = ClimbScenery::TileBase(cam, e);
        const float tiles = (base - cam * 0.5f) / e;
        EXPECT_NEAR(tiles, std::round(tiles), 1e-3f);
        // Three tiles centred on base - e, base and base + e hold the whole view.
        EXPECT_LE(base - 1.5f * e, cam - 14.2f);
        EXPECT_GE(base + 1.5f * e, cam + 14.2f);
    }
}

TEST(ClimbSceneryMathTest, HandDangerAndGlow) {
    // Danger depends on the gap between the two heights: full up to 0.6, none from 4.6 on, and
    // straight in between, so a gap of 2.6 gives (4.6 - 2.6) / 4 = 0.5.
    EXPECT_FLOAT_EQ(ClimbScenery::DangerAt(10.6f, 10), 1);
    EXPECT_FLOAT_EQ(ClimbScenery::DangerAt(9, 10), 1);
    EXPECT_FLOAT_EQ(ClimbScenery::DangerAt(12.6f, 10), 0.5f);
    EXPECT_FLOAT_EQ(ClimbScenery::DangerAt(14.6f, 10), 0);
    EXPECT_FLOAT_EQ(ClimbScenery::DangerAt(30, 10), 0);

    // A soft horizontal bar: opaque in its middle, fading to nothing at the top and bottom rows.
    EXPECT_NEAR(PlimoClimbArt::SoftAlpha(31, 31), 1, 0.02f);
    EXPECT_NEAR(PlimoClimbArt::SoftAlpha(20, 32), 1, 0.02f);
    EXPECT_LT(PlimoClimbArt::SoftAlpha(31, 0), 0.05f);
    EXPECT_LT(PlimoClimbArt::SoftAlpha(0, 31), 0.5f);
}

TEST(ClimbTempoTest, MusicSpeedsUpByFloorUpToItsCap) {
    // Each floor adds 0.02 to the speed, so floor 11 is the first at the cap of 1.2 and floor 40
    // gets no more.
    EXPECT_FLOAT_EQ(PlimoClimb::TempoTarget(1), 1);
    EXPECT_FLOAT_EQ(PlimoClimb::TempoTarget(2), 1.02f);
    EXPECT_FLOAT_EQ(PlimoClimb::TempoTarget(11), 1.2f);
    EXPECT_FLOAT_EQ(PlimoClimb::TempoTarget(40), 1.2f);
    float tempo = 1;
    // The tempo glides to its target: 24 frames, 0.4 seconds, bring it there, while a single step
    // of 0.2 seconds must still fall short.
    for (int i = 0; i < 24; ++i)
        tempo = PlimoClimb::StepTempo(tempo, 2, 1.f / 60);
    EXPECT_NEAR(tempo, 1.02f, 1e-4f);
    EXPECT_LT(PlimoClimb::StepTempo(1, 2, 0.2f), 1.02f);
}

}  // namespace
}  // namespace plimo::test
