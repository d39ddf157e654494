/*
 * Places saws between pairs of rings and checks the blade's size, its swing, the distance at which
 * it wakes, the knock it gives and the way it blocks rope and body. The saw component moves the
 * wheel and listens to the blade's contact, and the contact reports touches and damage. Some tests
 * call Hurt on the contact directly, which needs no overlap, while others sweep the creature into
 * the blade. A contact does nothing before the run is live, so these tests call StartPlaying
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HazardFixture.h"
#include "course/MovingSaw.h"
#include "course/ObstacleContact.h"
#include "course/ObstaclePhysics.h"
#include "engine/Mathf.h"
#include "engine/Objects.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace plimo::test {
namespace {

using engine::Vec2;

class MovingSawTest : public HazardTest {
  protected:
    // A saw between a ring at `from` and one at `to`, placed on the gap's middle height.
    MovingSaw* Saw(Vec2 from, Vec2 to, float elapsed = 0, float damage = 1) {
        MovingSaw* saw = Place<MovingSaw>("Saw", {0, (from.y + to.y) / 2});
        saw->Configure(Visuals(), &Health(), from, to, 0, damage, elapsed);
        return saw;
    }
    // Rings 20 apart give the largest blade, and with both at x 0 the swing begins in the middle.
    MovingSaw* WideSaw(float y, float elapsed = 0) {
        return Saw({0, y - 10}, {0, y + 10}, elapsed);
    }
    float WheelX(const MovingSaw& saw) const { return saw.Wheel()->transform().Position().x; }
    engine::Rigidbody2D& Body() const { return *player_->GetComponent<engine::Rigidbody2D>(); }
};

TEST_F(MovingSawTest, TheBladeSizeFollowsTheGapAndTheRoomBetweenTheRings) {
    struct Case {
        float apart;
        float radius;
        bool fits;
    };
    // At 5 apart the rings leave 1.6033 and the radius is about 0.729. At 4.38 it would be about
    // 0.447, which does not count as fitting. At 2.8 the room is negative and the radius is held
    // at 0.05.
    const Case cases[] = {
        {20, MovingSaw::MaxRadius, true},              // the upper bound
        {5, (5 - 3.3967f) / 2 / 1.1f, true},           // the room between the cups
        {4.38f, (4.38f - 3.3967f) / 2 / 1.1f, false},  // too little room to fit
        {2.8f, 0.05f, false},                          // no room at all: the smallest blade
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apart);
        EXPECT_EQ(MovingSaw::FitsBetween({0, 0}, {0, c.apart}), c.fits);
        // Configure builds a blade even where FitsBetween says no, so a caller that wants only
        // fitting saws has to ask first.
        MovingSaw* saw = Saw({0, 0}, {0, c.apart});
        EXPECT_NEAR(saw->Radius(), c.radius, 1e-3f);
        EXPECT_NEAR(saw->TravelRange(), 6.5f - c.radius - 0.45f, 1e-3f);
    }
}

TEST_F(MovingSawTest, TheBladeStartsAboveTheGapAndRunsBetweenItsStops) {
    StartPlaying();
    MovingSaw* saw = Saw({-2, 0}, {4, 20});
    // The rings stand at x -2 and 4, so the middle of the gap is 1.
    EXPECT_NEAR(WheelX(*saw), 1, 1e-4f);
    float lowest = 0;
    float highest = 0;
    // Ten seconds in all. At 0.78 radians per second a full swing takes about 8.1 s, so both ends
    // are reached.
    for (int i = 0; i < 600; ++i) {
        saw->Advance(1.f / 60);
        lowest = std::min(lowest, WheelX(*saw));
        highest = std::max(highest, WheelX(*saw));
    }
    const float travel = saw->TravelRange();
    EXPECT_NEAR(highest, travel, 0.01f);
    EXPECT_NEAR(lowest, -travel, 0.01f);
    const engine::GameObject* stop = saw->gameObject().FindChild("RailStop");
    ASSERT_TRUE(stop);
    // The stop found may be on either side, so its distance from the middle is compared without
    // the sign.
    EXPECT_NEAR(std::fabs(stop->transform().LocalPosition().x), travel + 0.08f, 1e-4f);
}

TEST_F(MovingSawTest, ItWaitsUntilTheCreatureComesWithinTen) {
    StartPlaying();
    Float({0, 5});
    // The creature is at y 5, so this saw is 10.5 away and the other exactly 10. The limit itself
    // still wakes a saw, and a waiting saw's clock stays at 0.
    MovingSaw* far = WideSaw(15.5f);
    MovingSaw* near = WideSaw(15);
    for (int i = 0; i < 10; ++i) {
        far->Advance(0.1f);
        near->Advance(0.1f);
    }
    EXPECT_FALSE(far->Engaged());
    EXPECT_EQ(far->Elapsed(), 0);
    EXPECT_TRUE(near->Engaged());
    EXPECT_NEAR(near->Elapsed(), 1, 1e-4f);
}

TEST_F(MovingSawTest, ATouchKnocksTheCreatureSidewaysAtMostOnceInAWhile) {
    StartPlaying();
    Health().GiveIframes(100);  // touches without damage still knock
    // Elapsed so that the blade is at x 0 heading left.
    MovingSaw* saw = WideSaw(5, engine::Mathf::PI / 0.78f);
    ASSERT_NEAR(WheelX(*saw), 0, 1e-3f);
    player_->transform().SetPosition({0, 5, 0});
    Body().SetVelocity({0, 0});
    saw->Contact()->Hurt(&Health());
    EXPECT_NEAR(Body().Velocity().x, -MovingSaw::KnockSideways, 1e-4f);
    EXPECT_NEAR(Body().Velocity().y, MovingSaw::KnockDown, 1e-4f);

    Body().SetVelocity({0, 0});
    saw->Contact()->Hurt(&Health());  // within 0.35 s
    EXPECT_EQ(Body().Velocity(), Vec2(0, 0));

    player_->transform().SetPosition({0, 30, 0});  // out of the blade's way meanwhile
    // Enough frames to outlast the 0.35 s between knocks.
    RunFrames(22);
    player_->transform().SetPosition({WheelX(*saw) + 1, 5, 0});  // right of the blade
    Body().SetVelocity({0, 0});
    saw->Contact()->Hurt(&Health());
    EXPECT_NEAR(Body().Velocity().x, MovingSaw::KnockSideways, 1e-4f);
}

TEST_F(MovingSawTest, AHitFlashesTheBladeAndShowsTheImpact) {
    StartPlaying();
    Float({0, 5});
    Health().EndIframes();
    MovingSaw* saw = WideSaw(5);
    saw->Contact()->Hurt(&Health());
    EXPECT_EQ(Health().Current(), 2);
    EXPECT_NEAR(Health().ImpactFlash(), 1, 1e-4f);
    saw->Advance(0.01f);
    EXPECT_NE(saw->Wheel()->GetColor(), engine::Color::White());
    // The flash still tints the wheel after 0.01 s and is over by 0.21 s.
    saw->Advance(0.2f);
    EXPECT_EQ(saw->Wheel()->GetColor(), engine::Color::White());
}

TEST_F(MovingSawTest, TheRopeStopsAtTheBladeAndTheBodyShortOfIt) {
    StartPlaying();
    Health().EndIframes();
    MovingSaw* saw = WideSaw(12);
    engine::Physics2D::SyncTransforms();
    const float bottom = 12 - saw->HitRadius();
    engine::RaycastHit2D hit;
    ASSERT_TRUE(ObstaclePhysics::CastBlocker({0, 6}, {0, 14}, 0.08f, hit));
    // The cast circle has a radius of 0.08 and starts at y 6, so it meets the blade when its
    // centre is 0.08 below the blade's lower edge.
    EXPECT_NEAR(hit.distance, bottom - 0.08f - 6, 0.01f);
    bool blocked = false;
    const Vec2 reached = Sweep({0, 6}, {0, 14}, blocked);
    EXPECT_TRUE(blocked);
    // The body stops lower than the rope: half its height, 0.43, and the gap kept before blockers
    // both come off.
    EXPECT_NEAR(reached.y, bottom - 0.43f - ObstaclePhysics::BlockerGap, 0.01f);
    EXPECT_EQ(Health().Current(), 2);  // the touch on the way hurt
}

TEST_F(MovingSawTest, ASawGoneMidFlightNeitherBlocksNorCallsBack) {
    StartPlaying();
    MovingSaw* saw = WideSaw(12);
    // The contact is fetched while the saw exists, since it stays behind on the blade after the
    // saw component is destroyed.
    ObstacleContact* contact = saw->Contact();
    bool blocked = false;
    Sweep({0, 6}, {0, 14}, blocked);
    ASSERT_TRUE(blocked);

    // The saw's logic goes first; the blade it leaves must not call into it.
    engine::Objects::DestroyImmediate(saw);
    EXPECT_EQ(contact->Touched().Count(), 0);
    EXPECT_EQ(contact->Damaged().Count(), 0);
    Health().EndIframes();
    Body().SetVelocity({0, 0});
    contact->Hurt(&Health());
    EXPECT_EQ(Body().Velocity(), Vec2(0, 0));

    // Then the blade itself: the next steps of the shot fly through where it was.
    engine::Objects::Destroy(&contact->gameObject());
    // The frame lets the destruction take effect before the next sweep.
    RunFrames(1);
    Sweep({0, 6}, {0, 14}, blocked);
    EXPECT_FALSE(blocked);
}

}  // namespace
}  // namespace plimo::test
