/*
 * Checks a slider that turns pointer positions into values from 0 to 1, and a launch splash that
 * plays once. The slider is asked directly through ValueAt and then driven through the input
 * module, with its callback collecting the values. The splash is started by Boot, which depends on
 * a static switch, the loaded scene and whether it has been shown before, so each splash test
 * resets that state first and then steps through the timeline.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiImage.h"
#include "services/GameScenes.h"
#include "ui/PlimoSliderInput.h"
#include "ui/PlimoSplash.h"
#include "ui/RealFrames.h"

namespace plimo::test {
namespace {

using engine::Vec2;

class SliderSplashTest : public UiTest {
  protected:
    // The splash keeps its switch and its record in statics, which outlive a test. Clearing them
    // here keeps one test's settings out of the next.
    void TearDown() override {
        PlimoSplash::PlayOnLaunch = false;
        PlimoSplash::Reset();
        UiTest::TearDown();
    }
    static void LoadHome() {
        // The scene may already be registered from an earlier call. An empty builder is enough,
        // because the tests need only the home scene's name to be the loaded one.
        if (!engine::SceneManager::Exists(GameScenes::PlimoMenu)) {
            engine::SceneManager::Register(GameScenes::PlimoMenu, [] {});
        }
        engine::SceneManager::LoadNow(GameScenes::PlimoMenu);
    }
};

TEST_F(SliderSplashTest, TheSliderReadsTheTouchAlongItsTrackOnly) {
    engine::PointerInputModule* input = nullptr;
    PlimoSliderInput* slider = nullptr;
    std::vector<float> values;
    LoadScene([&] {
        auto* es = engine::GameObject::Create("Input");
        es->AddComponent<engine::EventSystem>();
        input = es->AddComponent<engine::PointerInputModule>();
        engine::Canvas* canvas = MakeCanvas("Canvas");
        // The track's local x is the screen x minus 50 (pivot at its top left).
        engine::RectTransform* track = Node("Track", canvas, 50, 400, 300, 40);
        track->gameObject().AddComponent<engine::UiImage>()->SetColor({1, 1, 1, 0});
        slider = track->gameObject().AddComponent<PlimoSliderInput>();
        slider->reference = track;
        slider->start = 10;
        slider->width = 200;
        slider->changed = [&](float v) { values.push_back(v); };
    });
    // Takes x along the track and y down from the top, and returns pointer coordinates.
    auto screen = [](float localX, float y) { return Vec2{50 + localX, kScreenHeight - y}; };
    struct Case {
        float localX;
        float value;
    };
    for (Case c : {Case{110, 0.5f}, Case{-50, 0}, Case{400, 1}, Case{10, 0}, Case{60, 0.25f}}) {
        // The value is (x - start) / width, held between 0 and 1: (60 - 10) / 200 = 0.25, while
        // -50 gives 0 and 400 gives 1.
        auto v = slider->ValueAt(screen(c.localX, 420));
        ASSERT_TRUE(v);
        EXPECT_FLOAT_EQ(*v, c.value) << c.localX;
    }

    // Through the pointer: a press on the track, then a drag that leaves it vertically.
    input->ProcessPointer(1, true, screen(110, 420), true, false);
    input->ProcessPointer(1, true, screen(160, 430), false, false);
    // y 700 is far below the track, which covers 400..440. Only x counts: (185 - 10) / 200 =
    // 0.875.
    input->ProcessPointer(1, true, screen(185, 700), false, false);
    input->ProcessPointer(1, true, screen(185, 700), false, true);
    // The press and two moves give at least three values. The assertion also protects front and
    // back, which need a vector that is not empty.
    ASSERT_GE(values.size(), 3u);
    EXPECT_FLOAT_EQ(values.front(), 0.5f);
    EXPECT_FLOAT_EQ(values.back(), 0.875f) << "off the track, the drag still steers";

    slider->width = 0;
    EXPECT_FALSE(slider->ValueAt(screen(110, 420))) << "a zero-width track gives no value";
}

TEST_F(SliderSplashTest, SwitchedOffTheSplashNeverPlays) {
    StartEngine(DefaultOptions());
    PlimoSplash::Reset();
    LoadHome();
    PlimoSplash::Boot();
    EXPECT_FALSE(PlimoSplash::Shown());
    EXPECT_FALSE(PlimoSplash::Showing());

    // Now the switch is on but another scene is loaded. Shown has to stay false, so that a Boot
    // elsewhere does not use up the single showing.
    PlimoSplash::PlayOnLaunch = true;
    LoadScene([] {});  // not the home scene
    PlimoSplash::Boot();
    EXPECT_FALSE(PlimoSplash::Shown());
}

TEST_F(SliderSplashTest, SwitchedOnTheSplashPlaysItsDesignedSequenceOnce) {
    StartEngine(DefaultOptions());
    PlimoSplash::Reset();
    PlimoSplash::PlayOnLaunch = true;
    LoadHome();
    engine::Time::SetScale(0);  // real time drives it
    PlimoSplash::Boot();
    ASSERT_TRUE(PlimoSplash::Showing());
    EXPECT_TRUE(PlimoSplash::Shown());
    engine::GameObject* root = engine::GameObject::Find("Plimo Leap splash");
    ASSERT_TRUE(root);
    auto* group = root->GetComponent<engine::CanvasGroup>();
    auto* logo = root->transform().Find("School logo");
    ASSERT_TRUE(logo);
    auto* image = logo->gameObject().GetComponent<engine::UiImage>();
    auto& logoRect = *logo->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(logoRect.Size().x, 304.2f);
    EXPECT_FLOAT_EQ(logoRect.Size().y, 304.2f) << "the logo is square";
    EXPECT_FLOAT_EQ(group->Alpha(), 1) << "white at once";
    EXPECT_FLOAT_EQ(image->GetColor().a, 0);
    EXPECT_FLOAT_EQ(logo->LocalScale().x, 0.92f);
    auto* white = root->transform().Find("White")->gameObject().GetComponent<engine::UiImage>();
    EXPECT_TRUE(white->RaycastTarget()) << "nothing behind can be tapped";

    // 0.175 s is half of the fade in but falls between two frames, hence the tolerance. Alpha is
    // linear, while the scale eases out and has made 3/4 of its growth: 0.92 + 0.08 * 0.75 = 0.98.
    RunFrames(Frames(0.175f));
    EXPECT_NEAR(image->GetColor().a, 0.5f, 0.03f);
    EXPECT_NEAR(logo->LocalScale().x, 0.92f + 0.08f * 0.75f, 0.005f);
    // The fade in is over by now, so both values have to sit exactly at their ends.
    RunFrames(Frames(0.2f));
    EXPECT_FLOAT_EQ(image->GetColor().a, 1);
    EXPECT_FLOAT_EQ(logo->LocalScale().x, 1);

    LoadScene([] {});  // a scene load during the hold
    ASSERT_TRUE(PlimoSplash::Showing()) << "survives scene loads";
    RunFrames(Frames(1.5f));
    RunFrames(Frames(0.225f));
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.08f) << "within a frame or two";
    // 0.225 s brought the alpha down to about half, so 0.3 s more runs past the end of the fade.
    RunFrames(Frames(0.3f));
    EXPECT_FALSE(PlimoSplash::Showing());
    EXPECT_EQ(engine::GameObject::Find("Plimo Leap splash"), nullptr);

    // The switch is still on and the home scene is loaded again, so only the record of the first
    // showing can hold the splash back.
    LoadHome();
    PlimoSplash::Boot();
    EXPECT_FALSE(PlimoSplash::Showing()) << "once per process";
    engine::Time::SetScale(1);
}

}  // namespace
}  // namespace plimo::test
