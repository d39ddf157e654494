/*
 * Drives the pills, the confirm question and the toast through real pointer input and stepped
 * frames. Build makes the scene with its input module, canvas and font, and Tap sends a press and
 * a lift to that module; the tests then look up the resulting objects by name and read their
 * layout, callback counts and lifetime. Closing and replacing are checked around frame boundaries,
 * so where RunFrames stands in a test is part of what it proves.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "ui/PlimoConfirm.h"
#include "ui/PlimoFigmaScreen.h"
#include "ui/PlimoMotion.h"
#include "ui/PlimoPressFeedback.h"
#include "ui/PlimoToast.h"
#include "ui/RealFrames.h"

namespace plimo::test {
namespace {

using engine::Vec2;

class PopupTest : public UiTest {
  protected:
    engine::PointerInputModule* input = nullptr;
    engine::Canvas* canvas = nullptr;
    std::shared_ptr<engine::Font> font;

    // Has to run first: Tap needs input, and the popups need canvas and font.
    void Build() {
        font = engine::Resources::Load<engine::Font>("PlimoLeap/Korean");
        LoadScene([&] {
            auto* es = engine::GameObject::Create("Input");
            es->AddComponent<engine::EventSystem>();
            input = es->AddComponent<engine::PointerInputModule>();
            canvas = MakeCanvas("Canvas");
            Node("Page", canvas, 0, 0, 390, 844);
        });
    }
    // Presses and lifts with no frame in between. y is given downwards from the top and flipped
    // for the pointer.
    void Tap(float x, float y) {
        Vec2 p{x, float(kScreenHeight) - y};
        input->ProcessPointer(1, true, p, true, false);
        input->ProcessPointer(1, true, p, false, true);
    }
    // Null both when the path leads nowhere and when the object found has no RectTransform.
    static engine::RectTransform* Find(engine::GameObject& under, const std::string& path) {
        engine::Transform* t = under.transform().Find(path);
        return t ? t->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    }
    // Looks at direct children only. An object marked for destruction may still be in the list, so
    // it is left out; counting it would report a closed popup as open.
    static int CountNamed(engine::GameObject& parent, const std::string& name) {
        int n = 0;
        for (engine::Transform* child : parent.transform().Children()) {
            if (child->gameObject().Name() == name && !child->gameObject().IsDestroying()) ++n;
        }
        return n;
    }
};

TEST_F(PopupTest, APillIsSizedFromItsWidthAndDrawnFromThePillArt) {
    Build();
    int clicks = 0;
    engine::Button* blue = PlimoConfirm::Pill(&canvas->gameObject(), "Go", "시작", true, 28, 136,
                                              244, font, [&] { ++clicks; });
    engine::Button* cream =
        PlimoConfirm::Pill(&canvas->gameObject(), "Stay", "취소", false, 28, 300, 244, font, {});
    auto& hit = *blue->gameObject().GetComponent<engine::RectTransform>();
    // The height follows from the width: 152 * 244 / 842 = 44.047.
    EXPECT_NEAR(hit.Size().y, 44.047f, 1e-3f);
    EXPECT_EQ(hit.AnchoredPosition(), Vec2(28, -136));
    EXPECT_EQ(blue->GetTransition(), engine::Button::Transition::None);
    EXPECT_EQ(blue->gameObject().GetComponent<PlimoPressFeedback>()->Visual(), &hit);

    engine::RectTransform* art = Find(blue->gameObject(), "Pill");
    ASSERT_TRUE(art);
    // b turns units of the pill art into layout units, about 0.29. The art comes out at 250.4 by
    // 49.8, larger than the 244 by 44 touch area, and begins 3.19 to the left of it.
    const float b = 244.f / 842;
    EXPECT_NEAR(art->Size().x, 864 * b, 1e-3f);
    EXPECT_NEAR(art->Size().y, 172 * b, 1e-3f);
    EXPECT_NEAR(art->AnchoredPosition().x, -11 * b, 1e-4f);
    auto* artImage = art->gameObject().GetComponent<engine::UiImage>();
    EXPECT_TRUE(artImage->GetSprite()) << "the pill art exists";
    EXPECT_FALSE(artImage->RaycastTarget());

    auto* label = Find(blue->gameObject(), "Label")->gameObject().GetComponent<engine::UiText>();
    EXPECT_EQ(label->FontSize(), 18) << "17.619 rounds to 18";
    EXPECT_NEAR(label->rectTransform().Size().y, 40.523f, 1e-3f);
    EXPECT_EQ(label->GetText(), "시작");
    EXPECT_EQ(label->GetColor(), engine::Color::White());
    auto* creamLabel =
        Find(cream->gameObject(), "Label")->gameObject().GetComponent<engine::UiText>();
    EXPECT_EQ(creamLabel->GetColor(), PlimoConfirm::Ink);
    EXPECT_FALSE(label->RaycastTarget());

    // The point lies in the first pill, x 28..272 and y 136..180; the cream one starts at y 300.
    Tap(100, 150);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupTest, APillAboveSitsOverItsReferenceWhateverThePivot) {
    Build();
    engine::RectTransform* reference = Node("Revive", canvas, 0, 0, 200, 40);
    // With these anchors and this pivot the anchored position is no longer the top left corner.
    // The left edge has to be worked out: 10 - 0.5 * 200 = -90.
    reference->SetAnchors({0.5f, 0}, {0.5f, 0});
    reference->SetPivot({0.5f, 0.5f});
    reference->SetAnchoredPosition({10, 100});
    engine::Button* pill = PlimoConfirm::PillAbove(reference, "Later", "나중에", 12, font, {});
    auto& rect = *pill->gameObject().GetComponent<engine::RectTransform>();
    // Parent and anchors match those of the reference, so both positions are measured from the
    // same point.
    EXPECT_EQ(rect.gameObject().Parent(), &canvas->gameObject());
    EXPECT_EQ(rect.AnchorMin(), Vec2(0.5f, 0));
    EXPECT_EQ(rect.Pivot(), Vec2(0, 1));
    EXPECT_NEAR(rect.Size().x, 200, 1e-4f);
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(10 - 100, 100 + 20 + 12));
    EXPECT_EQ(
        Find(pill->gameObject(), "Pill")->gameObject().GetComponent<engine::UiImage>()->GetSprite(),
        PlimoFigmaScreen::Art(PlimoConfirm::CreamPill));
}

TEST_F(PopupTest, TheQuestionClosesByEachOfItsThreeExitsAndOnlyYesConfirms) {
    Build();
    engine::GameObject& page = canvas->gameObject();
    // The taps aim at the middle of a pill. The card's top is at 280.36 and a pill is about 44
    // high, so the offsets are 136 + 22 = 158 for no and 194 + 22 = 216 for yes.
    struct Case {
        const char* exit;  // the object the tap lands on
        Vec2 at;           // design coordinates of the tap
        int yes;
    };
    // The card spans x 45..345, y 280..564; "취소" at card y 136, the yes pill at 194.
    for (Case c : {Case{"Dim", {20, 60}, 0}, Case{"Touch confirm no", {200, 280.36f + 158}, 0},
                   Case{"Touch confirm yes", {200, 280.36f + 216}, 1}}) {
        int confirmed = 0;
        engine::RectTransform* host =
            PlimoConfirm::Ask(&page, "정말 나갈까요?", "나가기", font, [&] { ++confirmed; });
        // Later siblings are drawn over earlier ones, so the question has to be the last child.
        EXPECT_EQ(page.transform().Child(page.transform().ChildCount() - 1), &host->transform())
            << "drawn on top";
        // Checks what lies under the point before tapping, so a count of 0 cannot come from a tap
        // that missed its target.
        EXPECT_EQ(TopHitAt({c.at.x, kScreenHeight - c.at.y}), c.exit);
        Tap(c.at.x, c.at.y);
        Tap(c.at.x, c.at.y);  // a second tap in the same frame changes nothing
        RunFrames(1);
        EXPECT_EQ(CountNamed(page, "Confirm"), 0) << c.exit;
        EXPECT_EQ(confirmed, c.yes) << c.exit;
    }
}

TEST_F(PopupTest, AskingTwiceOrClosingWhileOpeningLeavesOneConsistentState) {
    Build();
    engine::GameObject& page = canvas->gameObject();
    int confirmed = 0;
    PlimoConfirm::Ask(&page, "첫 질문", "예", font, [&] { ++confirmed; });
    // The callbacks add 1 and 10, so the sum tells which of them ran. No frame passes before the
    // count, so the first question has to be gone, or marked as going, when this call returns.
    engine::RectTransform* second =
        PlimoConfirm::Ask(&page, "둘째 질문", "예", font, [&] { confirmed += 10; });
    EXPECT_EQ(CountNamed(page, "Confirm"), 1);
    RunFrames(1);

    // The card pops in and is cancelled half way through.
    engine::RectTransform* card = Find(second->gameObject(), "Card");
    // The pop takes 18 frames, so a tap after 5 lands while the card is still growing.
    PlimoMotion::Pop(card, 0, 0.3f);
    RunFrames(5);
    Tap(20, 60);
    RunFrames(30);
    EXPECT_EQ(CountNamed(page, "Confirm"), 0);
    EXPECT_EQ(confirmed, 0);

    // Uses the same counter again: a result of 1 shows that this question confirmed and the two
    // before it did not.
    engine::RectTransform* third =
        PlimoConfirm::Ask(&page, "셋째", "예", font, [&] { ++confirmed; });
    Tap(200, 280.36f + 216);
    RunFrames(1);
    EXPECT_EQ(confirmed, 1);
    (void)third;
}

TEST_F(PopupTest, AToastLivesItsTimeOnRealTimeAndANewOneReplacesItAtOnce) {
    Build();
    engine::Time::SetScale(0);
    PlimoToast* first = PlimoToast::Show("저장했어요", font);
    ASSERT_EQ(PlimoToast::Current(), first);
    EXPECT_EQ(first->Text(), "저장했어요");
    auto* group = first->gameObject().GetComponent<engine::CanvasGroup>();
    engine::RectTransform* toast = Find(first->gameObject(), "Toast");
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FLOAT_EQ(toast->AnchoredPosition().y, -80) << "starts 16 below its place";
    EXPECT_FALSE(group->BlocksRaycasts());
    // 6 frames are half of the 0.2 s fade in.
    RunFrames(Frames(0.1f));
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.01f);
    EXPECT_NEAR(toast->AnchoredPosition().y, -88, 0.2f);
    // This makes 0.7 s in all, so the first toast is replaced while it is fully shown.
    RunFrames(Frames(0.6f));

    PlimoToast* second = PlimoToast::Show("다시 저장했어요", font);
    // No frame has run since Show, so the old toast has to be out of reach of Find by the time
    // Show returns.
    EXPECT_EQ(engine::GameObject::Find("Plimo toast"), &second->gameObject())
        << "the first is gone at once";
    EXPECT_EQ(PlimoToast::Current(), second);
    LoadScene([] {});  // a scene load while it shows
    ASSERT_EQ(PlimoToast::Current(), second);
    // 0.2 s fading in, 1.6 s held and 0.3 s of the fade out make 126 frames; the 6 after that
    // carry it past the end.
    RunFrames(Frames(0.2f + 1.6f + 0.3f));
    EXPECT_TRUE(PlimoToast::Current()) << "still fading out";
    RunFrames(Frames(0.1f));
    EXPECT_FALSE(PlimoToast::Current());
    EXPECT_EQ(engine::GameObject::Find("Plimo toast"), nullptr);
    engine::Time::SetScale(1);
}

}  // namespace
}  // namespace plimo::test
