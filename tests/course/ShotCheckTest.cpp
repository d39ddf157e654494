#include "course/ShotCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "course/CourseFixture.h"
#include "engine/Mathf.h"
#include "engine/SeededRandom.h"

namespace plimo::test {
namespace {

using engine::Vec2;
using Shot = ShotCheck::Shot;

// The start cup of every course and the cup above it.
constexpr Vec2 StartCup{-2.5f, 1.3146552f};
constexpr Vec2 FirstCup{2.5f, 5.9146552f};

class ShotCheckTest : public CourseTest {};

TEST_F(ShotCheckTest, LaunchSpeedsFollowTheRopesRule) {
    EXPECT_FLOAT_EQ(ShotCheck::Gravity(), -95.2f);
    const Vec2 up = ShotCheck::Launch(0, 1);
    EXPECT_NEAR(up.x, 0, 1e-5f);
    EXPECT_NEAR(up.y, 42.24f, 1e-4f);
    // Negative power is the weakest shot, power past 1 the strongest.
    EXPECT_NEAR(ShotCheck::Launch(0, -0.5f).y, 0.34f * 42.24f, 1e-4f);
    EXPECT_NEAR(ShotCheck::Launch(0, 3).y, 42.24f, 1e-4f);
    // Positive angles aim left; the lift fades with the angle.
    const Vec2 side = ShotCheck::Launch(75, 1);
    EXPECT_LT(side.x, 0);
    const float cos75 = std::cos(75 * engine::Mathf::Deg2Rad);
    EXPECT_NEAR(side.Magnitude(), 33 * (1 + 0.28f * cos75), 1e-3f);

    ShotCheck::RopeLength = 20;
    ShotCheck::ShotLift = 1;
    EXPECT_NEAR(ShotCheck::Launch(0, 1).y, 20 / 16.f * (0.75f * 20 + 18) * 1.1f, 1e-3f);
    ShotCheck::RopeLength = 4;  // a short rope still launches at 16 x 1.1
    EXPECT_NEAR(ShotCheck::Launch(0, 1).y, 17.6f, 1e-4f);
    ShotCheck::GravityMul = 1.5f;
    EXPECT_FLOAT_EQ(ShotCheck::Gravity(), -95.2f * 1.5f);
}

TEST_F(ShotCheckTest, TheGridRunsFromMinus75To75AndFromNoPowerToFull) {
    EXPECT_FLOAT_EQ(ShotCheck::AngleAt(0), -75);
    EXPECT_FLOAT_EQ(ShotCheck::AngleAt(45), 0);
    EXPECT_FLOAT_EQ(ShotCheck::AngleAt(90), 75);
    EXPECT_FLOAT_EQ(ShotCheck::PowerAt(0), 0);
    EXPECT_FLOAT_EQ(ShotCheck::PowerAt(18), 1);
    const ShotCheck::ShotList open = ShotCheck::Open(StartCup, FirstCup);
    // Pinned: the first jump of every course.
    EXPECT_EQ(open.size(), 34u);
    // Grid order: angle outer, power inner.
    for (size_t i = 1; i < open.size(); ++i) {
        const bool ordered =
            open[i - 1].angle < open[i].angle ||
            (open[i - 1].angle == open[i].angle && open[i - 1].power < open[i].power);
        EXPECT_TRUE(ordered) << i;
    }
    // The first cup lies to the right: aimed right directly, or left off the wall.
    ASSERT_FALSE(open.empty());
    EXPECT_LT(open.front().angle, 0);
    EXPECT_TRUE(ShotCheck::Reaches(StartCup, FirstCup, 6));
    EXPECT_TRUE(ShotCheck::Reaches(StartCup, FirstCup, static_cast<int>(open.size())));
    EXPECT_FALSE(ShotCheck::Reaches(StartCup, FirstCup, static_cast<int>(open.size()) + 1));
    EXPECT_FALSE(ShotCheck::Reaches(StartCup, StartCup + Vec2{0, 40}, 1));
}

// The early stop of a shot that can no longer land changes nothing: every grid shot lands
// exactly when the full flight, run to its end, lands.
TEST_F(ShotCheckTest, OpenMatchesTheFullFlightOfEveryShot) {
    engine::SeededRandom random(7);
    for (int pair = 0; pair < 6; ++pair) {
        // High up the course too, where float steps are coarse.
        const float base = pair < 4 ? 0.f : 15000.f;
        const Vec2 from{static_cast<float>(random.NextDouble() * 7.49 - 3.745),
                        base + static_cast<float>(random.NextDouble() * 40)};
        const Vec2 to{static_cast<float>(random.NextDouble() * 7.49 - 3.745),
                      from.y + static_cast<float>(random.NextDouble() * 4 + 3.5)};
        ShotCheck::ShotList full;
        for (int i = 0; i < ShotCheck::Aims; ++i) {
            for (int j = 0; j < ShotCheck::Pulls; ++j) {
                bool offWall = false;
                const Shot shot{ShotCheck::AngleAt(i), ShotCheck::PowerAt(j)};
                if (ShotCheck::Flies(from, to, std::nullopt, shot.angle, shot.power, offWall)) {
                    full.push_back(shot);
                }
            }
        }
        EXPECT_EQ(ShotCheck::Open(from, to), full) << "pair " << pair;
        // With a cushion in the way as well.
        const Vec2 cream = (from + to) / 2 + Vec2{1.5f, 0};
        int kept = 0;
        for (const Shot& shot : full) {
            bool offWall = false;
            if (ShotCheck::Flies(from, to, cream, shot.angle, shot.power, offWall)) ++kept;
        }
        EXPECT_EQ(ShotCheck::StillIn(from, to, cream, full), kept) << "pair " << pair;
    }
}

TEST_F(ShotCheckTest, OnlyADownwardCrossingOfTheMouthCatches) {
    // Seated between the target's rim line and its mouth: the shot starts under the mouth.
    const Vec2 to{0, 10};
    const Vec2 from{0, 10.3f};
    // Out to the left, it rises through the mouth and never comes back down through it.
    EXPECT_FALSE(ShotCheck::Flies(from, to, std::nullopt, 60, 0.5f));
    // Straight up, it falls back down through the mouth.
    EXPECT_TRUE(ShotCheck::Flies(from, to, std::nullopt, 0, 0.5f));
}

TEST_F(ShotCheckTest, AShotOnTopOfARimIsPushedIntoTheCup) {
    // Straight down onto the top of the left rim, just outside the mouth: the rim throws it back
    // up with a push toward the middle, so it falls through the mouth on the second try.
    const Vec2 to{0, 10};
    const Vec2 from{to.x - ShotCheck::RimHalfWidth, to.y + 2};
    EXPECT_TRUE(ShotCheck::Flies(from, to, std::nullopt, 0, 0));
    // The same fall onto the body's side of the rim line lands nowhere.
    const Vec2 beside{to.x - ShotCheck::RimHalfWidth - 0.7f, to.y + 2};
    EXPECT_FALSE(ShotCheck::Flies(beside, to, std::nullopt, 0, 0));
}

TEST_F(ShotCheckTest, ACushionThrowsAShotBack) {
    const Vec2 to{0, 10};
    const Vec2 from{0, 10.3f};
    ASSERT_TRUE(ShotCheck::Flies(from, to, std::nullopt, 0, 0.5f));
    // Met on its side while rising, the shot is thrown off to the left and away.
    EXPECT_FALSE(ShotCheck::Flies(from, to, Vec2{1.4f, 13}, 0, 0.5f));
    // Met head-on right over the cup, it is thrown straight back down into it.
    EXPECT_TRUE(ShotCheck::Flies(from, to, Vec2{0, 14}, 0, 0.5f));
    // A cushion far to the side changes nothing.
    EXPECT_TRUE(ShotCheck::Flies(from, to, Vec2{5, 30}, 0, 0.5f));
}

TEST_F(ShotCheckTest, LeavesWayNeedsMinShotsAndTheKeptShare) {
    const Vec2 far{40, 0};  // a cushion out of every flight's way
    std::optional<ShotCheck::ShotList> none = ShotCheck::ShotList{};
    EXPECT_TRUE(ShotCheck::LeavesWay(StartCup, FirstCup, far, 1, none));

    const ShotCheck::ShotList open = ShotCheck::Open(StartCup, FirstCup);
    ASSERT_GE(open.size(), 10u);
    const Shot miss{75, 0};  // to the left, away from the cup on the right
    ASSERT_FALSE(ShotCheck::Flies(StartCup, FirstCup, std::nullopt, miss.angle, miss.power));

    // Four open shots: all four must still land.
    std::optional<ShotCheck::ShotList> four = ShotCheck::ShotList(open.begin(), open.begin() + 4);
    EXPECT_TRUE(ShotCheck::LeavesWay(StartCup, FirstCup, far, 0, four));
    (*four)[3] = miss;
    EXPECT_FALSE(ShotCheck::LeavesWay(StartCup, FirstCup, far, 0, four));

    // Ten shots of which seven land: six are enough, and 0.7 of them.
    std::optional<ShotCheck::ShotList> ten = ShotCheck::ShotList(open.begin(), open.begin() + 7);
    ten->insert(ten->end(), 3, miss);
    EXPECT_TRUE(ShotCheck::LeavesWay(StartCup, FirstCup, far, 0.7f, ten));
    EXPECT_FALSE(ShotCheck::LeavesWay(StartCup, FirstCup, far, 0.75f, ten));

    // Without a list the open shots are simulated and handed back.
    std::optional<ShotCheck::ShotList> filled;
    EXPECT_TRUE(ShotCheck::LeavesWay(StartCup, FirstCup, far, ShotCheck::BesideKeeps, filled));
    EXPECT_EQ(filled, open);
}

// A wall-bank landing: from the right wall's side over to the left.
constexpr Vec2 BankFrom{3, 20};
constexpr Vec2 BankTo{-1.5f, 24.8f};
constexpr Vec2 BankCushion{-1.4f, 3.3f};

TEST_F(ShotCheckTest, PlaceCushionFindsAnOffsetThatStopsDirectShotsAndKeepsWallShots) {
    const Vec2 from = BankFrom, to = BankTo, preferred = BankCushion;
    Vec2 cushion;
    ASSERT_TRUE(ShotCheck::PlaceCushion(from, to, preferred, cushion));
    const Vec2 c = from + cushion;
    EXPECT_LT(std::fabs(c.x), 4.37f);
    EXPECT_GE(c.y, from.y + 2);
    EXPECT_LE(c.y, to.y - 1);
    EXPECT_GT(Vec2::Distance(c, to), 2.05f);

    ShotCheck::ShotList direct;
    ShotCheck::ShotList wall;
    for (const Shot& shot : ShotCheck::Open(from, to)) {
        bool offWall = false;
        ShotCheck::Flies(from, to, std::nullopt, shot.angle, shot.power, offWall);
        (offWall ? wall : direct).push_back(shot);
    }
    EXPECT_LE(ShotCheck::StillIn(from, to, c, direct), 0.25f * direct.size());
    EXPECT_GE(ShotCheck::StillIn(from, to, c, wall), std::max(0.35f * wall.size(), 6.f));

    // No shot reaches a cup this high, so none comes off the wall: the preferred offset stays.
    cushion = {};
    EXPECT_FALSE(ShotCheck::PlaceCushion(from, from + Vec2{0, 40}, preferred, cushion));
    EXPECT_EQ(cushion, preferred);
}

TEST_F(ShotCheckTest, PlaceCushionTakesTheNearestPlaceTheCallerAlsoAccepts) {
    const Vec2 from = BankFrom, to = BankTo, preferred = BankCushion;
    Vec2 first;
    ASSERT_TRUE(ShotCheck::PlaceCushion(from, to, preferred, first));

    // Refusing the place it would take moves it on to another that stops the shots as well.
    Vec2 second;
    ASSERT_TRUE(ShotCheck::PlaceCushion(from, to, preferred, second,
                                        [&](Vec2 c) { return c != from + first; }));
    EXPECT_NE(second, first);

    // A caller that takes no place fails it, each place asked about once.
    std::vector<Vec2> asked;
    Vec2 none;
    EXPECT_FALSE(ShotCheck::PlaceCushion(from, to, preferred, none, [&](Vec2 c) {
        asked.push_back(c);
        return false;
    }));
    EXPECT_EQ(none, preferred);
    ASSERT_FALSE(asked.empty());
    std::vector<Vec2> unique = asked;
    std::sort(unique.begin(), unique.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
}

}  // namespace
}  // namespace plimo::test
