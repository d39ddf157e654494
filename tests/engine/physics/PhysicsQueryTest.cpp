/*
 * Checks what casts and overlap queries find among colliders placed at known spots. Most tests lay
 * out boxes or circles, query at points where the answer follows from plain arithmetic, then
 * change a layer, transform or enabled flag and query again. A changed transform counts only after
 * SyncTransforms or a frame, while enabling and disabling count at once. The last tests turn to
 * the shapes themselves: scaling, degenerate sizes and the size taken from a sprite.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace plimo::test {
namespace {

using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Vec2;

// Keeps the order of the hits, so comparing the names also checks the sorting.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits)
        out.push_back(h.collider->gameObject().Name());
    return out;
}

class PhysicsQueryTest : public PhysicsTest {};

// A row of unit boxes along +x: one around the origin, a trigger, a solid one, and one just
// past the end of a cast of length 6.
TEST_F(PhysicsQueryTest, SweepsReportEveryHitNearestFirst) {
    // Added out of order on purpose: the result has to be sorted by distance, not by creation.
    AddBox("far", {5, 0}, {1, 1});
    AddBox("trigger", {2, 0}, {1, 1}, true);
    AddBox("start", {0, 0}, {1, 1});
    AddBox("beyond", {7.01f, 0}, {1, 1});
    std::vector<RaycastHit2D> hits;

    struct Case {
        const char* name;
        bool box;
    };
    // Both shapes reach 0.5 ahead of their centre, so the same distances hold for the circle and
    // the box. The hit list is reused, and a count of 3 in the second pass shows that old hits are
    // dropped.
    for (Case c : {Case{"circle", false}, Case{"box", true}}) {
        SCOPED_TRACE(c.name);
        // The direction {2, 0} is not of unit length, yet the cast goes 6 units and not 12. The
        // front ends at 6.5, just short of the last box, which begins at 7.01 - 0.5 = 6.51.
        int n = c.box ? Physics2D::BoxCastAll({0, 0}, {1, 1}, 0, {2, 0}, 6, hits)
                      : Physics2D::CircleCastAll({0, 0}, 0.5f, {2, 0}, 6, hits);
        ASSERT_EQ(n, 3);
        EXPECT_EQ(Names(hits), (std::vector<std::string>{"start", "trigger", "far"}));
        // The shape already overlaps this box at the start, which is reported as a hit at distance
        // 0.
        EXPECT_EQ(hits[0].distance, 0);
        // The trigger's near side is at 1.5 and the front starts at 0.5, so 1.0 remains. For the
        // far box it is 4.5 - 0.5 = 4.0, a fraction of 4/6 of the cast.
        EXPECT_NEAR(hits[1].distance, 1.0f, 2e-3f);
        EXPECT_NEAR(hits[2].distance, 4.0f, 2e-3f);
        EXPECT_NEAR(hits[2].fraction, 4.0f / 6, 1e-3f);
        EXPECT_NEAR(hits[2].normal.x, -1, 1e-3f);
        EXPECT_NEAR(hits[2].normal.y, 0, 1e-3f);
        EXPECT_NEAR(hits[2].point.x, 4.5f, 2e-3f);
    }
}

TEST_F(PhysicsQueryTest, LayerMasksSelectByTheObjectsLayer) {
    auto* near = AddBox("near", {2, 0}, {1, 1});
    // Set after the collider was added, so the filter has to follow a later change of layer.
    near->gameObject().SetLayer(3);
    AddBox("far", {5, 0}, {1, 1});
    uint32_t notThree = Physics2D::kAllLayers & ~Physics2D::LayerBit(3);

    // The near box lies in the path but is masked out; the cast has to pass through it and report
    // the one behind.
    auto first = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 10, notThree);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->collider->gameObject().Name(), "far");
    // Without a mask the layer-3 box counts too, so the nearer one wins.
    auto any = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 10);
    ASSERT_TRUE(any);
    EXPECT_EQ(any->collider->gameObject().Name(), "near");
    std::vector<RaycastHit2D> hits;
    EXPECT_EQ(Physics2D::CircleCastAll({0, 0}, 0.1f, {1, 0}, 10, hits, Physics2D::LayerBit(3)), 1);

    std::array<engine::Ref<engine::Collider2D>, 4> found;
    // The circle reaches from -2 to 6 and touches both boxes, so only the mask accounts for the
    // difference between 1 and 2.
    EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, 4, Physics2D::LayerBit(3), found), 1);
    EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, 4, Physics2D::kAllLayers, found), 2);
}

TEST_F(PhysicsQueryTest, OverlapCircleFillsAtMostTheBuffer) {
    for (int i = 0; i < 20; ++i)
        AddCircle("ring" + std::to_string(i), {0.1f * i, 0}, 0.2f, i % 2 == 0);
    AddCircle("outside", {6, 0}, 0.2f);
    std::array<engine::Ref<engine::Collider2D>, 12> buffer;

    ASSERT_EQ(Physics2D::OverlapCircle({1, 0}, 2, Physics2D::kAllLayers, buffer), 12);
    // A set exposes a collider that was written to the buffer twice.
    std::set<const engine::Collider2D*> distinct;
    for (const auto& c : buffer) {
        ASSERT_TRUE(c);
        EXPECT_NE(c->gameObject().Name(), "outside");
        distinct.insert(c.Get());
    }
    EXPECT_EQ(distinct.size(), 12u);
    // Touching counts, a hair's gap does not.
    EXPECT_EQ(Physics2D::OverlapCircle({6.5f, 0}, 0.3f, Physics2D::kAllLayers, buffer), 1);
    EXPECT_EQ(Physics2D::OverlapCircle({6.5f, 0}, 0.29f, Physics2D::kAllLayers, buffer), 0);
}

TEST_F(PhysicsQueryTest, ColliderMovedByItsTransformIsSeenAfterTheSync) {
    auto* box = AddBox("laser", {0, 0}, {1, 1}, true);
    std::array<engine::Ref<engine::Collider2D>, 2> found;
    ASSERT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, Physics2D::kAllLayers, found), 1);

    box->transform().SetPosition({3, 0, 0});
    // Before the sync the query still works with the old place, so nothing is found at the new
    // one.
    EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0.1f, Physics2D::kAllLayers, found), 0);
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0.1f, Physics2D::kAllLayers, found), 1);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, Physics2D::kAllLayers, found), 0);
    EXPECT_NEAR(box->Bounds().Center().x, 3, 1e-5f);

    // Rotating the parent of a rotated child moves the box too.
    engine::GameObject* pivot = Place("pivot", {0, 0});
    auto* bar = AddBox("bar", {0, 0}, {4, 0.2f}, true);
    bar->transform().SetParent(&pivot->transform());
    // The 4-long bar is centred 2 from the pivot and so stretches from 0 to 4 along x. Turned by
    // 90 degrees it stretches from 0 to 4 along y.
    bar->transform().SetLocalPosition({2, 0, 0});
    pivot->transform().SetRotation(90);
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapCircle({0, 3.9f}, 0.1f, Physics2D::kAllLayers, found), 1);
    // Also clear of the laser box from above, which now ends at 3.5 while this circle begins at
    // 3.8.
    EXPECT_EQ(Physics2D::OverlapCircle({3.9f, 0}, 0.1f, Physics2D::kAllLayers, found), 0);
}

TEST_F(PhysicsQueryTest, DisabledCollidersAreLeftOutUntilEnabledAgain) {
    auto* box = AddBox("beam", {0, 0}, {2, 0.3f}, true);
    std::array<engine::Ref<engine::Collider2D>, 2> found;
    // The beam is 2 wide and moves by 1 per pass, so its old place still touches the origin each
    // time. Finding nothing there is due to the disabling alone.
    for (int frame = 0; frame < 3; ++frame) {
        box->SetEnabled(false);
        EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, Physics2D::kAllLayers, found), 0);
        box->transform().SetPosition({float(frame), 0, 0});
        // Enabling picks up the transform moved in the meantime, without a call to SyncTransforms.
        box->SetEnabled(true);
        EXPECT_EQ(Physics2D::OverlapCircle({float(frame), 0}, 0.1f, Physics2D::kAllLayers, found),
                  1);
        RunFrames(1);
    }
}

TEST_F(PhysicsQueryTest, WorldSizeFollowsTheTransformScale) {
    auto* ring = AddCircle("ring", {0, 0}, 0.5f, true);
    std::array<engine::Ref<engine::Collider2D>, 2> found;
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.1f, Physics2D::kAllLayers, found), 0);

    ring->transform().SetLocalScale({1.95f, 1.95f});
    Physics2D::SyncTransforms();
    // The radius grows to 0.5 * 1.95 = 0.975. A query circle from 1.4 on still misses it, and one
    // from 0.9 on hits.
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.1f, Physics2D::kAllLayers, found), 0);
    EXPECT_EQ(Physics2D::OverlapCircle({1.0f, 0}, 0.1f, Physics2D::kAllLayers, found), 1);
    EXPECT_NEAR(ring->Bounds().width, 1.95f, 1e-4f);

    // A box under a non-uniformly scaled parent.
    engine::GameObject* parent = Place("parent", {10, 0});
    parent->transform().SetLocalScale({3, 0.5f});
    auto* box = AddBox("box", {10, 0}, {1, 1});
    // Passing false keeps the box's local scale of 1, so the parent's scale acts on it in full: 1
    // by 1 becomes 3 by 0.5.
    box->transform().SetParent(&parent->transform(), false);
    box->transform().SetLocalPosition({0, 0, 0});
    Physics2D::SyncTransforms();
    EXPECT_NEAR(box->Bounds().width, 3, 1e-4f);
    EXPECT_NEAR(box->Bounds().height, 0.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, DegenerateSizesAreClampedToATinyShape) {
    // Three ways to a shape without extent: a zero or negative size, a negative radius, and a zero
    // scale on a sound size.
    auto* flat = AddBox("flat", {0, 0}, {0, -1});
    auto* dot = AddCircle("dot", {3, 0}, -2);
    auto* squashed = AddBox("squashed", {6, 0}, {1, 1});
    squashed->transform().SetLocalScale({0, 1});
    // Runs at least one physics step with these shapes in the world.
    RunFrames(2);
    // The casts give the braced list a single element type; box and circle pointers mixed could
    // not be deduced.
    for (const engine::Collider2D* c :
         {static_cast<engine::Collider2D*>(flat), static_cast<engine::Collider2D*>(dot),
          static_cast<engine::Collider2D*>(squashed)}) {
        engine::Rect b = c->Bounds();
        EXPECT_GT(b.width, 0) << c->gameObject().Name();
        EXPECT_LT(b.width, 0.05f) << c->gameObject().Name();
    }
    std::array<engine::Ref<engine::Collider2D>, 2> found;
    // Clamped does not mean removed: the tiny circle can still be found.
    EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0.01f, Physics2D::kAllLayers, found), 1);
}

TEST_F(PhysicsQueryTest, ABoxAddedWithoutASizeTakesTheSpritesBounds) {
    // A beam: a unit square sprite stretched by the transform, the box added afterwards.
    auto texture = engine::Texture::Create(64, 64);
    engine::GameObject* beam = Place("beam", {0, 0});
    beam->transform().SetLocalScale({2.8f, 0.3f});
    // The sprite has to be set before the box is added, as that is when the box takes its size. 64
    // pixels at 64 per unit make 1 by 1.
    beam->AddComponent<engine::SpriteRenderer>()->SetSprite(
        engine::Sprite::Create(texture, {0, 0, 64, 64}, {0.5f, 0.5f}, 64));
    auto* box = beam->AddComponent<engine::BoxCollider2D>();
    // Size stays in local units; the stretch by the transform shows only in the bounds.
    EXPECT_EQ(box->Size(), Vec2(1, 1));
    EXPECT_NEAR(box->Bounds().width, 2.8f, 1e-4f);
    EXPECT_NEAR(box->Bounds().height, 0.3f, 1e-4f);

    // An off-centre pivot moves the box with the picture.
    engine::GameObject* bar = Place("bar", {0, 5});
    // 64 by 32 pixels at 32 per unit make 2 by 1. The pivot sits on the left edge, so the centre
    // of the picture, and with it the box's offset, lies 1 to the right.
    bar->AddComponent<engine::SpriteRenderer>()->SetSprite(
        engine::Sprite::Create(texture, {0, 0, 64, 32}, {0, 0.5f}, 32));
    auto* barBox = bar->AddComponent<engine::BoxCollider2D>();
    EXPECT_EQ(barBox->Size(), Vec2(2, 1));
    EXPECT_EQ(barBox->Offset(), Vec2(1, 0));
    // Without a sprite: 1 by 1.
    EXPECT_EQ(AddBox("plain", {0, -5}, {1, 1})->Size(), Vec2(1, 1));
    EXPECT_EQ(Place("bare", {0, -8})->AddComponent<engine::BoxCollider2D>()->Size(), Vec2(1, 1));
}

}  // namespace
}  // namespace plimo::test
