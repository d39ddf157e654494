/*
 * Checks how a wall ring looks and moves under different visual themes. The theme in use is shared
 * state that decides what WallRing::Create builds: a cup, a plain ring on an arm, separate parts
 * or a bare circle. A test therefore sets the theme before it creates its ring, then changes the
 * ring's state and runs frames, since tilt and opacity travel at fixed speeds of so much per
 * second. Results are read from the ring's getters and from the renderers of its child objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EngineFixture.h"
#include "course/PlimoVisualTheme.h"
#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "run/WallRing.h"

namespace plimo::test {
namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec2;

// Takes the bare name of a picture from the climb folder; every sprite in these tests is loaded
// through here.
std::shared_ptr<engine::Sprite> Art(const char* name) {
    return engine::Resources::Load<engine::Sprite>(std::string("PlimoLeap/Climb/") + name);
}

// The path starts below the ring's own object, with a slash for each level down. A missing child
// or renderer gives null, so a test can assert that the piece exists before it uses it.
SpriteRenderer* Piece(WallRing* ring, const char* path) {
    GameObject* piece = ring->gameObject().FindChild(path);
    return piece ? piece->GetComponent<SpriteRenderer>() : nullptr;
}

// The drawn width of a piece in the world.
float WorldWidth(const SpriteRenderer* piece) {
    // The lossy scale includes the scale of all parents, so the result holds for pieces nested in
    // the cup too.
    return piece->GetSprite()->Size().x * piece->transform().LossyScale().x;
}

// Starts each test with an empty scene and the default theme, under which rings are cups.
class WallRingTest : public EngineTest {
  protected:
    void SetUp() override {
        LoadScene([] {});
    }
    void TearDown() override {
        // The theme outlives the scene, so it is put back to the default here; otherwise the next
        // test would build its rings from this test's theme.
        PlimoVisualTheme::Use(nullptr);
        EngineTest::TearDown();
    }
    // A ring picture and a bracket but no front piece: without a front the ring does not become a
    // cup.
    static std::shared_ptr<PlimoVisualTheme> PlainRings() {
        auto theme = std::make_shared<PlimoVisualTheme>();
        theme->ring = Art("ring");
        theme->ringBracket = Art("ring_bracket");
        return theme;
    }
    static WallRing* Ring(Vec2 at) { return WallRing::Create("Ring", at); }
};

// Uses the default theme. Both cup pictures are scaled to the same world width, and the front lip
// is shown only while somebody is seated.
TEST_F(WallRingTest, TheThemesCupAndFrontMakeEveryRingACup) {
    WallRing* cup = Ring({2, 5});
    ASSERT_TRUE(cup->IsCup());
    EXPECT_TRUE(cup->Circle()->IsTrigger());
    SpriteRenderer* picture = Piece(cup, "Cup/FigmaRing");
    SpriteRenderer* front = Piece(cup, "Cup/Cup front");
    ASSERT_TRUE(picture && front && Piece(cup, "Cup/Pudding pull"));
    EXPECT_NEAR(WorldWidth(picture), WallRing::CupWidth, 1e-3f);
    EXPECT_NEAR(WorldWidth(front), WallRing::CupWidth, 1e-3f);
    // The near lip is drawn over the creature (10), the cup behind it.
    EXPECT_GT(front->SortingOrder(), 10);
    EXPECT_LT(picture->SortingOrder(), 10);
    EXPECT_FALSE(front->Enabled());

    cup->SetSeated(true);
    EXPECT_TRUE(front->Enabled());
    EXPECT_EQ(cup->RestTilt(), 0);
}

// The arm runs to an anchor at 5.4874325 on either side, at the ring's own height. A ring at x =
// -2 goes left and one at 1 goes right. A ring right on the anchor would have an arm of no length,
// so rod and bracket are both switched off.
TEST_F(WallRingTest, PlainRingsHangOnAnArmToTheNearerWall) {
    PlimoVisualTheme::Use(PlainRings());
    struct Case {
        const char* name;
        float x;
        bool armShown;
        float anchorX;
    };
    for (Case c : {Case{"left of the middle", -2, true, -5.4874325f},
                   Case{"right of the middle", 1, true, 5.4874325f},
                   Case{"on the middle line goes right", 0, true, 5.4874325f},
                   Case{"at the anchor there is no arm", 5.4874325f, false, 0}}) {
        SCOPED_TRACE(c.name);
        WallRing* ring = Ring({c.x, 4});
        ASSERT_FALSE(ring->IsCup());
        RunFrames(1);
        auto* rod = ring->gameObject().FindChild("Rod")->GetComponent<engine::LineRenderer>();
        EXPECT_EQ(rod->Enabled(), c.armShown);
        EXPECT_EQ(Piece(ring, "Bracket")->Enabled(), c.armShown);
        if (c.armShown) {
            EXPECT_NEAR(rod->GetPosition(1).x, c.anchorX, 1e-4f);
            EXPECT_NEAR(rod->GetPosition(1).y, 4, 1e-4f);
            EXPECT_NEAR(Piece(ring, "Bracket")->transform().Position().x, c.anchorX, 1e-4f);
            EXPECT_NEAR(WorldWidth(Piece(ring, "Bracket")), 56 * WallRing::FigmaUnit, 1e-4f);
        }
        // Removes the ring at once, so the next case has the scene to itself.
        engine::Objects::DestroyImmediate(&ring->gameObject());
    }
}

// A theme without any art differs from no theme at all, which would bring back the default cup.
// The ring is then drawn as a closed line of 28 points at 0.9 of the template radius.
TEST_F(WallRingTest, WithoutThemeArtARingIsAPlainCircleAndRingPartsStayPlain) {
    PlimoVisualTheme::Use(std::make_shared<PlimoVisualTheme>());
    WallRing* bare = Ring({0, 3});
    EXPECT_FALSE(bare->IsCup());
    auto* circle = bare->gameObject().GetComponent<engine::LineRenderer>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->PositionCount(), 28);
    EXPECT_TRUE(circle->Loop());
    EXPECT_FLOAT_EQ(circle->Width(), 0.16f);
    EXPECT_NEAR(circle->GetPosition(0).x, 0.9f * WallRing::TemplateRadius, 1e-5f);

    auto parts = std::make_shared<PlimoVisualTheme>();
    parts->ring = Art("cup");
    parts->ringFront = Art("cup_front");
    // Although this theme has both a ring and a front, the list of parts wins and the ring is not
    // a cup.
    parts->ringParts = {{Art("ring"), {0, 0}, {46, 46}}, {Art("ring_bracket"), {10, 0}, {8, 8}}};
    PlimoVisualTheme::Use(parts);
    WallRing* pieces = Ring({0, 3});
    EXPECT_FALSE(pieces->IsCup());
    ASSERT_TRUE(Piece(pieces, "FigmaRing_0") && Piece(pieces, "FigmaRing_1"));
    // The parts are scaled so that 46 units, the width of the first one, span the drawn circle
    // from edge to edge: twice 0.9 of the radius plus the line width of 0.16. The second part's
    // offset of 10 scales with it.
    const float a = (WallRing::TemplateRadius * 1.8f + 0.16f) / 46;
    EXPECT_NEAR(Piece(pieces, "FigmaRing_1")->transform().LocalPosition().x, 10 * a, 1e-5f);
}

// Leaning out takes 15 degrees a frame and coming back 4. Four frames reach 60, two more stop at
// the limit of 75, and six frames back leave 51. A positive tilt leans towards negative x.
TEST_F(WallRingTest, ASeatedCupLeansWithTheAimAndComesBackSlower) {
    WallRing* cup = Ring({0, 4});
    cup->SetSeated(true);
    cup->SetAimTilt(120);  // held at 75
    RunFrames(4);          // 900 degrees a second: 60 of them
    EXPECT_NEAR(cup->Tilt(), 60, 0.1f);
    RunFrames(2);
    EXPECT_NEAR(cup->Tilt(), 75, 0.01f);
    cup->SetAimTilt(0);
    RunFrames(6);  // 240 degrees a second
    EXPECT_NEAR(cup->Tilt(), 75 - 24, 0.1f);
    EXPECT_NEAR(cup->Up().x, -std::sin(51 * 3.14159265f / 180), 1e-3f);

    WallRing* resting = Ring({0, 9});
    resting->SetRestTilt(-20);  // at once while not seated
    EXPECT_FLOAT_EQ(resting->Tilt(), -20);
    // The rest tilt is dropped, but the cup swings back at the slower speed: three frames take 12
    // of the 20 degrees, leaving -8.
    resting->SetSeated(true);  // seating clears it
    RunFrames(3);
    EXPECT_NEAR(resting->Tilt(), -8, 0.1f);
}

// Only the target opacity is checked, which changes at once, so no frames are run. A used plain
// ring stays dimly visible, while a used cup fades out completely.
TEST_F(WallRingTest, ShownAndUsedSetTheOpacity) {
    PlimoVisualTheme::Use(PlainRings());
    WallRing* ring = Ring({-2, 4});
    WallRing* cup = nullptr;
    ring->SetShown(false);
    ring->SetUsed(true);  // a hidden ring is not used
    EXPECT_FALSE(ring->Used());
    EXPECT_EQ(ring->TargetAlpha(), 0);
    ring->SetShown(true, true);
    ring->SetUsed(true);
    EXPECT_TRUE(ring->Used());
    EXPECT_FLOAT_EQ(ring->TargetAlpha(), WallRing::UsedAlpha);
    ring->SetShown(false);  // hiding clears it
    EXPECT_FALSE(ring->Used());

    PlimoVisualTheme::Use(nullptr);
    cup = Ring({2, 8});
    cup->SetUsed(true);
    EXPECT_EQ(cup->TargetAlpha(), 0);  // a used cup goes away
}

// Opacity moves by 5 a second, or 0.25 in three frames, so the ring goes from 0.38 to 0.13.
// Renderers stay enabled while dimmed and are switched off only at zero.
TEST_F(WallRingTest, TheFadeDimsEveryPartAndSwitchesThemOffAtZero) {
    PlimoVisualTheme::Use(PlainRings());
    WallRing* ring = Ring({-2, 4});
    SpriteRenderer* picture = Piece(ring, "FigmaRing");
    ring->SetUsed(true);
    RunFrames(30);
    EXPECT_FLOAT_EQ(ring->Alpha(), WallRing::UsedAlpha);
    EXPECT_NEAR(picture->GetColor().a, WallRing::UsedAlpha, 1e-5f);
    EXPECT_TRUE(picture->Enabled());

    ring->SetShown(false);
    RunFrames(3);  // 5 a second
    EXPECT_NEAR(ring->Alpha(), 0.38f - 0.25f, 1e-4f);
    EXPECT_NEAR(picture->GetColor().a, 0.38f - 0.25f, 1e-4f);
    RunFrames(10);
    EXPECT_EQ(ring->Alpha(), 0);
    EXPECT_FALSE(picture->Enabled());

    // The second argument skips the fade: at the normal speed one frame would bring back only
    // about 0.08.
    ring->SetShown(true, true);
    RunFrames(1);
    EXPECT_TRUE(picture->Enabled());
    EXPECT_NEAR(picture->GetColor().a, 1, 1e-5f);
}

// The fade collects its renderers when it starts, so the lid must be attached before SetUsed. The
// cup's three pieces and the lid make at least four.
TEST_F(WallRingTest, APartDestroyedAfterTheFadeBeganIsLeftOut) {
    WallRing* cup = Ring({0, 4});
    // A lid put on the cup, then the fade starts and captures it with the rest.
    GameObject* lid = GameObject::Create("Lid", &cup->gameObject());
    lid->AddComponent<SpriteRenderer>()->SetSprite(Art("rock"));
    cup->SetUsed(true);
    RunFrames(2);
    const int captured = cup->FadeTargetCount();
    EXPECT_GE(captured, 4);

    // Two frames have taken off only about a sixth of the opacity, so the lid goes in mid-fade. It
    // must drop out of the list without stopping the fade of the rest.
    engine::Objects::Destroy(lid);
    RunFrames(20);  // fading on past the lid's end, and out
    EXPECT_EQ(cup->FadeTargetCount(), captured - 1);
    EXPECT_EQ(cup->Alpha(), 0);
    EXPECT_FALSE(Piece(cup, "Cup/FigmaRing")->Enabled());
}

// Own art ranks above the pull picture, and the pull picture above the plain cup. The front lip is
// hidden under either of the first two.
TEST_F(WallRingTest, OwnArtAndThePullPictureStandInForTheCup) {
    WallRing* cup = Ring({0, 4});
    SpriteRenderer* picture = Piece(cup, "Cup/FigmaRing");
    SpriteRenderer* front = Piece(cup, "Cup/Cup front");
    const std::shared_ptr<engine::Sprite> plain = picture->GetSprite();

    cup->SetSeated(true);
    cup->SetPullSprite(Art("plimo_star"));
    EXPECT_TRUE(cup->ShowsPull());
    EXPECT_FALSE(picture->Enabled());
    EXPECT_FALSE(front->Enabled());

    // The numbers are a width and a lift, both multiplied by 0.5128205: 200 becomes about 102.56
    // and 10 about 5.13.
    cup->SetOwnArt(Art("saw"), 200, 10);
    EXPECT_TRUE(cup->HasOwnArt());
    EXPECT_FALSE(cup->ShowsPull());
    EXPECT_FALSE(front->Enabled());
    EXPECT_TRUE(picture->Enabled());
    EXPECT_NE(picture->GetSprite(), plain);
    EXPECT_NEAR(picture->GetSprite()->Size().x * picture->transform().LocalScale().x,
                200 * 0.5128205f, 1e-3f);
    EXPECT_NEAR(picture->transform().LocalPosition().y, 10 * 0.5128205f, 1e-4f);

    // The pull sprite was kept while the own art covered it, so it shows again without being set
    // anew.
    cup->ClearOwnArt();
    EXPECT_FALSE(cup->HasOwnArt());
    EXPECT_EQ(picture->GetSprite(), plain);
    EXPECT_TRUE(cup->ShowsPull());

    // The pull picture needs a seated cup; leaving the seat brings the plain cup back.
    cup->SetSeated(false);
    EXPECT_FALSE(cup->ShowsPull());
    EXPECT_TRUE(picture->Enabled());
    EXPECT_FALSE(front->Enabled());
}

}  // namespace
}  // namespace plimo::test
