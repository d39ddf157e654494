/*
 * Checks the camera's conversions, the choice of the main camera and the screen's safe area.
 * Screen is static state that cameras read for their pixel rectangle, so SetUp fixes it at 1000 by
 * 2000 to give round numbers. Cameras are made inside the LoadScene callback and used after it
 * returns. Screen coordinates count from the bottom left, and a converted point carries its
 * distance from the camera in z.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace plimo::test {
namespace {

using engine::Camera;
using engine::Rect;
using engine::Vec3;

class CameraTest : public EngineTest {
  protected:
    void SetUp() override {
        StartEngine(DefaultOptions());
        engine::Screen::SetSize(1000, 2000);
    }
    // The default tag gives a camera that Camera::Main has to pass over.
    static Camera* Make(const char* tag = "Untagged") {
        engine::GameObject* o = engine::GameObject::Create("Camera");
        o->SetTag(tag);
        return o->AddComponent<Camera>();
    }
};

// Allows for rounding in the conversions and checks the three axes separately, so a failure names
// the one that is off.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CameraTest, ConvertsBetweenWorldScreenAndViewport) {
    Camera* camera = nullptr;
    LoadScene([&] {
        camera = Make();
        camera->transform().SetPosition({3, 4, -10});
        // The size is half the height of the view: 5 gives 10 units, shown on 1000 pixels.
        camera->SetOrthographicSize(5);
        camera->SetViewportRect({0.5f, 0, 0.5f, 0.5f});
    });
    EXPECT_EQ(camera->PixelRect(), Rect(500, 0, 500, 1000));
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
    // The view is 5 wide and 10 high round (3, 4): 100 pixels per unit.
    ExpectNear(camera->WorldToScreenPoint({3, 4, 0}), {750, 500, 10});
    // 2.5 right of the centre is 250 pixels, so 750 + 250 = 1000. Depth is counted from the camera
    // at z = -10, which makes 2 into 12.
    ExpectNear(camera->WorldToScreenPoint({5.5f, -1, 2}), {1000, 0, 12});
    ExpectNear(camera->WorldToViewportPoint({0.5f, 9, 0}), {0, 1, 10});
    // 150 pixels left of 750 and 200 below 500 are 1.5 and 2 units from (3, 4). A depth of 10
    // leads back to z = 0.
    ExpectNear(camera->ScreenToWorldPoint({600, 300, 10}), {1.5f, 2, 0});
    ExpectNear(camera->ViewportToWorldPoint({1, 0, 0}), {5.5f, -1, -10});
    Rect view = camera->WorldViewBounds();
    EXPECT_NEAR(view.xMin(), 0.5f, 1e-4f);
    EXPECT_NEAR(view.yMax(), 9, 1e-4f);

    // A camera turned a quarter counter-clockwise: its right is world up.
    camera->transform().SetRotation(90);
    ExpectNear(camera->WorldToScreenPoint({3, 5, 0}), {850, 500, 10});
    // Going there and back must return the same point, depth included, with the camera turned.
    Vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint({1.25f, 7, 3}));
    ExpectNear(back, {1.25f, 7, 3});

    // A set aspect overrides the pixel rectangle's; viewports outside 0..1 are clamped.
    camera->SetAspect(2);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2);
    // The edges are clamped, not the size: x from -0.5 to 0.5 becomes 0 to 0.5, so 500 pixels
    // remain and not 1000.
    camera->SetViewportRect({-0.5f, 0.5f, 1, 1});
    EXPECT_EQ(camera->PixelRect(), Rect(0, 1000, 500, 1000));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    Camera* first = nullptr;
    Camera* second = nullptr;
    LoadScene([&] {
        // An untagged camera made first, so that being first alone is not enough.
        Make();
        first = Make("MainCamera");
        second = Make("MainCamera");
    });
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);
    // Enabling it again puts it back in front, so the order does not depend on which was enabled
    // last.
    EXPECT_EQ(Camera::Main(), first);
    // Now one is tagged but inactive and the other active but untagged, so neither qualifies.
    first->gameObject().SetActive(false);
    second->gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    second->gameObject().SetTag("MainCamera");
    // A destroyed camera must not be returned, and the inactive one must not step in for it.
    engine::Objects::DestroyImmediate(&second->gameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, ScreenKeepsTheSafeAreaInsideTheScreen) {
    using engine::Screen;
    struct Case {
        int w, h, left, top, right, bottom;
        Rect expected;
    };
    // Insets come as left, top, right, bottom, and the area's y counts from the bottom. In the
    // second row y is therefore the bottom inset 100, and the size is 1170 - 30 by 2532 - 240. A
    // negative screen width counts as 0.
    const Case cases[] = {
        {1170, 2532, 0, 0, 0, 0, {0, 0, 1170, 2532}},
        {1170, 2532, 10, 140, 20, 100, {10, 100, 1140, 2292}},
        {100, 100, 80, 0, 80, 0, {80, 0, 0, 100}},  // insets overlap: empty, never negative
        {0, 0, 5, 5, 5, 5, {0, 0, 0, 0}},
        {-5, 20, 0, 0, 0, 0, {0, 0, 0, 20}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        Screen::SetSafeAreaInsets(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(Screen::SafeArea(), c.expected) << c.w << "x" << c.h;
        EXPECT_GE(Screen::Width(), 0);
    }
    // A safe rectangle follows later resizes by its insets.
    Screen::SetSize(1000, 2000);
    // Leaves 50 free at top and bottom. These margins stay in pixels when the screen halves, so
    // the height becomes 1000 - 100 = 900.
    Screen::SetSafeArea({0, 50, 1000, 1900});
    Screen::SetSize(500, 1000);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 50, 500, 900));

    engine::EngineOptions options;
    options.screenWidth = 750;
    options.screenHeight = 1334;
    // Same order as above: 40 at the top and 20 at the bottom leave 1334 - 60 = 1274, starting at
    // y = 20.
    options.safeAreaInsets = std::array<int, 4>{0, 40, 0, 20};
    Screen::ResetFor(options);
    EXPECT_EQ(Screen::Width(), 750);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 20, 750, 1274));
    // Options without a screen size must bring back the defaults and not keep the 750 by 1334 set
    // before.
    Screen::ResetFor(engine::EngineOptions{});
    EXPECT_EQ(Screen::Width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::Height(), Screen::kDefaultHeight);
}

}  // namespace
}  // namespace plimo::test
