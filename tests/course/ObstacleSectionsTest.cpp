#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "course/ClimbObstacles.h"
#include "course/CreamCushion.h"
#include "course/CupMover.h"
#include "course/MovingLaser.h"
#include "engine/GameObject.h"
#include "run/WallRing.h"

namespace plimo::test {
namespace {

using engine::Vec2;
using Kind = ClimbObstacles::Kind;

// The fixed opening pair of the course: reachable, a rise of 4.6.
constexpr Vec2 Low{-2.5f, 1.3147f};
constexpr Vec2 High{2.5f, 5.9147f};

class ObstacleSectionsTest : public EngineTest {
  protected:
    void SetUp() override {
        LoadScene([] {});
        engine::GameObject* level = engine::GameObject::Create("Level");
        obstacles = engine::GameObject::Create("Course", level)->AddComponent<ClimbObstacles>();
        obstacles->Initialize(level, nullptr);
    }
    // Two cups rising by `rise` from Low, their gap's middle at `height`.
    std::pair<WallRing*, WallRing*> Gap(float height, float rise = High.y - Low.y) {
        const float y = height - rise / 2;
        return {WallRing::Create("Low", {Low.x, y}), WallRing::Create("High", {High.x, y + rise})};
    }
    ClimbObstacles* obstacles = nullptr;
};

TEST_F(ObstacleSectionsTest, EachKindFitsWhereItsRoomAllows) {
    struct Row {
        Kind kind;
        float rise;
        bool fits;
    };
    // A laser bar needs a rise of about 4.0, a syrup pool 1.3 of free band (a rise of 4.7), a
    // wind 0.6 (a rise of 4.0); the cup kinds always fit, a saw never does.
    const Row rows[] = {
        {Kind::Laser, 3.99f, false}, {Kind::Laser, 4.0f, true},     {Kind::Syrup, 4.69f, false},
        {Kind::Syrup, 4.75f, true},  {Kind::Wind, 3.99f, false},    {Kind::Wind, 4.1f, true},
        {Kind::MovingCup, 1, true},  {Kind::LidCup, 1, true},       {Kind::MeltingCup, 1, true},
        {Kind::Saw, 6, false},       {Kind::Rollcake, 4.6f, false}, {Kind::Rollcake, 7.5f, true},
    };
    for (const Row& row : rows) {
        Vec2 place;
        const Vec2 to{High.x, Low.y + row.rise};
        EXPECT_EQ(obstacles->Fits(row.kind, Low, to, place), row.fits)
            << ClimbObstacles::NameOf(row.kind) << " rise " << row.rise;
        if (row.fits && row.kind == Kind::Rollcake) {
            EXPECT_TRUE(ClimbObstacles::Clear(place, 1.65f, Low, to));
        }
    }
    // A cream cushion sits clear of both cups and of the seated creature.
    Vec2 cream;
    ASSERT_TRUE(obstacles->Fits(Kind::Cream, Low, {High.x, Low.y + 6}, cream));
    EXPECT_TRUE(ClimbObstacles::Clear(cream, 1.65f, Low, {High.x, Low.y + 6}));
}

TEST_F(ObstacleSectionsTest, ClearKeepsACircleOffBothCupsAndTheSeatedCreature) {
    struct Row {
        Vec2 p;
        bool clear;
    };
    const Row rows[] = {
        {{High.x, High.y - 1.0646552f - 0.4f}, false},  // under the upper cup
        {{Low.x, Low.y + 2.4f}, false},                 // on the seated creature's head
        {{Low.x + 1.625f + 0.4f, Low.y}, false},        // beside the lower cup
        {{0, (Low.y + High.y) / 2}, true},
        {{-4.1f, High.y + 3}, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ClimbObstacles::Clear(row.p, 0.5f, Low, High), row.clear)
            << row.p.x << " " << row.p.y;
    }
    // The same middle point is too near the creature for a cushion's reach.
    EXPECT_FALSE(ClimbObstacles::Clear({0, (Low.y + High.y) / 2}, 1.65f, Low, High));
}

// Nothing below 15; the first gap above gets a laser, and the next offer must lie a spacing
// above it that shrinks with height; a newly unlocked kind is shown at its first chance.
TEST_F(ObstacleSectionsTest, TheScheduleUnlocksKindsAndSpacesThemOut) {
    auto [a, b] = Gap(14);
    obstacles->AddSegment(a, b);
    EXPECT_EQ(obstacles->ActiveSectionCount(), 0);
    EXPECT_FLOAT_EQ(obstacles->NextHeight(), 15);

    auto [c, d] = Gap(20);
    obstacles->AddSegment(c, d);
    ASSERT_EQ(obstacles->ActiveSectionCount(), 1);
    EXPECT_EQ(obstacles->Sections()[0].kind, Kind::Laser);
    EXPECT_NE(obstacles->Sections()[0].root->GetComponent<MovingLaser>(), nullptr);
    EXPECT_FLOAT_EQ(obstacles->NextHeight(), 20 + 13 - 7 * (20.f / 320));

    // Too close: no section, and the schedule stays.
    auto [e, f] = Gap(30);
    obstacles->AddSegment(e, f);
    EXPECT_EQ(obstacles->ActiveSectionCount(), 1);

    // At 40 the moving cup is new and is shown, even though the laser fits too.
    auto [g, h] = Gap(40);
    obstacles->AddSegment(g, h);
    ASSERT_EQ(obstacles->ActiveSectionCount(), 2);
    EXPECT_EQ(obstacles->Sections()[1].kind, Kind::MovingCup);
    EXPECT_NE(h->gameObject().GetComponent<CupMover>(), nullptr);
    EXPECT_TRUE(obstacles->HasSectionTo(h));
    EXPECT_FLOAT_EQ(obstacles->NextHeight(), 40 + 13 - 7 * (40.f / 320));

    // Both shown: the last kind is not repeated while another fits.
    EXPECT_EQ(obstacles->PickKind(50, Low, High), Kind::Laser);
    // Only one kind fits (a rise too short for a laser): it is used again.
    EXPECT_EQ(obstacles->PickKind(50, Low, {High.x, Low.y + 3}), Kind::MovingCup);
    // Nothing fits below the laser's unlock and in a too small gap.
    EXPECT_EQ(obstacles->PickKind(10, Low, High), Kind::Saw);
}

TEST_F(ObstacleSectionsTest, AWallBankCushionIgnoresTheSchedule) {
    auto [a, b] = Gap(5);
    obstacles->AddBlocker(a, b, {1.5f, 2.5f});
    ASSERT_EQ(obstacles->ActiveSectionCount(), 1);
    const ClimbObstacles::Section& s = obstacles->Sections()[0];
    EXPECT_EQ(s.kind, Kind::Cream);
    ASSERT_NE(s.root->GetComponent<CreamCushion>(), nullptr);
    const Vec2 at = s.root->transform().Position().xy();
    EXPECT_NEAR(at.x, Low.x + 1.5f, 1e-4f);
    EXPECT_NEAR(at.y, a->transform().Position().y + 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(obstacles->NextHeight(), 15);
    EXPECT_EQ(obstacles->LastKind(), Kind::Saw);
}

// A section is built again when a cup of it moves, and goes with either cup, its cup feature
// taken off.
TEST_F(ObstacleSectionsTest, SectionsAreRebuiltWhenACupMovesAndRemovedWithTheirCups) {
    auto [a, b] = Gap(20);
    obstacles->AddSegment(a, b);
    auto [c, d] = Gap(40);
    obstacles->AddSegment(c, d);
    ASSERT_EQ(obstacles->ActiveSectionCount(), 2);
    engine::GameObject* before = obstacles->Sections()[0].root.Get();
    EXPECT_EQ(before->Name(), "Laser_20");

    b->transform().SetPosition({High.x, b->transform().Position().y + 0.4f, 0});
    RunFrames(1);
    engine::GameObject* after = obstacles->Sections()[0].root.Get();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_NEAR(obstacles->Sections()[0].toPosition.y, b->transform().Position().y, 1e-5f);

    CupMover* mover = d->gameObject().GetComponent<CupMover>();
    ASSERT_NE(mover, nullptr);
    obstacles->RemoveRing(c);
    EXPECT_EQ(obstacles->ActiveSectionCount(), 1);
    EXPECT_TRUE(mover->Detached());
    RunFrames(1);
    EXPECT_EQ(d->gameObject().GetComponent<CupMover>(), nullptr);
    EXPECT_FALSE(obstacles->HasSectionTo(d));
}

}  // namespace
}  // namespace plimo::test
