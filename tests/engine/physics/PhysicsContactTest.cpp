/*
 * Counts the contact hooks that game components receive and checks when they come, for whom and
 * with what data. A counter sits on one or both objects of a pair; RunFrames then runs the physics
 * steps that deliver the hooks, and the test reads the counts and the last contact afterwards. The
 * final test removes one side from inside a hook, so delivery has to cope with objects that vanish
 * halfway through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/Objects.h"
#include "engine/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"

namespace plimo::test {
namespace {

using engine::Collider2D;
using engine::Collision2D;
using engine::Vec2;

// Counts the contact hooks it receives.
class ContactCounter : public engine::Component {
  public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    // A copy taken in the hook, so it can be examined after the frames have run.
    Collision2D lastCollision;
    // Holds the name and not a pointer, so it stays readable even if the other object is
    // destroyed.
    std::string lastOther;

    void OnTriggerEnter(Collider2D& other) override { ++triggerEnter, Note(other); }
    void OnTriggerStay(Collider2D& other) override { ++triggerStay, Note(other); }
    void OnTriggerExit(Collider2D& other) override { ++triggerExit, Note(other); }
    void OnCollisionEnter(const Collision2D& c) override { ++collisionEnter, Keep(c); }
    void OnCollisionStay(const Collision2D& c) override { ++collisionStay, Keep(c); }
    void OnCollisionExit(const Collision2D& c) override { ++collisionExit, Keep(c); }

  private:
    void Note(Collider2D& other) { lastOther = other.gameObject().Name(); }
    // Dereferences the collider to get its name, so a collision must arrive with the other
    // collider set.
    void Keep(const Collision2D& c) {
        lastCollision = c;
        Note(*c.collider);
    }
};

class PhysicsContactTest : public PhysicsTest {
  protected:
    // Steps that the next `frames` frames of 1/60 s run.
    static int StepsIn(int frames) {
        // 30 frames are 0.5 s and give 25. The small addition keeps a quotient that rounding left
        // just below a whole number from being cut down by one. Time left over from earlier frames
        // is not counted, so the result is exact only for spans that hold a whole number of steps.
        return static_cast<int>(frames * (1.0 / 60) / engine::Time::FixedStep() + 1e-6);
    }
};

TEST_F(PhysicsContactTest, TriggerStayComesEveryStepAndNotWhilePaused) {
    auto* zone = AddBox("zone", {0, 0}, {2, 2}, true);
    // Two counters on one object show that a hook reaches both components and not just the first.
    auto* zoneA = zone->gameObject().AddComponent<ContactCounter>();
    auto* zoneB = zone->gameObject().AddComponent<ContactCounter>();
    engine::Rigidbody2D* ball = AddBall("ball", {0, 0});
    ball->SetGravityScale(0);
    auto* ballSide = ball->gameObject().AddComponent<ContactCounter>();

    RunFrames(3);  // 50 ms: two steps
    EXPECT_EQ(zoneA->triggerEnter, 1);
    // The first of the two steps reports enter and the second stay, so the step that begins a
    // contact does not also count as a stay.
    EXPECT_EQ(zoneA->triggerStay, 1);
    EXPECT_EQ(zoneA->lastOther, "ball");
    EXPECT_EQ(ballSide->triggerEnter, 1);
    EXPECT_EQ(ballSide->lastOther, "zone");
    EXPECT_EQ(zoneB->triggerEnter, 1);  // every component of the object

    int stays = zoneA->triggerStay;
    RunFrames(30);
    EXPECT_EQ(zoneA->triggerStay - stays, StepsIn(30));
    EXPECT_EQ(zoneB->triggerStay, zoneA->triggerStay);

    // At time scale 0 frames still run but no steps do, so the stay count must not move. The scale
    // goes back to 1 below, or the exit would never be noticed.
    engine::Time::SetScale(0);
    stays = zoneA->triggerStay;
    RunFrames(20);
    EXPECT_EQ(zoneA->triggerStay, stays);
    engine::Time::SetScale(1);

    // The zone reaches from -1 to 1, so at x = 5 the ball is well clear. The exit is reported by a
    // later step, hence the frames that follow.
    ball->SetPosition({5, 0});
    RunFrames(2);
    EXPECT_EQ(zoneA->triggerExit, 1);
    EXPECT_EQ(ballSide->triggerExit, 1);
    EXPECT_EQ(zoneA->collisionEnter, 0);
}

TEST_F(PhysicsContactTest, CollisionReportsTheOtherSideAndANormalTowardsTheReceiver) {
    // The top of the ground lies at -1 + 0.5 = -0.5. A ball of radius 0.25 therefore touches at y
    // = -0.5 and comes to rest with its centre at -0.25.
    auto* ground = AddBox("ground", {0, -1}, {10, 1});
    auto* groundSide = ground->gameObject().AddComponent<ContactCounter>();
    engine::Rigidbody2D* ball = AddBall("ball", {0, 0.5f});
    auto* ballSide = ball->gameObject().AddComponent<ContactCounter>();

    RunFrames(60);
    // Exactly one enter in the whole second: the ball must neither bounce off nor lose the contact
    // while it settles.
    ASSERT_EQ(ballSide->collisionEnter, 1);
    EXPECT_GT(ballSide->collisionStay, 20);
    EXPECT_EQ(ballSide->triggerEnter, 0);
    const Collision2D& seen = ballSide->lastCollision;
    EXPECT_EQ(seen.collider.Get(), ground);
    // rigidbody belongs to the other side and is empty because the ground has no body;
    // otherRigidbody is the receiver's own.
    EXPECT_FALSE(seen.rigidbody);
    EXPECT_EQ(seen.otherRigidbody.Get(), ball);
    // Must hold before contacts[0] is read below.
    ASSERT_GE(seen.contactCount, 1);
    EXPECT_NEAR(seen.Normal().y, 1, 1e-3f);
    EXPECT_NEAR(seen.contacts[0].point.y, -0.5f, 0.02f);
    // The same contact seen from the ground has its normal flipped, pointing down into the ground.
    EXPECT_NEAR(groundSide->lastCollision.Normal().y, -1, 1e-3f);
    EXPECT_EQ(groundSide->lastCollision.rigidbody.Get(), ball);
    // The ball rests on the ground.
    EXPECT_NEAR(ball->Position().y, -0.25f, 0.02f);
}

// Hooks that tear down the other side in the middle of delivery.
class Wrecker : public engine::Component {
  public:
    // Chooses between destroying the whole other object and merely disabling its collider.
    bool destroy = false;
    void OnTriggerEnter(Collider2D& other) override {
        if (destroy) {
            engine::Objects::DestroyImmediate(&other.gameObject());
        } else {
            other.SetEnabled(false);
        }
    }
};

TEST_F(PhysicsContactTest, HooksMayDestroyOrDisableTheOtherSide) {
    // Both passes build at the same place, so each has to clear away its objects before the next
    // one starts.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "disable");
        auto* zone = AddBox("zone", {0, 0}, {2, 2}, true);
        // Added before the counter on the same object, so that it receives the hook first and the
        // counter shows whether delivery went on.
        zone->gameObject().AddComponent<Wrecker>()->destroy = destroy;
        auto* after = zone->gameObject().AddComponent<ContactCounter>();
        engine::Rigidbody2D* ball = AddBall("ball", {0, 0});
        ball->SetGravityScale(0);
        auto* ballSide = ball->gameObject().AddComponent<ContactCounter>();

        RunFrames(10);
        // The wrecker ran first; nothing else saw the contact begin.
        EXPECT_EQ(after->triggerEnter, 0);
        EXPECT_EQ(after->triggerStay, 0);
        // In the destroy pass the ball's object is gone together with this counter, so the pointer
        // may only be read after disabling.
        if (!destroy) {
            EXPECT_EQ(ballSide->triggerEnter, 0);
        }
        engine::Objects::DestroyImmediate(&zone->gameObject());
        // In the destroy pass the hook has already removed the ball; destroying it again would use
        // a dangling pointer.
        if (!destroy) engine::Objects::DestroyImmediate(&ball->gameObject());
        // One more frame checks that the physics still steps after both objects have gone.
        RunFrames(1);
    }
}

}  // namespace
}  // namespace plimo::test
