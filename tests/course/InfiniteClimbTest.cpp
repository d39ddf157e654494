#include "course/InfiniteClimb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "course/CourseFixture.h"
#include "course/CourseScene.h"
#include "course/ShotCheck.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/SeededRandom.h"
#include "run/WallRing.h"

namespace plimo::test {
namespace {

using engine::Vec2;

Vec2 At(const WallRing* ring) {
    const engine::Vec3 p = ring->transform().Position();
    return {p.x, p.y};
}

std::vector<WallRing*> ByHeight(const InfiniteClimb& course) {
    std::vector<WallRing*> rings = course.Rings();
    std::stable_sort(rings.begin(), rings.end(),
                     [](WallRing* a, WallRing* b) { return At(a).y < At(b).y; });
    return rings;
}

class InfiniteClimbTest : public CourseTest {
  protected:
    CourseScene Load(uint64_t seed, int ringCount = InfiniteClimb::DefaultRingCount) {
        CourseScene scene;
        LoadScene([&] {
            scene = CourseScene::Build(seed);
            scene.course->SetRingCount(ringCount);
        });
        return scene;
    }
    // Takes the creature up the course, a cup a frame, so the cups far below it move to the top.
    void Climb(const CourseScene& scene, int cups) {
        for (int i = 0; i < cups; ++i) {
            ASSERT_TRUE(scene.StepUp());
            RunFrames(1);
        }
    }
};

TEST_F(InfiniteClimbTest, TheCourseStartsWithTheFixedPairOfCups) {
    CourseScene scene = Load(5);
    const std::vector<WallRing*> rings = scene.course->Rings();
    ASSERT_EQ(rings.size(), 28u);
    for (size_t i = 0; i < rings.size(); ++i) {
        const std::string name = rings[i]->gameObject().Name();
        EXPECT_EQ(name, (i < 9 ? "Ring_0" : "Ring_") + std::to_string(i + 1));
        EXPECT_EQ(rings[i]->gameObject().transform().Parent(), &scene.level->transform());
        EXPECT_FLOAT_EQ(rings[i]->transform().LocalScale().x, 1.95f);
    }
    EXPECT_EQ(InfiniteClimb::Current(), scene.course);
    EXPECT_EQ(scene.course->StartCup(), rings[0]);
    EXPECT_EQ(At(rings[0]), Vec2(-2.5f, 1.3146552f));
    EXPECT_EQ(At(rings[1]), Vec2(2.5f, 5.9146552f));
    EXPECT_EQ(scene.course->TierOf(rings[1]), JumpTier::Normal);
    EXPECT_FALSE(scene.course->TierOf(rings[0]));
    EXPECT_FALSE(scene.course->TierOf(nullptr));
    EXPECT_FALSE(scene.course->IsBounce(nullptr));
    const engine::Vec3 seat = scene.player->transform().Position();
    EXPECT_EQ(Vec2(seat.x, seat.y), rings[0]->SeatPoint());
    // Only the start cup and the first target are shown.
    EXPECT_EQ(scene.course->NextRing(), rings[1]);
    EXPECT_TRUE(rings[1]->Shown());
    EXPECT_FALSE(rings[2]->Shown());
}

TEST_F(InfiniteClimbTest, TheReachFollowsTheRopesLength) {
    CourseScene scene = Load(5, 2);
    EXPECT_FLOAT_EQ(scene.course->Reach(), 7.96f);
    const std::array<std::array<float, 2>, 3> cases{{{20, 8.6f}, {10, 7}, {0, 6.2f}}};
    for (const auto& [length, reach] : cases) {
        scene.rope->SetMaxLength(length);
        EXPECT_FLOAT_EQ(scene.course->Reach(), reach) << length;
    }
}

// A fixed seed gives a fixed course, obstacles included: here with patterns of fixed anchors,
// a wall-bank landing with its cushion and two tilted cups.
TEST_F(InfiniteClimbTest, AFixedSeedGivesAFixedCourse) {
    struct Row {
        float x, y, tilt;
        int tier;  // -1: none
        BounceKind bounce;
        bool bounceCup;
    };
    constexpr BounceKind None = BounceKind::None;
    const std::array<Row, 28> golden{{
        {-2.5000f, 1.3147f, 0, -1, None, false},
        {2.5000f, 5.9147f, 0, 1, None, false},
        {0.2841f, 11.4936f, 0, 0, None, false},
        {-3.5736f, 16.1034f, 0, 0, None, false},
        {-1.3220f, 21.7059f, 0, 0, None, false},
        {2.8163f, 26.3143f, 0, 0, None, false},
        {0.6151f, 31.2317f, 0, 0, None, false},
        {-3.5544f, 35.8318f, 0, 0, None, false},
        {-1.2134f, 40.9632f, 0, 0, None, false},
        {3.1298f, 45.6273f, 0, 0, None, false},
        {0.7759f, 50.9754f, 0, 0, None, false},
        {-3.3632f, 55.5763f, 0, 0, None, false},
        {-1.1096f, 61.4764f, 21.865442f, 1, None, false},
        {2.8177f, 66.0819f, 0, 0, None, false},
        {0.5804f, 72.1551f, -23.995371f, 1, None, false},
        {-3.4960f, 76.8176f, 0, 0, None, false},
        {-1.1882f, 82.5239f, 0, 0, None, false},
        {2.8140f, 87.1849f, 0, 0, None, false},
        {0.4797f, 92.5354f, 0, 0, None, false},
        {-3.6753f, 97.1380f, 0, 0, None, false},
        {-1.3876f, 101.8531f, 0, 0, None, false},
        {3.0688f, 106.4778f, 0, 0, None, false},
        {0.8152f, 112.0203f, 0, 0, None, false},
        {-3.1523f, 116.6907f, 0, 0, None, false},
        {1.6301f, 121.6464f, 0, 1, BounceKind::Turn, true},
        {-1.1367f, 126.6655f, 0, 0, None, false},
        {3.4198f, 131.2814f, 0, 0, None, false},
        {0.9441f, 136.2515f, 0, 0, None, false},
    }};
    CourseScene scene = Load(176);
    const std::vector<WallRing*> rings = scene.course->Rings();
    ASSERT_EQ(rings.size(), golden.size());
    for (size_t i = 0; i < golden.size(); ++i) {
        const Row& row = golden[i];
        const Vec2 at = At(rings[i]);
        EXPECT_NEAR(at.x, row.x, 1e-3f) << i;
        EXPECT_NEAR(at.y, row.y, 1e-3f) << i;
        EXPECT_NEAR(rings[i]->RestTilt(), row.tilt, 1e-3f) << i;
        const std::optional<JumpTier> tier = scene.course->TierOf(rings[i]);
        EXPECT_EQ(tier ? static_cast<int>(*tier) : -1, row.tier) << i;
        const std::optional<InfiniteClimb::Jump> jump = scene.course->JumpOf(rings[i]);
        EXPECT_EQ(jump ? jump->Bounce() : None, row.bounce) << i;
        EXPECT_EQ(scene.course->IsBounce(rings[i]), row.bounceCup) << i;
    }
    // The anchored pattern that placed the wall-bank landing, and the sections on the way.
    EXPECT_EQ(scene.course->JumpOf(rings[23])->segment, "숨 고르기");
    EXPECT_EQ(scene.course->JumpOf(rings[24])->segment, "벽 맞히기");
}

// The cups a long recycled climb places for a fixed seed, every one of them in the order of
// height, pinned by a hash of their places and tilts: making the recycling cheaper must not
// change which cups the course places.
TEST_F(InfiniteClimbTest, ALongClimbPlacesTheSameCupsForASeed) {
    constexpr int Cups = 150;
    CourseScene scene = Load(7);
    std::map<long, std::pair<long, long>> placed;  // height -> place across, tilt (1e-4 units)
    const auto Note = [&] {
        for (WallRing* ring : scene.course->Rings()) {
            const Vec2 at = At(ring);
            placed[std::lround(at.y * 1e4f)] = {std::lround(at.x * 1e4f),
                                                std::lround(ring->RestTilt() * 1e4f)};
        }
    };
    Note();
    for (int i = 0; i < Cups; ++i) {
        Climb(scene, 1);
        Note();
    }
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over the rows
    for (const auto& [y, row] : placed) {
        for (long v : {y, row.first, row.second}) {
            hash = (hash ^ static_cast<uint64_t>(v)) * 1099511628211ull;
        }
    }
    EXPECT_GT(placed.size(), static_cast<size_t>(Cups));
    EXPECT_EQ(hash, 573245513983415123ull)
        << placed.size() << " cups up to " << placed.rbegin()->first;
}

// The quick turn test answers as the turn in degrees does, also for turns a hair either side
// of the least one.
TEST(InfiniteClimbTurn, TheQuickTurnTestAgreesWithTheTurnInDegrees) {
    engine::SeededRandom random(3);
    const auto range = [&](float lo, float hi) {
        return lo + (hi - lo) * random.NextFloatInclusive();
    };
    int near = 0;
    for (int i = 0; i < 200000; ++i) {
        const Vec2 before{range(-4, 4), range(-10, 10)};
        const Vec2 from{range(-4, 4), range(-10, 10)};
        Vec2 to{range(-4, 4), range(-10, 10)};
        if (i % 2 == 0) {
            // Turned by close to the least turn, to either side.
            const Vec2 d = from - before;
            const float turn = (InfiniteClimb::MinTurnDegrees + range(-1e-3f, 1e-3f)) *
                               engine::Mathf::Deg2Rad * (i % 4 == 0 ? 1 : -1);
            const float c = std::cos(turn), s = std::sin(turn);
            to = from + Vec2{d.x * c - d.y * s, d.x * s + d.y * c} * range(0.1f, 2);
        }
        const float degrees = InfiniteClimb::TurnDegrees(before, from, to);
        if (std::fabs(degrees - InfiniteClimb::MinTurnDegrees) < 1e-3f) ++near;
        ASSERT_EQ(InfiniteClimb::TurnsEnough(before, from, to),
                  degrees >= InfiniteClimb::MinTurnDegrees)
            << i;
    }
    EXPECT_GT(near, 1000);
}

TEST_F(InfiniteClimbTest, CupsFarBelowTheCreatureMoveToTheTop) {
    CourseScene scene = Load(21);
    RunFrames(1);  // the rope fitting's first pass
    std::vector<WallRing*> rings = ByHeight(*scene.course);
    WallRing* low = rings.front();
    low->transform().SetPosition({-2.5f, 2, 0});
    const float top = At(rings.back()).y;

    scene.player->transform().SetPosition({3, 30, 0});  // exactly 28 above: it stays
    RunFrames(1);
    EXPECT_EQ(At(low).y, 2);
    scene.player->transform().SetPosition({3, 30.01f, 0});
    RunFrames(1);
    EXPECT_GT(At(low).y, top);
    EXPECT_EQ(low->gameObject().Name(), "Ring_01");
    EXPECT_FALSE(low->Shown());
    EXPECT_TRUE(scene.course->TierOf(low).has_value());
}

TEST_F(InfiniteClimbTest, ASeatedCreatureSeesItsCupAndTheNextOnly) {
    CourseScene scene = Load(21);
    std::vector<WallRing*> rings = scene.course->Rings();
    scene.rope->SeatOn(rings[3]);
    scene.course->ShowNextRing(true);
    EXPECT_EQ(scene.course->NextRing(), rings[4]);
    for (size_t i = 0; i < rings.size(); ++i) {
        EXPECT_EQ(rings[i]->Shown(), i <= 4) << i;
        EXPECT_EQ(rings[i]->Used(), i < 3) << i;
        EXPECT_EQ(rings[i]->Seated(), i == 3) << i;
    }
}

// A rope 1.5 shorter no longer reaches most cups as they stand: they are pulled in
// toward the cup below, and where that still leaves a cup out of reach, the course above it is
// placed anew for the shorter rope. Either way every cup stays reachable.
TEST_F(InfiniteClimbTest, AShorterRopeKeepsEveryCupAboveTheCreatureReachable) {
    CourseScene scene = Load(9, 40);
    RunFrames(1);
    const std::vector<WallRing*> before = ByHeight(*scene.course);
    std::vector<Vec2> placed;
    for (WallRing* ring : before)
        placed.push_back(At(ring));

    scene.rope->SetMaxLength(14.5f);
    RunFrames(1);
    const std::vector<WallRing*> rings = ByHeight(*scene.course);
    int moved = 0;
    for (size_t i = 1; i < rings.size(); ++i) {
        const Vec2 from = At(rings[i - 1]);
        const Vec2 to = At(rings[i]);
        moved += to != placed[i];
        EXPECT_LE(std::fabs(to.x), InfiniteClimb::RingSideLimit + 1e-4f) << i;
        EXPECT_TRUE(ShotCheck::Reaches(from, to, ShotCheck::MinShots))
            << i << ": (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")";
    }
    EXPECT_GT(moved, 0);

    // A change of less than 0.05 in reach leaves the course as it is.
    std::vector<Vec2> fitted;
    for (WallRing* ring : rings)
        fitted.push_back(At(ring));
    scene.rope->SetMaxLength(14.6f);
    RunFrames(1);
    for (size_t i = 0; i < rings.size(); ++i)
        EXPECT_EQ(At(rings[i]), fitted[i]) << i;
}

// A heavier flight leaves the reach as it is, yet a cup can fall out of it all the same: the
// course is fitted again for it.
TEST_F(InfiniteClimbTest, AHeavierFlightRefitsACupItPutsOutOfReach) {
    CourseScene scene = Load(9, 3);
    std::vector<WallRing*> rings = scene.course->Rings();
    const Vec2 seat{2.82f, 505.382f};
    const Vec2 cup{0.576f, 511.016f};
    rings[0]->transform().SetPosition({seat.x, seat.y, 0});
    rings[1]->transform().SetPosition({cup.x, cup.y, 0});
    rings[2]->transform().SetPosition({-2.5f, 516.5f, 0});
    scene.player->transform().SetPosition({seat.x, seat.y + 0.73f, 0});
    RunFrames(1);
    ASSERT_EQ(At(rings[1]), cup);        // reachable as it stands
    scene.rope->AddFlightGravity(0.1f);  // a flight a tenth heavier
    scene.course->KeepShotCheck();
    ASSERT_FALSE(ShotCheck::Reaches(seat, cup, ShotCheck::MinShots));
    RunFrames(1);
    EXPECT_NE(At(rings[1]), cup);
    EXPECT_TRUE(ShotCheck::Reaches(seat, At(rings[1]), ShotCheck::MinShots));
}

// A rope too short for any jump the placement rules allow: the cups still come, unproven, and
// the course says so once.
TEST_F(InfiniteClimbTest, CupsNoShotCanReachArePlacedAnywayAndReportedOnce) {
    CourseScene scene = Load(9, 12);
    RunFrames(1);
    engine::LogCapture log;
    scene.rope->SetMaxLength(6);
    RunFrames(3);
    EXPECT_GT(scene.course->UnprovenCount(), 5);
    EXPECT_EQ(log.Count("[InfiniteClimb]"), 1);
}

TEST_F(InfiniteClimbTest, TheWallsFollowTheCreature) {
    CourseScene scene = Load(3, 2);
    engine::GameObject* wall = engine::GameObject::Find("Level/Wall_L");
    scene.player->transform().SetPosition({0, 15.9f, 0});  // a 60-high wall keeps 14 at each end
    RunFrames(1);
    EXPECT_EQ(wall->transform().Position().y, 0);
    scene.player->transform().SetPosition({0, 16, 0});
    RunFrames(1);
    EXPECT_FLOAT_EQ(wall->transform().Position().y, 24);
    EXPECT_FLOAT_EQ(wall->transform().Position().x, 0);
}

}  // namespace
}  // namespace plimo::test
