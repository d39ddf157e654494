/*
 * Checks how local and world values convert through a parent, and what reparenting keeps. Each
 * test builds a two-object hierarchy in an empty scene and compares the results with numbers
 * worked out by hand. Positions and vectors go through ExpectNear, whose small tolerance absorbs
 * the rounding of rotations and divisions.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"

namespace plimo::test {
namespace {

using engine::GameObject;
using engine::Vec2;

class TransformTest : public EngineTest {
  protected:
    void SetUp() override {
        LoadScene([] {});
    }
};

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST_F(TransformTest, ARotatedParentWithAStretchedChildSkews) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale({2, 1});
    GameObject* child = GameObject::Create("child", parent);
    // The parent's scale turns (1, 0) into (2, 0) and its 90 degree rotation turns that into (0,
    // 2); z passes through unchanged.
    child->transform().SetLocalPosition({1, 0, 0.5f});
    child->transform().SetLocalRotation(45);
    // Child x axis: rotate (cos45, sin45) by the parent's scale then rotation.
    ExpectNear(child->transform().Position().xy(), {0, 2});
    // (0.7071, 0.7071) scaled by (2, 1) is (1.4142, 0.7071), and a quarter turn maps (x, y) to
    // (-y, x).
    ExpectNear(child->transform().TransformVector({1, 0}), {-0.70710677f, 1.4142135f});
    EXPECT_FLOAT_EQ(child->transform().Position().z, 0.5f);
    ExpectNear(
        child->transform().InverseTransformPoint(child->transform().TransformPoint({0.3f, -0.7f})),
        {0.3f, -0.7f});
}

TEST_F(TransformTest, WorldWritesAndReparentingKeepWhatTheyShould) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({10, 0, 0});
    a->transform().SetLocalScale({-1, 2});
    GameObject* b = GameObject::Create("b");
    b->transform().SetPosition({3, 4, -1});
    // To stay at (3, 4) in the world, b needs the local position ((3 - 10) / -1, 4 / 2) = (7, 2).
    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().Position().xy(), {3, 4});
    ExpectNear(b->transform().LossyScale(), {1, 1});
    b->transform().SetParent(nullptr, true);
    ExpectNear(b->transform().Position().xy(), {3, 4});
    b->transform().SetParent(&a->transform(), false);  // local values stay
    ExpectNear(b->transform().LocalPosition().xy(), {3, 4});
    // Local (3, 4) times the scale (-1, 2) is (-3, 8), then a's position adds 10 to x.
    ExpectNear(b->transform().Position().xy(), {10 - 3, 8});
    b->transform().SetPosition2D({0, 0});
    ExpectNear(b->transform().Position().xy(), {0, 0});
    // The 2D write moves x and y only, so the depth set at the start survives.
    EXPECT_FLOAT_EQ(b->transform().Position().z, -1);
    EXPECT_EQ(a->transform().Find("b"), &b->transform());
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDeactivates) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* o = GameObject::Create("o");
    o->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(o->ActiveInHierarchy());
    EXPECT_TRUE(o->ActiveSelf());
}

}  // namespace
}  // namespace plimo::test
