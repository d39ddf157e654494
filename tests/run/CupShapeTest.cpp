/*
 * Checks the geometry of the cup and the recorded path of a flying tip. The cup cases are mostly
 * written in the cup's own frame, then carried into the world with its centre, right and up
 * vectors, so one table is replayed at several tilts and the expected points turn along with the
 * inputs. The path tests grow and shorten a single record step by step, so each expectation
 * depends on the calls before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/Mathf.h"
#include "run/CupShape.h"
#include "run/FlightPath.h"

namespace plimo::test {
namespace {

using engine::Vec2;

// Up turned counter-clockwise by the angle.
Vec2 Tilted(float degrees) {
    const float a = degrees * engine::Mathf::Deg2Rad;
    // At 30 degrees this is about (-0.5, 0.866), and at -90 degrees it is (1, 0), a cup lying on
    // its side.
    return {-std::sin(a), std::cos(a)};
}

// The tolerance holds for each axis by itself, not for the distance between the points.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(CupShapeTest, TheBodyPushesAPointOutToTheCreaturesRadius) {
    struct Case {
        const char* name;
        Vec2 local;  // in the cup's frame
        std::optional<Vec2> pushed;
        Vec2 normal;
    };
    // With the foot corner at -1.0646552 and the push distance of 0.25 used in the last case, this
    // is about -1.3147. The case at -1.32 therefore lies just out of reach and expects no contact.
    const float bottom = CupShape::FootY - CupShape::BodyPlimoRadius;
    const Case cases[] = {
        {"inside near the bottom leaves through the bottom", {0, -0.9f}, Vec2{0, bottom}, {0, -1}},
        {"outside but within reach of the bottom", {0.2f, -1.2f}, Vec2{0.2f, bottom}, {0, -1}},
        {"beyond the creature's radius", {0, -1.32f}, std::nullopt, {}},
        {"at the rim line the cup is open", {0, CupShape::RimHeight + 1e-4f}, std::nullopt, {}},
        {"above the rim line the cup is open", {1.6f, 1.2f}, std::nullopt, {}},
        {"below a foot corner it is pushed away from the corner",
         {-0.7914871f - 0.1f, -1.0646552f - 0.1f},
         Vec2{-0.7914871f, -1.0646552f} + Vec2{-1, -1}.Normalized() * 0.25f,
         Vec2{-1, -1}.Normalized()},
    };
    for (float tilt : {0.f, 30.f, -90.f}) {
        const Vec2 center{2, 5};
        const Vec2 up = Tilted(tilt);
        const Vec2 right = CupShape::Right(up);
        // At tilt -90, up is (1, 0) and right is (0, -1), so the local point (0.2, -1.2) lands at
        // (0.8, 4.8).
        auto world = [&](Vec2 local) { return center + right * local.x + up * local.y; };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at tilt " + std::to_string(tilt));
            std::optional<CupShape::Contact> contact =
                CupShape::PushOut(center, up, world(c.local));
            // Must be an ASSERT: the lines below read both optionals, and reading an empty one is
            // undefined.
            ASSERT_EQ(contact.has_value(), c.pushed.has_value());
            if (!contact) continue;
            ExpectNear(contact->point, world(*c.pushed));
            // A normal is a direction, so it is turned with the cup but not moved by its centre.
            ExpectNear(contact->normal, right * c.normal.x + up * c.normal.y);
        }
    }
}

TEST(CupShapeTest, APointInsideLeavesThroughTheNearestSide) {
    // Just inside the left wall, half way up: out through the left side, 0.25 beyond it.
    const Vec2 a{-1.4625f, 0.80913794f};
    const Vec2 b{-0.7914871f, -1.0646552f};
    // The wall's direction turned a quarter, about (-0.94, -0.34), which points left and down,
    // away from the cup. Swapping a and b would turn it inwards.
    const Vec2 n = Vec2(b.y - a.y, -(b.x - a.x)).Normalized();
    const Vec2 onWall = (a + b) / 2;
    const Vec2 inside = onWall - n * 0.05f;
    std::optional<CupShape::Contact> contact = CupShape::PushOut({0, 0}, {0, 1}, inside);
    ASSERT_TRUE(contact.has_value());
    ExpectNear(contact->normal, n);
    ExpectNear(contact->point, onWall + n * 0.25f);
}

TEST(CupShapeTest, OnlyAFallThroughTheMouthLineNearTheMiddleCounts) {
    struct Case {
        const char* name;
        Vec2 a;
        Vec2 b;
        float halfWidth;
        std::optional<float> fraction;
    };
    // A fall from 2 to 1 crosses the line after 2 - m of its length: for a line at 1.25 that would
    // be 0.75. Counting the start but not the end means a fall cut in two exactly on the line is
    // counted once.
    const float m = CupShape::MouthHeight;
    const Case cases[] = {
        {"falling through the middle", {0, 2}, {0, 1}, 1.4226f, (2 - m) / 1},
        {"rising through it", {0, 1}, {0, 2}, 1.4226f, std::nullopt},
        {"starting exactly on the line counts", {0, m}, {0, 1}, 1.4226f, 0.f},
        {"ending exactly on the line does not", {0, 2}, {0, m}, 1.4226f, std::nullopt},
        {"beside the mouth", {1.5f, 2}, {1.5f, 1}, 1.4226f, std::nullopt},
        {"a wider catch takes it", {1.5f, 2}, {1.5f, 1}, 1.6f, (2 - m) / 1},
        {"slanting across", {-1, 2}, {1, 1}, 1.4226f, (2 - m) / 1},
    };
    for (float tilt : {0.f, 40.f}) {
        const Vec2 center{-3, 8};
        const Vec2 up = Tilted(tilt);
        const Vec2 right = CupShape::Right(up);
        auto world = [&](Vec2 local) { return center + right * local.x + up * local.y; };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at tilt " + std::to_string(tilt));
            std::optional<float> f =
                CupShape::MouthCrossing(center, up, world(c.a), world(c.b), c.halfWidth);
            ASSERT_EQ(f.has_value(), c.fraction.has_value());
            if (f) {
                EXPECT_NEAR(*f, *c.fraction, 1e-4f);
            }
        }
    }
}

TEST(CupShapeTest, SeatAndRimsTurnWithTheCup) {
    const Vec2 center{1, 2};
    const Vec2 up = Tilted(30);
    ExpectNear(CupShape::SeatPoint(center, up), center + up * 0.73303664f);
    // Written out with sine and cosine instead of calling CupShape::Right, so the rims are checked
    // against an independent axis.
    const Vec2 right{std::cos(30 * engine::Mathf::Deg2Rad), std::sin(30 * engine::Mathf::Deg2Rad)};
    ExpectNear(CupShape::RimPoint(center, up, -1), center - right * 1.4625f + up * 0.80913794f);
    ExpectNear(CupShape::RimPoint(center, up, 1), center + right * 1.4625f + up * 0.80913794f);
}

TEST(FlightPathTest, RecordsCornersAndSpacedSamplesAndTheLastPointFollowsTheTip) {
    FlightPath path;
    path.Reset({0, 0});
    // The launch point and the tip are separate entries even while they coincide, so an empty
    // flight already counts two.
    EXPECT_EQ(path.Count(), 2);
    path.Extend({0, 0.1f}, false);  // too near: the tip slides
    EXPECT_EQ(path.Count(), 2);
    EXPECT_EQ(path.Last(), Vec2(0, 0.1f));
    path.Extend({0, 0.2f}, false);  // 0.2 from the launch point: a sample
    EXPECT_EQ(path.Count(), 3);
    path.Extend({0.05f, 0.25f}, true);  // a bounce is kept however near
    EXPECT_EQ(path.Count(), 4);
    EXPECT_EQ(path.Point(2), Vec2(0.05f, 0.25f));
    EXPECT_EQ(path.Last(), Vec2(0.05f, 0.25f));
}

TEST(FlightPathTest, TheRetractWalksBackAlongTheRecord) {
    FlightPath path;
    path.Reset({0, 0});
    path.Extend({0, 1}, true);
    path.Extend({1, 1}, true);  // 0 -> (0,1) -> (1,1), the tip at (1,1)
    ASSERT_EQ(path.Count(), 4);

    ExpectNear(path.Retract(0.5f), {0.5f, 1});
    // Half a unit is used up reaching the corner at (0, 1), and the other half leads down to (0,
    // 0.5).
    ExpectNear(path.Retract(1.0f), {0, 0.5f});  // round the corner
    ExpectNear(path.Retract(0.25f), {0, 0.25f});
    ExpectNear(path.Retract(5), {0, 0});  // never past the launch point
    EXPECT_EQ(path.Count(), 2);
    // The launch point and the tip now coincide, so the remaining segment has no length; a NaN
    // result would fail here.
    ExpectNear(path.Retract(0.00001f), {0, 0});
}

}  // namespace
}  // namespace plimo::test
