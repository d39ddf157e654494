#include <gtest/gtest.h>

#include <algorithm>

#include "RoundedPanel.h"
#include "UiFixture.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiImage.h"

namespace plimo::test {
namespace {

using engine::Vec2;

struct Box {
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
};

// Bounds of the vertices of the draw list's commands from `first` on.
Box BoundsOf(const engine::DrawList& list, size_t first = 0) {
    Box b;
    const auto& cmds = list.Commands();
    for (size_t c = first; c < cmds.size(); ++c) {
        for (uint32_t i = 0; i < cmds[c].indexCount; ++i) {
            const auto& v =
                list.Vertices()[static_cast<size_t>(list.Indices()[cmds[c].firstIndex + i])];
            b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y)};
            b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y)};
        }
    }
    return b;
}

class MaskTest : public UiTest {
  protected:
    engine::DrawList Draw() {
        engine::DrawList list;
        engine::CanvasDrawer drawer;
        for (engine::Canvas* c : engine::Canvas::Active())
            drawer.Draw(*c, list);
        return list;
    }
    // Canvas -> "Outer" (mask at 0..100 x 0..100 from the top left) -> "Inner" (mask offset by
    // 50) -> "Child" (an image covering everything).
    void BuildNested() {
        LoadScene([&] {
            engine::Canvas* canvas = MakeCanvas("Canvas");
            outer = Node("Outer", canvas, 0, 0, 100, 100);
            outer->gameObject().AddComponent<engine::UiImage>();
            outerMask = outer->gameObject().AddComponent<engine::Mask>();
            inner = Node("Inner", &outer->gameObject(), 50, 50, 100, 100);
            innerPanel = inner->gameObject().AddComponent<RoundedPanel>();
            innerPanel->radius = 0;
            innerMask = inner->gameObject().AddComponent<engine::Mask>();
            child = Node("Child", &inner->gameObject(), -200, -200, 600, 600);
            childImage = child->gameObject().AddComponent<engine::UiImage>();
            childImage->SetColor({1, 0, 0});
        });
    }

    engine::RectTransform *outer = nullptr, *inner = nullptr, *child = nullptr;
    engine::Mask *outerMask = nullptr, *innerMask = nullptr;
    RoundedPanel* innerPanel = nullptr;
    engine::UiImage* childImage = nullptr;
};

TEST_F(MaskTest, NestedShapeMasksIntersect) {
    BuildNested();
    engine::DrawList list = Draw();
    // Outer panel, inner panel, then the child clipped to the overlap 50..100 of both.
    ASSERT_EQ(list.Commands().size(), 1u) << "one untextured batch";
    Box child = BoundsOf(list);
    EXPECT_NEAR(child.min.x, 0, 1e-3f);
    // The child's triangles alone: the last ones in the list.
    engine::DrawList only;
    innerMask->SetShowMaskGraphic(false);
    outerMask->SetShowMaskGraphic(false);
    only = Draw();
    Box clipped = BoundsOf(only);
    EXPECT_NEAR(clipped.min.x, 50, 1e-3f);
    EXPECT_NEAR(clipped.max.x, 100, 1e-3f);
    EXPECT_NEAR(clipped.min.y, 844 - 100, 1e-3f);
    EXPECT_NEAR(clipped.max.y, 844 - 50, 1e-3f);
}

TEST_F(MaskTest, RoundedCornersClipAndTransparentOrDisabledMasksBehave) {
    BuildNested();
    outerMask->SetEnabled(false);
    innerPanel->radius = 40;
    innerPanel->SetVerticesDirty();
    innerMask->SetShowMaskGraphic(false);
    engine::DrawList list = Draw();
    // Outer image drawn (its mask is off), then the child clipped to the rounded inner panel.
    Box all = BoundsOf(list);
    EXPECT_NEAR(all.min.x, 0, 1e-3f);
    // No child vertex lies in the inner panel's rounded-off top-left corner.
    Vec2 corner{50, 844 - 50};
    for (const auto& v : list.Vertices()) {
        if (v.r == 255 && v.g == 0) {
            Vec2 d = v.position - corner;
            EXPECT_FALSE(d.x >= 0 && d.x < 10 && d.y <= 0 && d.y > -10)
                << v.position.x << "," << v.position.y;
        }
    }
    // A fully transparent mask graphic leaves no shape: the child disappears.
    innerPanel->SetColor({1, 1, 1, 0});
    engine::DrawList none = Draw();
    for (const auto& v : none.Vertices())
        EXPECT_FALSE(v.r == 255 && v.g == 0);
    // Disabling the mask leaves the child whole.
    innerMask->SetEnabled(false);
    engine::DrawList whole = Draw();
    EXPECT_NEAR(BoundsOf(whole).max.x, 450, 1e-3f);
}

TEST_F(MaskTest, RectMaskClipsByClipRectangleCullsAndFiltersHits) {
    engine::RectTransform* inside = nullptr;
    engine::RectTransform* outside = nullptr;
    LoadScene([&] {
        engine::Canvas* canvas = MakeCanvas("Canvas");
        auto* view = Node("List", canvas, 10, 10, 100, 50);
        view->gameObject().AddComponent<engine::RectMask>();
        inside = Node("Inside", &view->gameObject(), 0, 40, 100, 30);  // half out of view
        inside->gameObject().AddComponent<engine::UiImage>();
        outside = Node("Outside", &view->gameObject(), 0, 80, 100, 30);  // scrolled out
        outside->gameObject().AddComponent<engine::UiImage>();
    });
    engine::DrawList list = Draw();
    ASSERT_EQ(list.Commands().size(), 1u) << "the scrolled-out row is culled";
    ASSERT_TRUE(list.Commands()[0].clip);
    engine::RectInt clip = *list.Commands()[0].clip;
    EXPECT_EQ(clip.x, 10);
    EXPECT_EQ(clip.y, 844 - 60);
    EXPECT_EQ(clip.width, 100);
    EXPECT_EQ(clip.height, 50);

    EXPECT_EQ(TopHitAt({50, 844 - 55}), "Inside");
    EXPECT_EQ(TopHitAt({50, 844 - 65}), "") << "the part outside the mask takes no taps";
    EXPECT_EQ(TopHitAt({50, 844 - 95}), "") << "a row scrolled out of view takes no taps";
}

TEST_F(MaskTest, ShapeMaskFiltersHitsOutsideItsRectangle) {
    BuildNested();
    EXPECT_EQ(TopHitAt({75, 844 - 75}), "Child");
    EXPECT_EQ(TopHitAt({25, 844 - 25}), "Outer") << "outside the inner mask";
    EXPECT_EQ(TopHitAt({300, 844 - 300}), "") << "outside both";
}

}  // namespace
}  // namespace plimo::test
