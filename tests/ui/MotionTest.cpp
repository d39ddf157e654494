/*
 * Checks the motion effects of the interface frame by frame. The first test samples the bare
 * curves at chosen times; the others start an effect in a small scene, step the clock with
 * RunFrames and compare scale, position and whether the object's tween is still busy. Frames turns
 * seconds into steps of 1/60 s, so the counts within a test add up to one timeline and the order
 * of its steps matters. A scene has to be built before an effect can start on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiImage.h"
#include "ui/PlimoMotion.h"
#include "ui/PlimoPopOnEnable.h"
#include "ui/PlimoPressFeedback.h"
#include "ui/PlimoTween.h"
#include "ui/RealFrames.h"

namespace plimo::test {
namespace {

using engine::Vec2;

// Both pointers stay null until a scene is built. Build sets both; tests that need another layout
// call LoadScene themselves and may set canvas alone.
class MotionTest : public UiTest {
  protected:
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* card = nullptr;

    // With the pivot in a corner, scaling alone would move the card's centre, so an effect that
    // keeps the centre has to shift the anchored position too. At scale 1.14 by 0.84 the 200 by 80
    // card needs 14 to the left and 6.4 down.
    void Build() {
        LoadScene([&] {
            canvas = MakeCanvas("Canvas");
            card = Node("Card", canvas, 40, 100, 200, 80);  // pivot at the top left
        });
    }
    // Local scale only, so the scale of a parent does not show up in the result.
    static Vec2 Scale(const engine::RectTransform* r) { return r->transform().LocalScale(); }
    // The rectangle covers the whole texture, so the sprite's size and aspect are w by h.
    static std::shared_ptr<engine::Sprite> Picture(int w, int h) {
        return engine::Sprite::Create(engine::Texture::Create(w, h), {0, 0, float(w), float(h)});
    }
};

TEST(MotionCurves, ValuesAtChosenInstants) {
    struct Case {
        const char* name;
        Vec2 got;
        Vec2 want;
    };
    // PopCurve gives a single number, so it goes into x, with y left at 0, to fit the same table.
    // The rise eases out over the first 0.6: at 0.3 half of that time is over, and 1.1 * (1 - 0.5
    // * 0.5) = 0.825.
    auto pop = [](float t) { return Vec2{PlimoMotion::PopCurve(t), 0}; };
    // The expected bounce is a sine times the share of time left times the strength. At 1/6 the
    // sine is 1 and 5/6 remains, so with strength 0.2 the width gains 0.1667 and the height 0.6 of
    // that, 0.1.
    const float bounceAtSixth = std::sin(engine::Mathf::PI / 2) * (5.f / 6.f) * 0.2f;
    // At 2/7 the wobble's swing has shrunk to (5/7) * (5/7) = 0.5102 and changed sign, so a shape
    // that began wide and low is now narrow and tall: 1 - 0.0612 by 1 + 0.0765. The press at 0.5
    // has gone three quarters of its way: 1 + 0.14 * 0.75 = 1.105.
    std::vector<Case> cases = {
        {"pop starts at 0", pop(0), {0, 0}},
        {"pop eases out: half way up is 3/4", pop(0.3f), {0.825f, 0}},
        {"pop peaks at 1.1", pop(0.6f), {1.1f, 0}},
        {"pop settles back", pop(0.8f), {1.05f, 0}},
        {"pop ends at 1", pop(1), {1, 0}},
        {"press starts at rest", PlimoMotion::PressCurve(0), {1, 1}},
        {"press ends squashed", PlimoMotion::PressCurve(1), {1.14f, 0.84f}},
        {"press eases out", PlimoMotion::PressCurve(0.5f), {1.105f, 0.88f}},
        {"wobble starts near the squash", PlimoMotion::PuddingWobble(0), {1.12f, 0.85f}},
        {"wobble swings past rest",
         PlimoMotion::PuddingWobble(2.f / 7),
         {1 - 0.12f * 0.5102041f, 1 + 0.15f * 0.5102041f}},
        {"wobble settles", PlimoMotion::PuddingWobble(1), {1, 1}},
        {"bounce starts and ends at rest", PlimoMotion::BounceCurve(0, 0.2f), {1, 1}},
        {"bounce peak",
         PlimoMotion::BounceCurve(1.f / 6, 0.2f),
         {1 + bounceAtSixth, 1 + 0.6f * bounceAtSixth}},
        {"bounce end", PlimoMotion::BounceCurve(1, 0.2f), {1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.got.x, c.want.x, 1e-4f) << c.name;
        EXPECT_NEAR(c.got.y, c.want.y, 1e-4f) << c.name;
    }
}

TEST_F(MotionTest, PressThenReleaseSquashesAboutTheCentreAndComesBackExactly) {
    Build();
    // rest and centre are read before Press; the later positions are measured against them.
    const Vec2 rest = card->AnchoredPosition();
    const Vec2 centre = PlimoMotion::Center(*card);
    PlimoMotion::Press(card);
    // Two frames past the end of the press the curve is finished, yet the squash has to stay.
    RunFrames(Frames(PlimoMotion::PressSeconds) + 2);
    EXPECT_NEAR(Scale(card).x, 1.14f, 1e-4f);
    EXPECT_NEAR(Scale(card).y, 0.84f, 1e-4f);
    EXPECT_NEAR(PlimoMotion::Center(*card).x, centre.x, 1e-3f) << "the centre stays put";
    EXPECT_NEAR(PlimoMotion::Center(*card).y, centre.y, 1e-3f);
    EXPECT_TRUE(PlimoTween::On(card)->Busy()) << "a press holds until released";

    PlimoMotion::Release(card);
    // The release starts while the card is still shifted by the press. If it took the shifted
    // position as its base, the card would end 14 units off and drift further with each press.
    EXPECT_EQ(PlimoTween::On(card)->BasePos(), rest) << "chained curves keep the first base";
    // Busy is sampled two frames before the release should end and again one frame after, which
    // pins its length to that span.
    RunFrames(Frames(PlimoMotion::ReleaseSeconds) - 2);
    EXPECT_TRUE(PlimoTween::On(card)->Busy());
    RunFrames(3);
    EXPECT_FALSE(PlimoTween::On(card)->Busy());
    // Compared exactly, without a tolerance: the end of the curve has to put back the resting
    // values, not a rounded neighbour.
    EXPECT_EQ(Scale(card), Vec2(1, 1));
    EXPECT_EQ(card->AnchoredPosition(), rest);
}

TEST_F(MotionTest, PopAndFlipFollowTheirCurveInTime) {
    Build();
    engine::RectTransform* other = Node("Other", canvas, 0, 300, 50, 50);
    // The numbers are delay, then duration: the pop ends at 0.25 s, the flip at 0.2 + 0.25 = 0.45
    // s.
    PlimoMotion::Pop(card, 0, 0.25f);
    PlimoMotion::Flip(other, 0.2f, 0.25f);
    EXPECT_EQ(Scale(card), Vec2(0, 0)) << "a pop starts from nothing at once";
    EXPECT_EQ(Scale(other), Vec2(0, 1)) << "a flip squeezes only the width";
    // 9 frames are 0.15 s, which is 60 % of the pop and still inside the flip's wait of 0.2 s.
    RunFrames(Frames(0.15f));
    EXPECT_NEAR(Scale(card).x, 1.1f, 1e-3f) << "the peak at 60 %";
    EXPECT_EQ(Scale(other), Vec2(0, 1)) << "still waiting out its delay";
    // 6 more frames make 15, exactly 0.25 s, the last instant of the pop.
    RunFrames(Frames(0.1f));
    EXPECT_EQ(Scale(card), Vec2(1, 1));
    EXPECT_FALSE(PlimoTween::On(card)->Busy());
    // Frame 21 is 0.35 s, so the flip is 0.15 s past its delay, at 60 % of its own length.
    RunFrames(Frames(0.1f));
    EXPECT_NEAR(Scale(other).x, 1.1f, 0.02f) << "within a frame of its delayed peak";
    RunFrames(Frames(0.15f));
    EXPECT_EQ(Scale(other), Vec2(1, 1));
}

TEST_F(MotionTest, EffectsRunOnRealTimeWhileTheGameIsPaused) {
    Build();
    engine::RectTransform* coinFrom = Node("From", canvas, 0, 0, 10, 10);
    engine::RectTransform* coinTo = Node("To", canvas, 300, 700, 10, 10);
    bool arrived = false;
    // At scale 0 game time stands still, so an effect can finish only by counting real time. The
    // setting is static, not part of the scene, so the test puts it back to 1 at the end.
    engine::Time::SetScale(0);
    PlimoMotion::Pop(card, 0, 0.3f);
    PlimoMotion::FlyCoin(&canvas->gameObject(), Picture(8, 8), coinFrom, coinTo, 30, 0,
                         [&] { arrived = true; });
    // 27 frames outlast both the 0.3 s pop and the coin's flight.
    RunFrames(Frames(0.45f));
    EXPECT_FALSE(PlimoTween::On(card)->Busy());
    EXPECT_EQ(Scale(card), Vec2(1, 1));
    EXPECT_TRUE(arrived);
    engine::Time::SetScale(1);
}

TEST_F(MotionTest, APopOnAnInactiveObjectDoesNothing) {
    Build();
    // A pop on an active object drops the scale to 0 at once. Here that must not happen, or the
    // card would be invisible when it is next shown.
    card->gameObject().SetActive(false);
    PlimoMotion::Pop(card, 0, 0.3f);
    EXPECT_EQ(Scale(card), Vec2(1, 1));
    EXPECT_FALSE(PlimoTween::On(card)->Busy());
}

TEST_F(MotionTest, DisablingOrDestroyingMidTweenStopsCleanly) {
    Build();
    const Vec2 rest = card->AnchoredPosition();
    PlimoMotion::Pop(card, 0, 0.3f);
    // 5 frames are 0.083 s of 0.3 s, so the scale is still on its way up when the object is
    // disabled.
    RunFrames(5);
    card->gameObject().SetActive(false);
    // No frame has run since SetActive(false), so the reset has to come from the disabling itself,
    // not from a later update.
    EXPECT_EQ(Scale(card), Vec2(1, 1)) << "back at rest at once";
    EXPECT_EQ(card->AnchoredPosition(), rest);
    card->gameObject().SetActive(true);
    RunFrames(30);
    EXPECT_EQ(Scale(card), Vec2(1, 1)) << "the stopped curve never resumes";

    PlimoMotion::Bounce(card, 0.2f, 0.5f);
    RunFrames(3);
    engine::Objects::Destroy(&card->gameObject());
    RunFrames(40);  // nothing touches the dead rectangle
    EXPECT_EQ(engine::GameObject::Find("Card"), nullptr);
}

TEST_F(MotionTest, ACoinFollowsItsTargetAndFallsBackToItsStartWhenTheTargetDies) {
    Build();
    engine::RectTransform* from = Node("From", canvas, 20, 20, 20, 20);
    engine::RectTransform* to = Node("To", canvas, 300, 400, 20, 20);
    const Vec2 start = PlimoMotion::Center(*from);
    int arrivals = 0;
    engine::RectTransform* coin = PlimoMotion::FlyCoin(&canvas->gameObject(), Picture(8, 8), from,
                                                       to, 30, 0.1f, [&] { ++arrivals; });
    // During its 0.1 s delay the coin already exists at the start point, but at scale 0, so
    // nothing shows before it takes off.
    EXPECT_EQ(coin->transform().LocalScale(), Vec2(0, 0));
    EXPECT_EQ(coin->transform().Position().xy(), start);
    RunFrames(Frames(0.1f) + Frames(0.2f));  // half way: lifted above the straight line
    const Vec2 mid = coin->transform().Position().xy();
    // The centre has to be read now, because the target is destroyed further down.
    const Vec2 target = PlimoMotion::Center(*to);
    // y grows upwards here, so the coin's path passes more than 30 above the midpoint of start and
    // target.
    EXPECT_GT(mid.y, (start.y + target.y) / 2 + 30);
    EXPECT_NEAR(coin->transform().LocalScale().x, 1 - 0.3f * 0.375f, 0.02f);

    engine::Objects::Destroy(&to->gameObject());
    // The second half of the flight plus one frame. Losing the target must neither lose the
    // callback nor run it twice.
    RunFrames(Frames(0.2f) + 1);
    EXPECT_EQ(arrivals, 1);
    RunFrames(1);
    EXPECT_EQ(engine::GameObject::Find("Flying coin"), nullptr) << "the coin removes itself";
}

TEST_F(MotionTest, ACoinDestroyedInFlightNeverArrives) {
    Build();
    engine::RectTransform* to = Node("To", canvas, 300, 400, 20, 20);
    int arrivals = 0;
    engine::RectTransform* coin = PlimoMotion::FlyCoin(&canvas->gameObject(), Picture(8, 8), card,
                                                       to, 30, 0, [&] { ++arrivals; });
    // After 5 frames the coin is still in the air; the 40 frames after the destroy are more than
    // the rest of the flight needs.
    RunFrames(5);
    engine::Objects::Destroy(&coin->gameObject());
    RunFrames(40);
    EXPECT_EQ(arrivals, 0);
}

TEST_F(MotionTest, HeartHalvesMatchTheHeartAsShownAndFallAway) {
    engine::RectTransform* row = nullptr;
    engine::UiImage* heart = nullptr;
    LoadScene([&] {
        canvas = MakeCanvas("Canvas");
        row = Node("Hearts", canvas, 20, 20, 200, 40);
        engine::RectTransform* h = Node("Heart", &row->gameObject(), 0, 0, 40, 40);
        heart = h->gameObject().AddComponent<engine::UiImage>();
        heart->SetSprite(Picture(30, 20));  // wider than tall
        heart->SetPreserveAspect(true);
    });
    // The heart is 40 by 40 inside a row scaled by 1.5. The halves hang under the canvas, outside
    // the row, so the factor has to go into their size: 40 * 1.5 = 60.
    row->transform().SetLocalScale({1.5f, 1.5f});  // the row is popping
    const Vec2 centre = PlimoMotion::Center(heart->rectTransform());
    PlimoMotion::BreakHeart(heart, &canvas->gameObject());
    auto halves = canvas->gameObject().GetComponentsInChildren<engine::UiImage>();
    std::vector<engine::UiImage*> found;
    for (auto* image : halves) {
        // The search returns the original heart as well, so the halves are picked by name. Their
        // order matters below: the first one is the left half.
        if (image->gameObject().Name() == "Heart half") found.push_back(image);
    }
    // found[0] and found[1] are read later, so the test has to stop here if there are not two.
    ASSERT_EQ(found.size(), 2u);
    for (engine::UiImage* half : found) {
        EXPECT_EQ(half->rectTransform().Size(), Vec2(60, 60)) << "grown with the row";
        EXPECT_TRUE(half->PreserveAspect()) << "a wide heart stays wide";
        EXPECT_EQ(half->GetType(), engine::UiImage::Type::Filled);
        EXPECT_FLOAT_EQ(half->FillAmount(), 0.5f);
        EXPECT_FALSE(half->RaycastTarget());
        EXPECT_EQ(half->transform().Position().xy(), centre);
    }
    // After 15 frames the halves have moved apart and begun to fade; 17 more have to finish the
    // effect and remove them.
    RunFrames(Frames(0.25f));
    EXPECT_LT(found[0]->transform().Position().x, centre.x) << "the left half goes left";
    EXPECT_GT(found[1]->transform().Position().x, centre.x);
    EXPECT_LT(found[0]->GetColor().a, 1.f);
    RunFrames(Frames(0.25f) + 2);
    EXPECT_EQ(engine::GameObject::Find("Heart half"), nullptr);

    heart->SetSprite(nullptr);
    PlimoMotion::BreakHeart(heart, &canvas->gameObject());
    EXPECT_EQ(engine::GameObject::Find("Heart half"), nullptr) << "no sprite, no halves";
}

TEST_F(MotionTest, PopOnEnableStaggersEverySlotIncludingEmptyOnes) {
    engine::RectTransform* a = nullptr;
    engine::RectTransform* c = nullptr;
    engine::GameObject* host = nullptr;
    LoadScene([&] {
        canvas = MakeCanvas("Canvas");
        a = Node("A", canvas, 0, 0, 50, 50);
        c = Node("C", canvas, 0, 100, 50, 50);
        host = engine::GameObject::Create("Host", &canvas->gameObject());
        // The host is inactive while the component is added, so the targets are in place before
        // SetActive(true) enables it. Enabled any earlier, it would meet an empty list.
        host->SetActive(false);
        auto* pop = host->AddComponent<PlimoPopOnEnable>();
        pop->targets = {a, nullptr, c};
    });
    host->SetActive(true);
    EXPECT_EQ(Scale(a), Vec2(0, 0));
    EXPECT_EQ(Scale(c), Vec2(0, 0));
    // The empty slot keeps its turn: c has index 2 and begins at 0.08 s, which is 0.04 s per slot.
    // If the null were skipped, c would start at 0.04 s and already be visible here. 0.08 s is 4.8
    // frames, which Frames rounds to 5.
    RunFrames(Frames(0.08f));
    EXPECT_GT(Scale(a).x, 0.5f);
    EXPECT_NEAR(Scale(c).x, 0, 1e-4f) << "c begins at 0.08 s";
    RunFrames(2);
    EXPECT_GT(Scale(c).x, 0);
}

TEST_F(MotionTest, PressFeedbackPlaysOnePressAndOneReleaseAndRespectsTheButton) {
    engine::PointerInputModule* input = nullptr;
    engine::Button* button = nullptr;
    LoadScene([&] {
        auto* es = engine::GameObject::Create("Input");
        es->AddComponent<engine::EventSystem>();
        input = es->AddComponent<engine::PointerInputModule>();
        canvas = MakeCanvas("Canvas");
        card = Node("Card", canvas, 40, 100, 200, 80);
        // The touch area is a transparent child as large as the card. It takes the pointer, while
        // SetVisual names the card as the thing to squash.
        engine::RectTransform* touch = Node("Touch card", &card->gameObject(), 0, 0, 200, 80);
        touch->gameObject().AddComponent<engine::UiImage>()->SetColor({1, 1, 1, 0});
        button = touch->gameObject().AddComponent<engine::Button>();
        auto* feedback = touch->gameObject().AddComponent<PlimoPressFeedback>();
        feedback->SetVisual(card);
        feedback->SetButton(button);
    });
    // Layout y runs down and pointer y runs up, hence the subtraction. The card covers x 40..240
    // and y 100..180, so (100, 120) is on it and (380, 800) is not.
    auto at = [](float x, float y) { return Vec2{x, float(kScreenHeight) - y}; };
    input->ProcessPointer(-1, false, at(100, 120), true, false);
    RunFrames(Frames(PlimoMotion::PressSeconds) + 1);
    EXPECT_NEAR(Scale(card).x, 1.14f, 1e-4f);
    // Leaving and lifting can each end a press, and they come here with no frame between them;
    // together they have to bring the card back to rest.
    input->ProcessPointer(-1, false, at(380, 800), false, false);  // dragged off: exit
    input->ProcessPointer(-1, false, at(380, 800), false, true);   // lifted
    RunFrames(Frames(PlimoMotion::ReleaseSeconds) + 1);
    EXPECT_EQ(Scale(card), Vec2(1, 1));
    EXPECT_FALSE(PlimoTween::On(card)->Busy());

    button->SetInteractable(false);
    input->ProcessPointer(-1, false, at(100, 120), true, false);
    RunFrames(3);
    EXPECT_EQ(Scale(card), Vec2(1, 1)) << "a disabled control does not squash";
}

}  // namespace
}  // namespace plimo::test
