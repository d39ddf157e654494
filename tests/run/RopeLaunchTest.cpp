/*
 * Pins the arithmetic of a shot without a scene: how a drag becomes a launch velocity, and how one
 * flight step moves a point and bounces it off the side walls. Expected values are written out
 * from the formulas, so a change to a constant in the rule fails here with the name of the case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Mathf.h"
#include "run/RopeGun.h"

namespace plimo::test {
namespace {

using engine::Vec2;

constexpr float Length = 16;
constexpr float Lift = 1.28f;
constexpr float Deg = engine::Mathf::Deg2Rad;

// Full speed at the default length: 16 / 16 * (0.75 * 16 + 18) * 1.1.
constexpr float FullSpeed = 33;

TEST(RopeLaunchTest, TheLaunchRuleGivesDirectionPowerLiftAndTheAngleBound) {
    struct Case {
        const char* name;
        Vec2 drag;
        float length;
        Vec2 expected;
    };
    // The lift fades with the cosine of the angle from straight up: the whole 1.28 at 0 degrees,
    // about 1.198 at 45 and about 1.072 at 75, which makes roughly 35.4 here.
    const float atBound = FullSpeed * (1 + 0.28f * std::cos(75 * Deg));
    // Speed goes with the share of a full pull, 2.4: half gives 0.5 * 0.66 + 0.34 = 0.67 of it.
    // For length 6 the formula gives 6 / 16 * (4.5 + 18) = 8.4, so the floor of 16 applies before
    // the factor 1.1. The minimum pull of 0.288 itself still shoots.
    const Case cases[] = {
        {"full pull straight up takes the whole lift", {0, 2.4f}, Length, {0, FullSpeed * Lift}},
        {"a longer pull gives no more", {0, 9}, Length, {0, FullSpeed * Lift}},
        {"half a pull: 34 % plus two thirds of the rest",
         {0, 1.2f},
         Length,
         {0, (0.5f * 0.66f + 0.34f) * FullSpeed * Lift}},
        {"just over the minimum gives about a third",
         {0, 0.288f},
         Length,
         {0, (0.12f * 0.66f + 0.34f) * FullSpeed * Lift}},
        {"a drag towards -x turns the shot to -x",
         {-2.4f, 2.4f},
         Length,
         Vec2{-std::sin(45 * Deg), std::cos(45 * Deg)} *
             (FullSpeed * (1 + 0.28f * std::cos(45 * Deg)))},
        {"sideways is held at 75 degrees",
         {2.4f, 0},
         Length,
         Vec2{std::sin(75 * Deg), std::cos(75 * Deg)} * atBound},
        {"pointing down on the left is held at the left bound",
         {-1, -3},
         Length,
         Vec2{-std::sin(75 * Deg), std::cos(75 * Deg)} * atBound},
        {"a short rope has a floor on its speed", {0, 2.4f}, 6, {0, 16 * 1.1f * Lift}},
        {"the longest rope", {0, 2.4f}, 25, {0, 25.f / 16 * (0.75f * 25 + 18) * 1.1f * Lift}},
        {"below the minimum pull there is no shot", {0, 0.287f}, Length, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 v = RopeGun::LaunchVelocity(c.drag, c.length, Lift);
        EXPECT_NEAR(v.x, c.expected.x, 2e-3f);
        EXPECT_NEAR(v.y, c.expected.y, 2e-3f);
    }
}

// Retention scales the distance past the wall as well as the speed: 6.05 + 0.2 is 0.2 too far, so
// the point comes back 0.2 * 0.95 = 0.19 inside, at 5.86, moving at -9.5.
TEST(RopeLaunchTest, TheWallBounceMirrorsTheStepAndKeepsPartOfTheSpeed) {
    struct Case {
        const char* name;
        float x;
        float vx;
        float retention;
        float expectedX;
        float expectedVx;
    };
    // A step of 0.02 s at 10 units per second moves 0.2.
    const Case cases[] = {
        {"ending 0.2 beyond the right bound", 6.05f, 10, 0.95f, 6.05f - 0.19f, -9.5f},
        {"the same on the left", -6.05f, -10, 0.95f, -6.05f + 0.19f, 9.5f},
        {"inside the bound nothing happens", 5.0f, 10, 0.95f, 5.2f, 10},
        {"more than full retention speeds the shot up", 6.05f, 10, 1.15f, 6.05f - 0.23f, -11.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 p{c.x, 3};
        Vec2 v{c.vx, 0};
        // Without gravity the height must stay exactly at 3, so a bounce changes x alone.
        RopeGun::FlightStep(p, v, 0.02f, {0, 0}, c.retention);
        EXPECT_NEAR(p.x, c.expectedX, 1e-4f);
        EXPECT_NEAR(v.x, c.expectedVx, 1e-4f);
        EXPECT_FLOAT_EQ(p.y, 3);
    }
}

TEST(RopeLaunchTest, AFlightStepIsSemiImplicit) {
    Vec2 p{0, 0};
    Vec2 v{1, 10};
    RopeGun::FlightStep(p, v, 0.1f, {0, -20}, 0.95f);
    // The velocity takes the gravity first, then the position the new velocity.
    EXPECT_NEAR(v.y, 8, 1e-5f);
    // The new speed of 8 over 0.1 s gives 0.8; moving before adding gravity would give 1.0.
    EXPECT_NEAR(p.y, 0.8f, 1e-5f);
    EXPECT_NEAR(p.x, 0.1f, 1e-5f);
}

}  // namespace
}  // namespace plimo::test
