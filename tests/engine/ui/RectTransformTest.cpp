/*
 * Checks how anchors, pivot, size delta and anchored position become a rectangle, and how that
 * rectangle follows resizing, reparenting, scaling, rotation and the canvas scale. World y grows
 * upwards from the bottom of the screen, while Node takes its y downwards from the parent's top,
 * so a node at (10, 10) reads back an anchored position of (10, -10). Nodes made by Node have
 * their pivot at the top left, which makes local (0, 0) that corner and gives points inside the
 * node a negative local y.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"

namespace plimo::test {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// Both axes use EXPECT, so a failure in x still reports y.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class RectTransformTest : public UiTest {};

// Parent rectangle 200 x 100 with pivot (0.25, 0.5): R = (-50, -50, 200, 100).
TEST_F(RectTransformTest, LayoutMathFollowsAnchorsPivotSizeAndPosition) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect rect;        // own rectangle relative to the pivot
        Vec2 localPivot;  // pivot position in the parent's local space
    };
    // The size is the anchor span times the parent's size plus sizeDelta. The pivot lands at the
    // point between the anchors picked by the pivot fraction, plus the anchored position. For the
    // 0.32 band: width 200 - 10 = 190, height 0.32 * 100 = 32, and pivot y -50 + 0.5 * 32 = -34.
    const Case cases[] = {
        {"centred point anchors",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {40, 20},
         {0, 0},
         {-20, -10, 40, 20},
         {50, 0}},
        {"top-left rect node",
         {0, 1},
         {0, 1},
         {0, 1},
         {30, 10},
         {5, -7},
         {0, -10, 30, 10},
         {-45, 43}},
        {"full stretch, zero offsets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {-100, -50, 200, 100},
         {50, 0}},
        {"stretch past the edges",
         {-1, -1},
         {2, 2},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {-300, -150, 600, 300},
         {50, 0}},
        {"top band to 0.32 with inset",
         {0, 0},
         {1, 0.32f},
         {0.5f, 0.5f},
         {-10, 0},
         {0, 0},
         {-95, -16, 190, 32},
         {50, -34}},
        {"bottom-centre pivot",
         {0.5f, 0},
         {0.5f, 0},
         {0.5f, 0},
         {20, 30},
         {3, 4},
         {-10, 0, 20, 30},
         {53, -46}},
    };
    for (const Case& c : cases) {
        // Each case gets a scene of its own, so no parent or child carries over to the next.
        LoadScene([&] {
            auto* parent = engine::GameObject::Create("Parent");
            auto& p = RectTransform::Of(*parent);
            p.SetSizeDelta({200, 100});
            p.SetPivot({0.25f, 0.5f});
            auto* child = engine::GameObject::Create("Child", parent);
            auto& rt = RectTransform::Of(*child);
            rt.SetAnchors(c.anchorMin, c.anchorMax);
            rt.SetPivot(c.pivot);
            rt.SetSizeDelta(c.sizeDelta);
            rt.SetAnchoredPosition(c.anchored);
            Rect r = rt.GetRect();
            ExpectNear(r.Min(), c.rect.Min(), c.name);
            ExpectNear(r.Size(), c.rect.Size(), c.name);
            engine::Vec3 local = child->transform().LocalPosition();
            ExpectNear({local.x, local.y}, c.localPivot, c.name);
            // The anchored position must read back as it was set, whatever the anchors and pivot
            // are.
            ExpectNear(rt.AnchoredPosition(), c.anchored, c.name);
        });
    }
}

TEST_F(RectTransformTest, OffsetsPivotChangesAndParentResizesKeepTheLayoutRules) {
    LoadScene([] {
        auto* parent = engine::GameObject::Create("Parent");
        auto& p = RectTransform::Of(*parent);
        p.SetSizeDelta({100, 100});
        auto* child = engine::GameObject::Create("Child", parent);
        auto& rt = RectTransform::Of(*child);
        // Stretch with zero offsets fills the parent.
        rt.SetAnchors({0, 0}, {1, 1});
        // Offsets are measured from the anchors to the matching corner: the minimum to the lower
        // left, the maximum to the upper right. A positive minimum and a negative maximum
        // therefore both pull the edges inwards.
        rt.SetOffsetMin({0, 0});
        rt.SetOffsetMax({0, 0});
        ExpectNear(rt.GetRect().Size(), {100, 100}, "zero offsets");
        // Inset edges: 10 from the left and bottom, 5 from the right and top.
        rt.SetOffsetMin({10, 10});
        rt.SetOffsetMax({-5, -5});
        // 100 - 10 - 5 = 85 on both axes.
        ExpectNear(rt.GetRect().Size(), {85, 85}, "inset size");
        ExpectNear(rt.OffsetMin(), {10, 10}, "offset min reads back");
        ExpectNear(rt.OffsetMax(), {-5, -5}, "offset max reads back");

        // Growing the parent stretches the child and keeps its anchored position.
        Vec2 anchored = rt.AnchoredPosition();
        p.SetSizeDelta({200, 100});
        // Only the width grows: 200 - 15 = 185, while the height stays at 85.
        ExpectNear(rt.GetRect().Size(), {185, 85}, "after parent resize");
        ExpectNear(rt.AnchoredPosition(), anchored, "anchored kept on parent resize");

        // A pivot change keeps the anchored position, so the rectangle moves; moving it back by
        // the pivot shift times the size keeps it in place (the game's "centre" helper).
        auto* box = engine::GameObject::Create("Box", parent);
        auto& b = RectTransform::Of(*box);
        b.SetAnchors({0, 1}, {0, 1});
        b.SetPivot({0, 1});
        b.SetSizeDelta({40, 20});
        b.SetAnchoredPosition({10, -10});
        auto before = b.WorldCorners();
        b.SetPivot({0.5f, 0.5f});
        // The pivot moves by (0.5, -0.5), which times the 40 x 20 size is (20, -10), so the
        // anchored position goes from (10, -10) to (30, -20).
        b.SetAnchoredPosition(b.AnchoredPosition() + Vec2{20, -10});
        auto after = b.WorldCorners();
        for (int i = 0; i < 4; ++i)
            ExpectNear(after[i], before[i], "centred in place");
    });
}

TEST_F(RectTransformTest, ScaleAndRotationTurnAboutThePivot) {
    LoadScene([] {
        engine::Canvas* canvas = MakeCanvas("Canvas");
        auto* rt = Node("Box", canvas, 100, 100, 40, 20);
        // Taken before the scale and rotation change, as the reference for both checks below.
        Vec2 pivotWorld = rt->transform().TransformPoint({0, 0});
        rt->transform().SetLocalScale({2, 3});
        rt->transform().SetLocalRotation(90);
        ExpectNear(rt->transform().TransformPoint({0, 0}), pivotWorld, "pivot stays");
        // The top-left pivot: the far corner (40, -20) turns by 90 degrees and scales.
        ExpectNear(rt->transform().TransformPoint({40, -20}), pivotWorld + Vec2{60, 80}, "corner");
    });
}

TEST_F(RectTransformTest, ReparentingKeepsEitherLocalLayoutOrWorldPlace) {
    LoadScene([] {
        engine::Canvas* canvas = MakeCanvas("Canvas");
        auto* a = Node("A", canvas, 0, 0, 100, 100);
        auto* b = Node("B", canvas, 200, 300, 50, 50);
        auto* child = Node("Child", &a->gameObject(), 10, 10, 20, 20);
        Vec2 world = child->transform().TransformPoint({0, 0});

        // With true the world place is kept and the anchored position is rewritten to suit the new
        // parent.
        child->SetParent(&b->gameObject(), true);
        ExpectNear(child->transform().TransformPoint({0, 0}), world, "world kept");

        // Going back to A with the world place kept restores the anchored position (10, -10).
        // Without this step the child would enter the next move with the values it had under B,
        // (-190, 290).
        child->SetParent(&a->gameObject(), true);
        child->SetParent(&b->gameObject(), false);
        ExpectNear(child->AnchoredPosition(), {10, -10}, "layout kept");
        // The child moves by the distance between the two parents' top-left corners; B lies 300
        // lower, hence the minus.
        ExpectNear(child->transform().TransformPoint({0, 0}), world + Vec2{200, -300}, "moved");
    });
}

TEST_F(RectTransformTest, OverlayCanvasMapsUnitsToScreenPixels) {
    LoadScene([] {
        engine::Screen::SetSize(1170, 2532);
        engine::Canvas* canvas = MakeCanvas("Canvas", 0, 3);
        // 1170 / 3 = 390 and 2532 / 3 = 844.
        ExpectNear(canvas->Rect().GetRect().Size(), {390, 844}, "canvas units");
        auto* node = Node("Node", canvas, 10, 20, 30, 40);
        // Top-left origin in design units: x 10 -> 30 px, y 20 below the top -> 2532 - 60.
        ExpectNear(node->transform().TransformPoint({0, 0}), {30, 2472}, "pivot on screen");
        // On screen the node covers x 30 to 120 and y 2352 to 2472, so these two points lie one
        // pixel inside and one pixel outside its left edge.
        EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(*node, {31, 2471}));
        EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(*node, {29, 2471}));
        auto local =
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*node, {60, 2412});
        // The result can be empty, so it is asserted before being dereferenced.
        ASSERT_TRUE(local);
        // Pixels from the pivot divided by the scale: (60 - 30) / 3 = 10 and (2412 - 2472) / 3 =
        // -20.
        ExpectNear(*local, {10, -20}, "screen to local");

        // A scaler matching width: 1170 / 390 = 3, whatever the height.
        engine::Screen::SetSize(1170, 2000);
        auto* scaled = MakeCanvas("Toast", 4000);
        auto* scaler = scaled->gameObject().AddComponent<engine::CanvasScaler>();
        scaler->SetReferenceResolution({390, 844});
        scaled->Refresh();
        // The height alone would give 2000 / 844, about 2.37, so 3 shows that the width decides.
        EXPECT_FLOAT_EQ(scaled->ScaleFactor(), 3);
    });
}

TEST_F(RectTransformTest, CanvasBuiltInactiveLaysOutWhenActivated) {
    engine::Canvas* run = nullptr;
    engine::Canvas* climb = nullptr;
    engine::RectTransform* node = nullptr;
    LoadScene([&] {
        run = MakeCanvas("Run UI", 50, 2);
        auto* inactive = engine::GameObject::Create("Climb UI");
        // Deactivated before the canvas is added, so the canvas and its node are set up entirely
        // while inactive.
        inactive->SetActive(false);
        climb = inactive->AddComponent<engine::Canvas>();
        climb->SetScaleFactor(2);
        node = Node("Node", inactive, 0, 0, 10, 10);
    });
    ASSERT_EQ(engine::Canvas::Active().size(), 1u);
    // Activation alone has to put the canvas on the active list and lay out the node; no frame is
    // run in between.
    climb->gameObject().SetActive(true);
    auto active = engine::Canvas::Active();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0], climb);  // sort order 0 draws below 50
    EXPECT_EQ(active[1], run);
    ExpectNear(node->transform().TransformPoint({0, 0}), {0, 844}, "top left of the screen");
    ExpectNear(node->transform().TransformPoint({10, -10}), {20, 824}, "scaled by 2");
}

}  // namespace
}  // namespace plimo::test
