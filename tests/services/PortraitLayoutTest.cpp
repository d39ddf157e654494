/*
 * Checks how a portrait game is fitted to screens of other shapes. The first tests pass screen
 * sizes and safe areas as plain values and compare the resulting column, font sizes and design
 * frame with fixed numbers, mostly within a small tolerance. The last two build a small scene
 * first, because there the layout must land on objects: a canvas with its page, then a camera with
 * its letterbox. The camera test sets the global screen size and insets before each layout.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/PlimoType.h"
#include "services/PlimoViewport.h"
#include "services/PortraitLayout.h"

namespace plimo::test {
namespace {

using engine::Rect;
using engine::Screen;
using engine::Vec2;

void ExpectRect(const Rect& r, float x, float y, float w, float h, float eps = 1e-3f) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}

TEST(PortraitLayoutTest, ViewportAndOrthographicSize) {
    // Portrait: the whole screen, 13 units across.
    ExpectRect(PortraitLayout::Viewport(1080, 2400), 0, 0, 1, 1);
    // Half of the 13 units, times height over width: 6.5 * 2400 / 1080 = 14.444.
    EXPECT_NEAR(PortraitLayout::OrthographicSize(1080, 2400), 14.444f, 1e-3f);
    // Landscape: a centred 9:16 column.
    ExpectRect(PortraitLayout::Viewport(1920, 1080), 0.3418f, 0, 0.3164f, 1);
    // The column is 1080 * 9 / 16 = 607.5 px wide, 0.3164 of 1920. Only its shape counts for the
    // size: 6.5 * 16 / 9 = 11.556.
    EXPECT_NEAR(PortraitLayout::OrthographicSize(1920, 1080), 11.556f, 1e-3f);
    // Square and nothing at all.
    ExpectRect(PortraitLayout::Viewport(500, 500), 0, 0, 1, 1);
    ExpectRect(PortraitLayout::Viewport(0, 0), 0, 0, 1, 1);
    EXPECT_NEAR(PortraitLayout::OrthographicSize(0, 800), 11.556f, 1e-3f);
    EXPECT_NEAR(PortraitLayout::OrthographicSize(-5, -5), 11.556f, 1e-3f);
}

TEST(PortraitLayoutTest, SafeRectIsTheColumnClippedToTheSafeArea) {
    // A notch on a portrait phone.
    ExpectRect(PortraitLayout::SafeRect(1170, 2532, Rect(0, 102, 1170, 2289)), 0, 102, 1170, 2289);
    // A safe area that misses the column leaves the column whole.
    ExpectRect(PortraitLayout::SafeRect(1920, 1080, Rect(0, 0, 300, 1080)), 656.25f, 0, 607.5f,
               1080);
    // Rectangles that only touch, here at x = 10, share no area, so the first comes back whole.
    ExpectRect(PortraitLayout::Intersect(Rect(0, 0, 10, 10), Rect(10, 0, 5, 5)), 0, 0, 10, 10);
    ExpectRect(PortraitLayout::FitDesign(Rect(0, 0, 1000, 1000)), 218.75f, 0, 562.5f, 1000);
}

TEST(PortraitLayoutTest, FontsScaleFromA1080PixelDesign) {
    EXPECT_EQ(PortraitLayout::Font(36, 540), 18);
    EXPECT_EQ(PortraitLayout::Font(20, 540), 12);  // never below 12
    // 30 * 1170 / 1080 is 32.5 and has to come out as 32, so an exact half is not rounded up here.
    EXPECT_EQ(PortraitLayout::Font(30, 1170), 32);
    EXPECT_EQ(PortraitLayout::Font(45, 1200), 50);  // 49.999... rounds to 50
}

TEST(PlimoTypeTest, SnapsToTheFourSizes) {
    struct Case {
        float size;
        int snapped;
    };
    // A size halfway between two steps goes to the larger: 17.5 lies between 16 and 19 and gives
    // 19, 25 lies between 22 and 28 and gives 28. The last three cases are past the steps and are
    // only rounded, with 32.5 and 33.5 going to the even number.
    for (Case c : {Case{10, 16}, Case{17.4f, 16}, Case{17.5f, 19}, Case{20.4f, 19}, Case{20.5f, 22},
                   Case{24.9f, 22}, Case{25, 28}, Case{31.9f, 28}, Case{32.5f, 32}, Case{33.5f, 34},
                   Case{40.2f, 40}}) {
        EXPECT_EQ(PlimoType::Snap(c.size), c.snapped) << c.size;
    }
}

TEST(PlimoViewportTest, FitsTheDesignFrameIntoTheSafeArea) {
    // A 1170 x 2532 phone, safe from 141 px below the top to 102 px above the bottom.
    PlimoViewport v({1170, 2532}, Rect(0, 102, 1170, 2289));
    // The tighter side sets the scale: 1170 / 390 = 3 across, but 2289 / 844 = 2.712 down. At that
    // scale the width holds 431.4 units, 41.4 more than the design's 390.
    EXPECT_NEAR(v.scale(), 2.712f, 1e-3f);
    EXPECT_NEAR(v.extra().x, 41.4f, 0.05f);
    EXPECT_NEAR(v.extra().y, 0, 1e-3f);
    EXPECT_NEAR(v.origin().x, v.scale() * v.extra().x / 2, 1e-2f);
    EXPECT_NEAR(v.origin().y, 2391, 1e-2f);
    ExpectRect(v.safeBounds(), -20.7f, 0, 431.4f, 844, 0.05f);
    // Design units run down from the frame's top edge, so the 141 px above the safe area have
    // negative y.
    ExpectRect(v.screenBounds(), -v.origin().x / v.scale(), -141 / v.scale(), 1170 / v.scale(),
               2532 / v.scale(), 0.05f);

    // Corner nodes follow their corners, the bottom row spreads out.
    EXPECT_NEAR(v.Anchor("btn/back", {}).x, -20.7f, 0.05f);
    EXPECT_NEAR(v.Anchor("pause", {}).x, 20.7f, 0.05f);
    // A bottom button moves in proportion to how far its centre is from the middle, 195. This
    // centre is at 325, so the shift is 130 / 266 of the spare width, about 20.2.
    EXPECT_NEAR(v.Anchor("btn/설정", Rect(300, 0, 50, 50)).x, (325 - 195) * v.extra().x / 266,
                1e-3f);
    EXPECT_EQ(v.Anchor("somewhere", {}), Vec2(0, 0));
}

TEST(PlimoViewportTest, DegenerateScreensAndSafeAreas) {
    // A zero screen is treated as one pixel; a safe area outside it as the whole screen.
    PlimoViewport zero({0, 0}, Rect(0, 0, 0, 0));
    EXPECT_NEAR(zero.scale(), 1.f / 844, 1e-6f);
    PlimoViewport outside({1080, 1920}, Rect(5000, 5000, 10, 10));
    PlimoViewport full({1080, 1920}, Rect(0, 0, 1080, 1920));
    EXPECT_FLOAT_EQ(outside.scale(), full.scale());
    EXPECT_EQ(outside.origin(), full.origin());

    // A tall screen leaves room below and above: y anchors move by half of it.
    PlimoViewport tall({390, 1000}, Rect(0, 0, 390, 1000));
    // The width limits the scale to 390 / 390 = 1, which leaves 1000 - 844 = 156 units of spare
    // height.
    EXPECT_NEAR(tall.extra().y, 156, 1e-3f);
    EXPECT_NEAR(tall.Anchor("title", {}).y, -78, 1e-3f);
    EXPECT_NEAR(tall.Anchor("bottom/bar", {}).y, 78, 1e-3f);
    EXPECT_NEAR(tall.Anchor("top/coins", {}).y, -78, 1e-3f);
    EXPECT_NEAR(tall.Anchor("btn/게임 시작", {}).y, 0.3f * 156, 1e-3f);

    // To cover 390 x 1000 a square has to follow the longer side, so it becomes 1000 x 1000 and
    // overhangs equally left and right.
    Rect cover = tall.CoverRect({100, 100});
    EXPECT_NEAR(cover.width, 1000, 1e-2f);
    EXPECT_NEAR(cover.Center().x, tall.screenBounds().Center().x, 1e-3f);
    EXPECT_EQ(PlimoViewport::Cover({200, 100}, {50, 50}), Vec2(200, 200));
}

class PlimoViewportFitTest : public EngineTest {};

TEST_F(PlimoViewportFitTest, FitPlacesTheRootAtTheFramesCorner) {
    engine::RectTransform* root = nullptr;
    engine::Canvas* canvas = nullptr;
    LoadScene([&] {
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        engine::GameObject* page = engine::GameObject::Create("Page", canvasObject);
        root = &engine::RectTransform::Of(*page);
        root->SetPivot({0, 1});
        root->SetSizeDelta(PlimoViewport::DesignSize);
        // A scale other than 1 shows that Fit resets it; left alone, it would multiply with the
        // canvas scale.
        page->transform().SetLocalScale({2, 2});
    });
    PlimoViewport v({1170, 2532}, Rect(0, 102, 1170, 2289));
    PlimoViewport::Fit(root, v);
    PlimoViewport::Fit(nullptr, v);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), v.scale());
    EXPECT_EQ(root->AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(root->AnchorMax(), Vec2(0, 0));
    // Anchored positions are in canvas units, so the pixel origin is divided by the scale factor:
    // 2391 / 2.712 is about 881.6.
    EXPECT_NEAR(root->AnchoredPosition().x, v.origin().x / v.scale(), 1e-3f);
    EXPECT_NEAR(root->AnchoredPosition().y, v.origin().y / v.scale(), 1e-3f);
    EXPECT_EQ(root->transform().LocalScale(), Vec2(1, 1));
}

class PortraitLayoutCameraTest : public EngineTest {};

TEST_F(PortraitLayoutCameraTest, ApplyLaysOutTheCameraAndTheLetterbox) {
    engine::Camera* camera = nullptr;
    LoadScene([&] {
        camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    });
    PortraitLayout::Apply(nullptr);  // nothing to lay out

    Screen::SetSize(1920, 1080);
    Screen::SetSafeAreaInsets(0, 0, 0, 0);
    camera->SetOrthographic(false);
    PortraitLayout::Apply(camera);
    ExpectRect(camera->ViewportRect(), 0.3418f, 0, 0.3164f, 1);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_NEAR(camera->OrthographicSize(), 11.556f, 1e-3f);
    engine::GameObject* letterbox = engine::GameObject::Find("LetterboxCamera");
    ASSERT_NE(letterbox, nullptr);
    auto* bars = letterbox->GetComponent<engine::Camera>();
    EXPECT_TRUE(bars->Enabled());
    // With an empty mask this camera draws no objects, and its lower depth puts it before the main
    // camera.
    EXPECT_EQ(bars->CullingMask(), 0u);
    EXPECT_LT(bars->Depth(), camera->Depth());
    ExpectRect(PortraitLayout::GuiPlayRect(), 656.25f, 0, 607.5f, 1080);

    Screen::SetSize(1080, 2400);
    Screen::SetSafeAreaInsets(0, 100, 0, 50);
    PortraitLayout::Apply(camera);
    ExpectRect(camera->ViewportRect(), 0, 0, 1, 1);
    // The pointer from the landscape pass is still in use: a column that fills the screen switches
    // the letterbox camera off but does not destroy it.
    EXPECT_FALSE(bars->Enabled());
    EXPECT_NEAR(camera->OrthographicSize(), 14.444f, 1e-3f);
    // GUI pixels: y down from the top edge of the safe area.
    ExpectRect(PortraitLayout::GuiPlayRect(), 0, 100, 1080, 2250);
    // After two layouts there is still one letterbox camera beside the main one, so Apply reuses
    // it.
    EXPECT_EQ(engine::Objects::FindAllOfType<engine::Camera>(true).size(), 2u);
}

}  // namespace
}  // namespace plimo::test
