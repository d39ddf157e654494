/*
 * Runs bodies with a physics step of 1/50 s under frames of 1/60 s and checks that body, transform
 * and collider agree. Positions flow both ways: a step moves the body and the transform follows,
 * while a transform moved by the game reaches the body at the next sync. Objects come from the
 * fixture's helpers and time passes only through RunFrames, so expected distances follow from the
 * frame count: 30 frames are half a second, or 25 steps.
 */
#include <gtest/gtest.h>

#include <array>

#include "PhysicsFixture.h"
#include "engine/Objects.h"
#include "engine/Time.h"
#include "engine/physics/Physics2D.h"

namespace plimo::test {
namespace {

using engine::Physics2D;
using engine::Rigidbody2D;
using engine::Vec2;

class PhysicsBodyTest : public PhysicsTest {};

TEST_F(PhysicsBodyTest, GravityDrivesDynamicBodiesAndTheTransformFollows) {
    EXPECT_EQ(Physics2D::Gravity(), Physics2D::kDefaultGravity);
    // Differs from the default checked above, so the fall below can only match if the new value is
    // used.
    Physics2D::SetGravity({0, -28});
    EXPECT_EQ(Physics2D::Gravity(), Vec2(0, -28));
    Rigidbody2D* ball = AddBall("ball", {0, 10});
    ball->SetGravityScale(0.5f);

    RunFrames(60);  // 50 steps
    // An acceleration of -28 * 0.5 = -14 over one second gives a speed of -14 and a drop of about
    // 7, hence the looser bound of 6 on the next line.
    EXPECT_NEAR(ball->Velocity().y, -14, 0.05f);
    EXPECT_LT(ball->Position().y, 10 - 6);
    EXPECT_EQ(ball->transform().Position().xy(), ball->Position());
}

TEST_F(PhysicsBodyTest, KinematicFreezesAndDynamicReleases) {
    Rigidbody2D* ball = AddBall("ball", {0, 10});
    RunFrames(10);
    // Makes sure the ball was really falling; otherwise standing still later would prove nothing.
    ASSERT_LT(ball->Velocity().y, 0);

    // With the velocity cleared, gravity is the one influence left that could move the ball, and a
    // kinematic body must ignore it.
    ball->SetVelocity({});
    ball->SetType(Rigidbody2D::BodyType::Kinematic);
    Vec2 held = ball->Position();
    RunFrames(30);
    EXPECT_EQ(ball->Position(), held);
    EXPECT_EQ(ball->transform().Position().xy(), held);

    // The switch back alone must make gravity act again; no velocity is given here.
    ball->SetType(Rigidbody2D::BodyType::Dynamic);
    RunFrames(30);
    EXPECT_LT(ball->Position().y, held.y - 1);
    EXPECT_LT(ball->Velocity().y, -3);
}

TEST_F(PhysicsBodyTest, UnsimulatedBodiesStandStillAndLeaveQueries) {
    Rigidbody2D* ball = AddBall("ball", {0, 0});
    std::array<engine::Ref<engine::Collider2D>, 2> found;
    ball->SetSimulated(false);
    RunFrames(20);
    EXPECT_EQ(ball->Position(), Vec2(0, 0));
    // The collider itself is still enabled; the body being out of the simulation is what hides it
    // from the query.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, Physics2D::kAllLayers, found), 0);
    ball->SetSimulated(true);
    // No frame has run since the switch, so the collider has to be back in queries at once.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, Physics2D::kAllLayers, found), 1);
    RunFrames(20);
    EXPECT_LT(ball->Position().y, -0.5f);
}

TEST_F(PhysicsBodyTest, CollidersBelongToTheNearestBodyAbove) {
    Rigidbody2D* body = AddBall("creature", {0, 0});
    // Without gravity the body rises at a constant 5 units per second, which keeps the expected
    // height exact.
    body->SetGravityScale(0);
    engine::GameObject* arm = Place("arm", {0, 0});
    // The arm has no body of its own, so its collider has to look up the parent chain and find the
    // creature's.
    arm->transform().SetParent(&body->transform());
    arm->transform().SetLocalPosition({2, 0, 0});
    auto* hand = arm->AddComponent<engine::CircleCollider2D>();
    hand->SetRadius(0.2f);
    auto* loose = AddCircle("loose", {0, 5}, 0.2f);

    EXPECT_EQ(hand->AttachedRigidbody(), body);
    EXPECT_EQ(loose->AttachedRigidbody(), nullptr);
    body->SetVelocity({0, 5});
    RunFrames(30);  // 25 steps: 2.5 up
    // 25 steps of 0.02 s at speed 5 make 2.5 up. The collider keeps its local offset of 2 to the
    // side, and the arm's transform rises with its parent.
    EXPECT_NEAR(hand->Bounds().Center().y, 2.5f, 1e-3f);
    EXPECT_NEAR(hand->Bounds().Center().x, 2, 1e-3f);
    EXPECT_NEAR(arm->transform().Position().y, 2.5f, 1e-3f);
}

TEST_F(PhysicsBodyTest, CollidersFollowBodiesAddedRemovedOrDeactivated) {
    Rigidbody2D* ball = AddBall("ball", {0, 0});
    // Taken while the ball is alive: the component is destroyed below, but its object and collider
    // live on and are used to the end.
    engine::GameObject& object = ball->gameObject();
    auto* collider = object.GetComponent<engine::Collider2D>();
    std::array<engine::Ref<engine::Collider2D>, 2> found;

    engine::Objects::DestroyImmediate(ball);
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    RunFrames(20);
    // Without a body the collider no longer falls; it stays at the origin and can still be found
    // there.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, Physics2D::kAllLayers, found), 1);

    Rigidbody2D* again = object.AddComponent<Rigidbody2D>();
    // The existing collider is handed to the new body as soon as that is added, without a frame in
    // between.
    EXPECT_EQ(collider->AttachedRigidbody(), again);
    RunFrames(20);
    EXPECT_LT(again->Position().y, -0.5f);
    EXPECT_NEAR(collider->Bounds().Center().y, again->Position().y, 1e-4f);

    object.SetActive(false);
    // Deactivating the object takes its collider out of queries at once. The body's position can
    // still be read and serves as the place to look.
    EXPECT_EQ(Physics2D::OverlapCircle(again->Position(), 0.1f, Physics2D::kAllLayers, found), 0);
    object.SetActive(true);
    EXPECT_EQ(collider->AttachedRigidbody(), again);
    EXPECT_EQ(Physics2D::OverlapCircle(again->Position(), 0.1f, Physics2D::kAllLayers, found), 1);
}

TEST_F(PhysicsBodyTest, SetPositionMovesBodyAndObjectAtOnce) {
    Rigidbody2D* ball = AddBall("ball", {0, 0});
    // Gives the object a depth that the two-dimensional SetPosition below must leave at -3.
    ball->gameObject().transform().SetPosition({0, 0, -3});
    ball->SetPosition({4, 2});
    EXPECT_EQ(ball->Position(), Vec2(4, 2));
    EXPECT_EQ(ball->transform().Position(), engine::Vec3(4, 2, -3));
    std::array<engine::Ref<engine::Collider2D>, 2> found;
    // The query sees the new place without SyncTransforms, because the move went through the body
    // and not through the transform.
    EXPECT_EQ(Physics2D::OverlapCircle({4, 2}, 0.1f, Physics2D::kAllLayers, found), 1);

    // Moving the transform moves the body at the next sync.
    ball->transform().SetPosition({-4, 0, -3});
    Physics2D::SyncTransforms();
    EXPECT_EQ(ball->Position(), Vec2(-4, 0));
}

// Carries its object's body along a straight line in every frame update, as the rope does.
class Carrier : public engine::Component {
  public:
    // Has to be set before the next frame runs, since OnUpdate uses it unchecked.
    Rigidbody2D* body = nullptr;
    // The x last given to the body; the test reads it after a frame as the expected position.
    float x = 0;
    void OnUpdate() override {
        x += 0.1f;
        body->SetPosition({x, 0});
    }
};

TEST_F(PhysicsBodyTest, InterpolationDrawsBetweenStepsAndYieldsToTheGame) {
    Rigidbody2D* ball = AddBall("ball", {0, 0});
    ball->SetInterpolation(Rigidbody2D::Interpolation::Interpolate);
    ball->SetGravityScale(0);
    ball->SetVelocity({3, 0});

    // Frames of 1/60 s against steps of 1/50 s: the drawn x trails the body by less than a
    // step and never runs backwards.
    float lastDrawn = 0;
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        float drawn = ball->transform().Position().x;
        float real = ball->Position().x;
        EXPECT_LE(drawn, real + 1e-5f);
        // At speed 3 one step covers 3 * 0.02 = 0.06, the furthest the drawn pose may lag behind.
        EXPECT_GE(drawn, real - 3 * engine::Time::FixedStep() - 1e-4f);
        EXPECT_GE(drawn, lastDrawn);
        lastDrawn = drawn;
    }
    // A frame without a step still moves the drawn pose.
    int stillFrames = 0;
    // Six frames last 0.1 s and hold only five steps, so at least one of them runs without a step.
    for (int i = 0; i < 6; ++i) {
        float real = ball->Position().x, drawn = ball->transform().Position().x;
        RunFrames(1);
        // Exact comparison is right here: with a velocity of 3, a step would have changed the
        // body's x.
        if (ball->Position().x == real) {
            ++stillFrames;
            EXPECT_GT(ball->transform().Position().x, drawn);
        }
    }
    EXPECT_GT(stillFrames, 0);

    // A game component placing the body every frame is never pulled back.
    ball->SetVelocity({});
    auto* carrier = ball->gameObject().AddComponent<Carrier>();
    carrier->body = ball;
    // Starts the carrier where the ball already is, so its first update moves it by just 0.1.
    carrier->x = ball->Position().x;
    for (int i = 0; i < 10; ++i) {
        RunFrames(1);
        // Both the drawn and the real position must equal the carrier's. If interpolation still
        // blended from older steps, the drawn x would trail behind.
        EXPECT_NEAR(ball->transform().Position().x, carrier->x, 1e-5f);
        EXPECT_NEAR(ball->Position().x, carrier->x, 1e-5f);
    }
    // Stops the carrier first, or its next update would overwrite the position set on the
    // transform below.
    carrier->SetEnabled(false);
    ball->transform().SetPosition({-2, 1, 0});
    RunFrames(3);
    // Interpolation is still on, yet the placed transform wins: the body takes over -2 and the
    // drawn pose is not dragged back.
    EXPECT_NEAR(ball->Position().x, -2, 1e-5f);
    EXPECT_NEAR(ball->transform().Position().x, -2, 1e-5f);
}

}  // namespace
}  // namespace plimo::test
