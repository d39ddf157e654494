/*
 * Builds small UI scenes and feeds them pointer, touch and wheel input to check who receives each
 * event and in what order. Most tests call ProcessPointer directly with a pointer id, a screen
 * point and press and release flags, so a press or drag takes effect in that call without a frame;
 * one goes through InputDevices instead and needs frames to run. Recorder components append to one
 * shared log, and a test compares the whole batch since its last look, so a surplus or misplaced
 * event fails as surely as a lost one. Scrolling, springing and colour fades are read back from
 * the components themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/InputDevices.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"

namespace plimo::test {
namespace {

using engine::Vec2;

// One log for all recorders, so that events of different objects keep their relative order. It
// outlives a single test and has to be emptied between them.
std::vector<std::string> gLog;

// Writes "<tag> <event>" for every pointer event it gets.
class Recorder final : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::PointerClickHandler,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler {
  public:
    // A "?" in a failing log means a recorder that was added without going through Record.
    std::string tag = "?";
    void OnPointerDown(engine::PointerEventData&) override { gLog.push_back(tag + " down"); }
    void OnPointerUp(engine::PointerEventData&) override { gLog.push_back(tag + " up"); }
    void OnPointerClick(engine::PointerEventData&) override { gLog.push_back(tag + " click"); }
    void OnPointerEnter(engine::PointerEventData&) override { gLog.push_back(tag + " enter"); }
    void OnPointerExit(engine::PointerEventData&) override { gLog.push_back(tag + " exit"); }
};

class EventRoutingTest : public UiTest {
  protected:
    // The base set-up has to run first. Clearing afterwards drops whatever an earlier test left in
    // the log.
    void SetUp() override {
        UiTest::SetUp();
        gLog.clear();
    }
    // Screen point of design coordinates (x, y) from the top left.
    static Vec2 At(float x, float y) { return {x, static_cast<float>(kScreenHeight) - y}; }

    // Each test calls this while building its scene. Both components sit on one object, and the
    // returned module is a plain pointer that the tests never delete.
    static engine::PointerInputModule* MakeEventSystem() {
        auto* input = engine::GameObject::Create("Input");
        input->AddComponent<engine::EventSystem>();
        return input->AddComponent<engine::PointerInputModule>();
    }
    static Recorder* Record(engine::GameObject& o, const std::string& tag) {
        auto* r = o.AddComponent<Recorder>();
        r->tag = tag;
        return r;
    }
    // A rectangle that raycasts can find: Node alone gives no graphic to hit, so an image is
    // added. Its alpha of 0 makes it invisible but does not stop it from taking hits.
    static engine::RectTransform* Hit(const std::string& name, engine::GameObject* parent, float x,
                                      float y, float w, float h) {
        auto* rt = Node(name, parent, x, y, w, h);
        rt->gameObject().AddComponent<engine::UiImage>()->SetColor({1, 1, 1, 0});
        return rt;
    }
    // Returns the log and empties it, so each expectation covers just the events since the
    // previous call.
    static std::vector<std::string> Take() {
        auto out = gLog;
        gLog.clear();
        return out;
    }
    using Log = std::vector<std::string>;
};

TEST_F(EventRoutingTest, EventsGoToTheNearestHandlingAncestorAndAllItsHandlers) {
    engine::PointerInputModule* input = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
    LoadScene([&] {
        input = MakeEventSystem();
        engine::Canvas* canvas = MakeCanvas("Canvas");
        auto* tap = Hit("Tap", &canvas->gameObject(), 10, 10, 100, 100);
        button = tap->gameObject().AddComponent<engine::Button>();
        button->SetTransition(engine::Button::Transition::None);
        Record(tap->gameObject(), "tap");
        Hit("Icon", &tap->gameObject(), 10, 10, 20, 20);  // no handlers of its own
    });
    button->OnClick().Add([&] { ++clicks; });
    button->OnClick().Add([&] { ++clicks; });

    // Icon lies at 10 + 10 = 20 to 40 on both axes, so (25, 25) hits Icon and not Tap directly.
    // Icon handles nothing, and the events climb to Tap, where the Button and the Recorder both
    // get them.
    input->ProcessPointer(-1, false, At(25, 25), true, false);
    EXPECT_EQ(Take(), (Log{"tap enter", "tap down"}));
    input->ProcessPointer(-1, false, At(26, 25), false, true);
    EXPECT_EQ(Take(), (Log{"tap up", "tap click"}));
    EXPECT_EQ(clicks, 2) << "both listeners";

    // Released elsewhere: pointer up, no click; moving away sends exit.
    input->ProcessPointer(-1, false, At(25, 25), true, false);
    // The up goes to the object that took the press, wherever the pointer is now. There is no
    // second "tap enter" in this batch because the mouse never left Tap after the first click.
    input->ProcessPointer(-1, false, At(300, 300), false, true);
    EXPECT_EQ(Take(), (Log{"tap down", "tap up", "tap exit"}));
    EXPECT_EQ(clicks, 2);

    // Not interactable: still takes the press (it blocks), but no click listeners run.
    button->SetInteractable(false);
    input->ProcessPointer(-1, false, At(25, 25), true, true);
    EXPECT_EQ(clicks, 2);
    // Click() does not look at the interactable flag: both listeners run again, taking the count
    // from 2 to 4.
    button->Click();
    EXPECT_EQ(clicks, 4) << "a programmatic click raises the listeners";
}

TEST_F(EventRoutingTest, DragPastTheThresholdHandsThePressToTheScrollView) {
    engine::PointerInputModule* input = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    int clicks = 0;
    std::vector<float> values;
    LoadScene([&] {
        input = MakeEventSystem();
        engine::Canvas* canvas = MakeCanvas("Canvas");
        auto* view = Hit("Shop list", &canvas->gameObject(), 0, 100, 390, 400);
        view->gameObject().AddComponent<engine::RectMask>();
        content = Node("Rows", &view->gameObject(), 0, 0, 390, 1000);
        auto* row = Hit("Row", &content->gameObject(), 0, 300, 390, 100);
        auto* button = row->gameObject().AddComponent<engine::Button>();
        button->OnClick().Add([&] { ++clicks; });
        Record(row->gameObject(), "row");
        scroll = view->gameObject().AddComponent<engine::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        // Clamped movement stops dead at the ends, which the exact 0 at the end of this test
        // relies on. The elastic test leaves the type at its default.
        scroll->SetMovement(engine::ScrollRect::MovementType::Clamped);
    });
    scroll->OnValueChanged().Add([&](Vec2 v) { values.push_back(v.y); });

    // Start the content scrolled down by 300 (the row at 300 shows at the top of the view).
    content->SetAnchoredPosition({0, 300});
    // The view starts at y 100 and the content is shifted up by 300, so the row covers 100 + 300 -
    // 300 = 100 to 200 on screen and the press at 150 lands on it.
    input->ProcessPointer(1, true, At(100, 150), true, false);
    input->ProcessPointer(1, true, At(100, 145), false, false);  // 5 px: still a tap
    EXPECT_EQ(Take(), (Log{"row enter", "row down"}));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300);

    input->ProcessPointer(1, true, At(100, 130), false, false);  // 20 px: a drag
    EXPECT_EQ(Take(), (Log{"row up"})) << "the button lets go at once";
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300) << "follows from where the drag began";
    // The drag is measured from 130, where it was recognised, and not from the press at 150.
    // Moving to 100 therefore gives 30 and the content goes from 300 to 330; counted from the
    // press it would be 350.
    input->ProcessPointer(1, true, At(100, 100), false, false);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 330) << "finger up 30: content up 30";

    // The row already got its up when the drag took over, so the release adds neither a second up
    // nor a click.
    input->ProcessPointer(1, true, At(100, 100), false, true);
    EXPECT_EQ(Take(), (Log{"row exit"})) << "no click; a lifted finger leaves";
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->IsDragging());
    RunFrames(1);
    EXPECT_FALSE(values.empty()) << "the scroll reported its move";

    // The wheel moves by the sensitivity per notch, clamped at the top.
    scroll->StopMovement();
    scroll->SetScrollSensitivity(20);
    // One notch down adds 20 to the offset. The next call asks for 100 notches up, 350 - 2000 =
    // -1650, which is clamped to 0.
    input->ProcessScroll(At(100, 150), {0, -1});
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 330 + 20);
    input->ProcessScroll(At(100, 150), {0, 100});
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
}

TEST_F(EventRoutingTest, ElasticContentSpringsBackAndInertiaCoasts) {
    engine::PointerInputModule* input = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    LoadScene([&] {
        input = MakeEventSystem();
        engine::Canvas* canvas = MakeCanvas("Canvas");
        auto* view = Hit("View", &canvas->gameObject(), 0, 100, 390, 400);
        content = Node("Rows", &view->gameObject(), 0, 0, 390, 1000);
        scroll = view->gameObject().AddComponent<engine::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
    });
    // Pulled 100 past the top: stretched with resistance, then back to 0 over time.
    input->ProcessPointer(1, true, At(100, 300), true, false);
    input->ProcessPointer(1, true, At(100, 320), false, false);  // the drag begins here
    // The finger is now 100 below the point where the drag began, with the content at its top.
    // Without resistance the offset would be -100; the bounds accept any value between that and 0.
    input->ProcessPointer(1, true, At(100, 420), false, false);
    float stretched = content->AnchoredPosition().y;
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -100);
    input->ProcessPointer(1, true, At(100, 420), false, true);
    // Clears any speed left from the drag, so that the spring alone brings the content back.
    scroll->StopMovement();
    RunFrames(60);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);

    // A flick upwards keeps moving after release and slows down.
    scroll->SetVelocity({0, 2000});
    // A frame is 1/60 s here, so 2000 units per second gives about 33 in one frame, comfortably
    // above the 20 expected.
    RunFrames(1);
    float afterOne = content->AnchoredPosition().y;
    EXPECT_GT(afterOne, 20);
    RunFrames(30);
    float later = content->AnchoredPosition().y;
    EXPECT_GT(later, afterOne);
    EXPECT_LT(scroll->Velocity().y, 2000);
    // The range ends at 1000 - 400 = 600. The bound leaves 60 for elastic overshoot.
    EXPECT_LE(later, 600.5f + 60) << "stays near the scroll range";
}

TEST_F(EventRoutingTest, TouchesAreIndependentPointers) {
    engine::PointerInputModule* input = nullptr;
    LoadScene([&] {
        input = MakeEventSystem();
        engine::Canvas* canvas = MakeCanvas("Canvas");
        Record(Hit("A", &canvas->gameObject(), 0, 0, 100, 100)->gameObject(), "a");
        Record(Hit("B", &canvas->gameObject(), 200, 0, 100, 100)->gameObject(), "b");
    });
    // The second finger goes down while the first is still held. Each id keeps its own pressed and
    // hovered object, so both fingers end in a click, and reading the log once at the end checks
    // the interleaving too.
    input->ProcessPointer(1, true, At(50, 50), true, false);
    input->ProcessPointer(2, true, At(250, 50), true, false);
    input->ProcessPointer(1, true, At(50, 50), false, true);
    input->ProcessPointer(2, true, At(250, 50), false, true);
    EXPECT_EQ(Take(), (Log{"a enter", "a down", "b enter", "b down", "a up", "a click", "a exit",
                           "b up", "b click", "b exit"}));
}

TEST_F(EventRoutingTest, TouchInjectedThroughTheDevicesIsRoutedEachFrame) {
    LoadScene([&] {
        MakeEventSystem();
        engine::Canvas* canvas = MakeCanvas("Canvas");
        Record(Hit("A", &canvas->gameObject(), 0, 0, 100, 100)->gameObject(), "a");
    });
    auto* devices = engine::InputDevices::Get();
    ASSERT_TRUE(devices);
    devices->Inject(engine::TouchEvent{7, engine::TouchAction::Down, At(50, 50)});
    // A frame between the down and the up lets the module see the press before the release is
    // injected.
    RunFrames(1);
    // The up carries no position. The click in the log shows that it counts at the finger's last
    // known point, still over A.
    devices->Inject(engine::TouchEvent{7, engine::TouchAction::Up, std::nullopt});
    RunFrames(2);
    EXPECT_EQ(Take(), (Log{"a enter", "a down", "a up", "a click", "a exit"}));
}

TEST_F(EventRoutingTest, RaycastsSortTopmostFirstAndCanvasGroupsFilter) {
    engine::CanvasGroup* group = nullptr;
    engine::Button* button = nullptr;
    engine::PointerInputModule* input = nullptr;
    int clicks = 0;
    LoadScene([&] {
        input = MakeEventSystem();
        engine::Canvas* page = MakeCanvas("Page", 0);
        auto* back = Hit("Back", &page->gameObject(), 0, 0, 200, 200);
        button = back->gameObject().AddComponent<engine::Button>();
        Hit("Front", &page->gameObject(), 0, 0, 100, 100);
        engine::Canvas* toast = MakeCanvas("Toast", 4000, 1, false);  // no raycaster
        Hit("Toast panel", &toast->gameObject(), 0, 0, 390, 844);
        engine::Canvas* run = MakeCanvas("Run", 50);
        auto* warning = Hit("Warning", &run->gameObject(), 0, 0, 50, 50);
        group = warning->gameObject().AddComponent<engine::CanvasGroup>();
    });
    button->OnClick().Add([&] { ++clicks; });
    auto names = [](Vec2 p) {
        std::vector<std::string> out;
        for (const auto& r : engine::EventSystem::RaycastAll(p))
            out.push_back(r.gameObject->Name());
        return out;
    };
    // Run has order 50 and comes before Page at 0; within Page the later sibling, Front, comes
    // before Back. Toast has the highest order and covers the point, but is not listed because its
    // canvas has no raycaster.
    EXPECT_EQ(names(At(25, 25)), (std::vector<std::string>{"Warning", "Front", "Back"}));
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(names(At(25, 25)), (std::vector<std::string>{"Front", "Back"}));
    // Front ends at 100 and Warning at 50, so only Back reaches (150, 150).
    EXPECT_EQ(names(At(150, 150)), (std::vector<std::string>{"Back"}));

    // A group that is not interactable keeps its buttons from clicking.
    auto* pageGroup = button->gameObject().Parent()->AddComponent<engine::CanvasGroup>();
    // Press and release in the same call still make a full click.
    input->ProcessPointer(-1, false, At(150, 150), true, true);
    EXPECT_EQ(clicks, 1);
    pageGroup->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    input->ProcessPointer(-1, false, At(150, 150), true, true);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRoutingTest, ColourTintFollowsPressAndFadesOnRealTime) {
    engine::PointerInputModule* input = nullptr;
    engine::Button* button = nullptr;
    LoadScene([&] {
        input = MakeEventSystem();
        engine::Canvas* canvas = MakeCanvas("Canvas");
        auto* pause = Hit("Touch pause", &canvas->gameObject(), 0, 0, 100, 100);
        button = pause->gameObject().AddComponent<engine::Button>();
    });
    // The test never sets a target; the button finds the image on its own object. The tint is read
    // from the renderer colour, which is separate from the transparent colour Hit gave the image.
    engine::Graphic* target = button->TargetGraphic();
    ASSERT_TRUE(target);
    input->ProcessPointer(1, true, At(50, 50), true, false);
    RunFrames(12);  // 0.2 s: the 0.1 s fade is done
    EXPECT_NEAR(target->RendererColor().r, 0.78f, 1e-3f);
    // Lifting the finger also ends the hover, so the tint fades back to full white.
    input->ProcessPointer(1, true, At(50, 50), false, true);
    RunFrames(12);
    EXPECT_NEAR(target->RendererColor().r, 1, 1e-3f);
}

}  // namespace
}  // namespace plimo::test
