/*
 * Steps a rock by hand through waiting, warning, falling and finished, with Advance taking the
 * seconds and Float placing the creature that sets it off. The warning group and the rock's body
 * take turns: one is active during the warning, the other during the fall, and the body is hidden
 * again at the end. Tests that need a hit start the run and end the grace time first, and sync the
 * physics after the body has moved.
 */
#include <gtest/gtest.h>

#include "HazardFixture.h"
#include "course/FallingRock.h"
#include "course/ObstacleContact.h"
#include "course/ObstaclePhysics.h"
#include "engine/physics/Physics2D.h"
#include "run/RunModifiers.h"

namespace plimo::test {
namespace {

using engine::Vec2;

class FallingRockTest : public HazardTest {
  protected:
    // At difficulty 0 the warning lasts 1.65 seconds, the time the tests below step over.
    FallingRock* Rock(Vec2 at, float difficulty = 0) {
        FallingRock* rock = Place<FallingRock>("FallingRock", at);
        rock->Configure(Visuals(), &Health(), difficulty, 1);
        return rock;
    }
    float BodyY(const FallingRock& rock) const { return rock.Body()->Position().y; }
};

TEST_F(FallingRockTest, ItWarnsWhenTheCreatureComesNearOverItsColumn) {
    struct Case {
        Vec2 creature;
        bool triggers;
        float column;
    };
    // The rock object sits at y 12.
    const Case cases[] = {
        {{1, 4.5f}, false, 0},  // 7.5 below
        {{1, 5}, true, 1},      // 7 below
        {{6, 19}, true, 5.2f},  // 7 above, beyond the column's limit
        {{-3, 20.5f}, false, 0},
    };
    // The reach is 7 up or down, ends included. The column takes the creature's x, so 1 stays 1,
    // while 6 is held at 5.2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.creature.y);
        Float(c.creature);
        FallingRock* rock = Rock({0, 12});
        rock->Advance(0.01f);
        EXPECT_EQ(rock->IsWarning(), c.triggers);
        EXPECT_EQ(rock->WarningGroup()->gameObject().ActiveSelf(), c.triggers);
        EXPECT_FALSE(rock->Body()->gameObject().ActiveSelf());
        if (c.triggers) {
            EXPECT_NEAR(rock->WarningGroup()->Position().x, c.column, 1e-4f);
            EXPECT_NEAR(rock->Body()->Position().x, c.column, 1e-4f);
        }
    }
}

TEST_F(FallingRockTest, TheWarningLastsByDifficultyAndCardsButNeverUnderTheShortest) {
    StartPlaying();
    Float({0, 5});
    EXPECT_NEAR(Rock({0, 8}, 0)->WarningSeconds(), 1.65f, 1e-5f);
    EXPECT_NEAR(Rock({0, 8}, 1)->WarningSeconds(), 1.2f, 1e-5f);
    // The effect is set before the rock is made and would cut the warning below the floor, so
    // MinWarning is what remains.
    RunModifiers::Current()->ApplyEffect("rockWarning", 0.2f);
    FallingRock* rock = Rock({0, 8});
    EXPECT_FLOAT_EQ(rock->WarningSeconds(), FallingRock::MinWarning);
    // Steps of 0.59 and 0.02, 0.61 seconds together, close in on the shortest warning from both
    // sides.
    rock->Advance(0.59f);
    EXPECT_TRUE(rock->IsWarning());
    rock->Advance(0.02f);
    EXPECT_TRUE(rock->Falling());
    EXPECT_TRUE(rock->Body()->gameObject().ActiveSelf());
    EXPECT_FALSE(rock->WarningGroup()->gameObject().ActiveSelf());
}

TEST_F(FallingRockTest, TheDropStartsAboveTheViewUnlessItIsThereAlready) {
    // The camera shows y 3 to 13: a rock starts its fall at least at y 14.
    struct Case {
        float object;
        float start;
    };
    // A rock at 10 starts 6 higher, at 16, already above the view. From 3 that would be only 9, in
    // plain sight, so it is lifted to 14.
    for (const Case& c : {Case{3, 14}, Case{10, 16}}) {
        SCOPED_TRACE(c.object);
        Float({0, 5});
        FallingRock* rock = Rock({0, c.object});
        rock->Advance(0.01f);
        // The step that ends the warning does not move the rock: the time left over is dropped, so
        // the body is still exactly at its start.
        rock->Advance(1.65f);
        ASSERT_TRUE(rock->Falling());
        EXPECT_NEAR(BodyY(*rock), c.start, 1e-4f);
    }
}

TEST_F(FallingRockTest, ItSpeedsUpToItsTopSpeedAndEndsBelowTheView) {
    Float({-4, 5});
    FallingRock* rock = Rock({0, 8});
    rock->Advance(0.01f);
    Float({4, 5});  // out of the column now
    rock->Advance(2);
    ASSERT_TRUE(rock->Falling());
    EXPECT_FLOAT_EQ(rock->Speed(), FallingRock::StartSpeed);
    rock->Advance(0.5f);
    // Half a second of falling brings it to 14; another full second would pass the top speed and
    // is capped.
    EXPECT_NEAR(rock->Speed(), 14, 1e-4f);
    rock->Advance(1);
    EXPECT_FLOAT_EQ(rock->Speed(), FallingRock::MaxSpeed);
    float last = BodyY(*rock);
    // The limit of 200 steps, 10 seconds of falling, makes a rock that never ends fail instead of
    // hang.
    for (int i = 0; i < 200 && !rock->Finished(); ++i) {
        rock->Advance(0.05f);
        if (!rock->Finished()) {
            EXPECT_LT(BodyY(*rock), last);
            last = BodyY(*rock);
        }
    }
    EXPECT_TRUE(rock->Finished());
    // The last height noted before the end is already under the limit, so the rock finishes on a
    // step after it has passed it.
    EXPECT_LT(last, 3 - FallingRock::BelowView);  // the view's bottom is at y 3
    EXPECT_FALSE(rock->Body()->gameObject().ActiveSelf());
    EXPECT_EQ(Health().Current(), 3);
}

TEST_F(FallingRockTest, AHitHurtsOnceAndHidesTheRockAtOnce) {
    StartPlaying();
    Health().EndIframes();
    Float({0, 5});
    FallingRock* rock = Rock({0, 9});
    rock->Advance(0.01f);
    rock->Advance(1.65f);
    ASSERT_TRUE(rock->Falling());
    for (int i = 0; i < 100 && !rock->Finished(); ++i) {
        // Advance moves the body by its transform; without the sync the hit test would work with
        // old places.
        engine::Physics2D::SyncTransforms();
        rock->Advance(1.f / 60);
    }
    EXPECT_TRUE(rock->Finished());
    EXPECT_FALSE(rock->Body()->gameObject().ActiveSelf());
    EXPECT_GT(BodyY(*rock), 5);  // it never fell through the creature
    EXPECT_EQ(Health().Current(), 2);
    // With the grace time ended again, a second hit would show, so an unchanged 2 means the rock
    // itself is spent.
    Health().EndIframes();
    rock->Advance(0.1f);
    RunFrames(5);
    EXPECT_EQ(Health().Current(), 2);
}

TEST_F(FallingRockTest, TheRopeIsNotStoppedButTheBodyIsHurtByAFallingRock) {
    StartPlaying();
    Health().EndIframes();
    Float({-4, 5});
    FallingRock* rock = Rock({0, 9});
    rock->Advance(0.01f);
    rock->Advance(1.65f);
    ASSERT_TRUE(rock->Falling());
    // The column followed the creature to the side, so the body's own x is used for both casts.
    const float x = rock->Body()->Position().x;
    const float y = BodyY(*rock);
    engine::Physics2D::SyncTransforms();
    engine::RaycastHit2D hit;
    EXPECT_FALSE(ObstaclePhysics::CastBlocker({x, y - 3}, {x, y + 3}, 0.08f, hit));
    bool blocked = false;
    // The same path through the rock, now for the body: it gets all the way, yet health drops from
    // 3 to 2.
    const Vec2 reached = Sweep({x, y - 3}, {x, y + 3}, blocked);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(reached, Vec2(x, y + 3));
    EXPECT_EQ(Health().Current(), 2);
}

}  // namespace
}  // namespace plimo::test
