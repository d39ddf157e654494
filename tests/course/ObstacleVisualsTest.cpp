/*
 * Checks the sprites obstacles are drawn with: shapes cut from one shared atlas, the theme's own
 * rock and saw when it has both, and pieces drawn under a parent object. An ObstacleVisuals takes
 * its art from the theme current when it is built, so a test that wants another theme calls
 * PlimoVisualTheme::Use first. That override is static and outlives the object that set it, so
 * TearDown clears it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EngineFixture.h"
#include "course/ObstacleVisuals.h"
#include "course/PlimoVisualTheme.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"

namespace plimo::test {
namespace {

using engine::Vec2;

class ObstacleVisualsTest : public EngineTest {
  protected:
    void SetUp() override { StartEngine(DefaultOptions()); }
    void TearDown() override {
        PlimoVisualTheme::Use(nullptr);
        EngineTest::TearDown();
    }
    // The alpha of a sprite's pixel at (x, y) in 0..1 of its rectangle.
    static float AlphaAt(const engine::Sprite& sprite, float x, float y) {
        // The cast drops the fraction: in a rectangle 128 pixels wide, x 0.5 reads the pixel 64 in
        // from its left edge. Keep x and y below 1, since 1 lands just past the rectangle.
        const engine::Rect rect = sprite.TextureRect();
        return sprite.GetTexture()
            ->GetPixel(static_cast<int>(rect.x + x * rect.width),
                       static_cast<int>(rect.y + y * rect.height))
            .a;
    }
};

TEST_F(ObstacleVisualsTest, TheAtlasCellsHoldTheirShapesAndNothingOutside) {
    PlimoVisualTheme::Use(std::make_shared<PlimoVisualTheme>());  // no hazard art
    ObstacleVisuals visuals;
    EXPECT_FALSE(visuals.UsesFigmaArt());
    const engine::Texture& atlas = *visuals.AtlasTexture();
    EXPECT_EQ(atlas.Width(), 512);
    EXPECT_EQ(atlas.Height(), 128);
    for (const auto* sprite :
         {&visuals.Square(), &visuals.Triangle(), &visuals.Rock(), &visuals.Saw()}) {
        // The table below dereferences all four sprites, so an empty one has to end the test here.
        ASSERT_TRUE(*sprite);
        EXPECT_EQ((*sprite)->Size(), Vec2(1, 1));
    }
    struct Case {
        const char* what;
        const engine::Sprite& sprite;
        Vec2 at;
        bool opaque;
    };
    // A point on the saw's outline radius 0.95: a tooth's tip (t 0.35) and the gap before the
    // next one (t 0.97) of tooth 0, which starts at angle 0.
    const auto onBlade = [](float t) {
        // One tooth spans 1/18 of a turn, so t 0.35 lies at 7 degrees and t 0.97 at 19.4. The
        // 0.475 below is radius 0.95 of a half-width of 0.5.
        const float a = t / 18 * 2 * engine::Mathf::PI;
        return Vec2{0.5f + 0.475f * std::cos(a), 0.5f + 0.475f * std::sin(a)};
    };
    // The triangle points along +x: its base is near x 0 and its tip near x 1 at half height.
    const Case cases[] = {
        {"square corner", *visuals.Square(), {0.01f, 0.99f}, true},
        {"triangle base", *visuals.Triangle(), {0.05f, 0.5f}, true},
        {"triangle tip", *visuals.Triangle(), {0.95f, 0.5f}, true},
        {"beside the tip", *visuals.Triangle(), {0.9f, 0.1f}, false},
        {"rock centre", *visuals.Rock(), {0.5f, 0.5f}, true},
        {"rock corner", *visuals.Rock(), {0.02f, 0.02f}, false},
        {"rock top right", *visuals.Rock(), {0.97f, 0.97f}, false},
        {"saw hub", *visuals.Saw(), {0.5f, 0.5f}, true},
        {"saw corner", *visuals.Saw(), {0.03f, 0.97f}, false},
        {"saw tooth tip", *visuals.Saw(), onBlade(0.35f), true},
        {"between two teeth", *visuals.Saw(), onBlade(0.97f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AlphaAt(c.sprite, c.at.x, c.at.y) > 0.5f, c.opaque);
    }
}

TEST_F(ObstacleVisualsTest, TheThemesRockAndSawAreUsedOnlyAsAPair) {
    std::shared_ptr<const PlimoVisualTheme> asset = PlimoVisualTheme::Current();
    ASSERT_TRUE(asset && asset->rock && asset->saw);
    {
        ObstacleVisuals visuals;
        EXPECT_TRUE(visuals.UsesFigmaArt());
        EXPECT_EQ(visuals.Rock(), asset->rock);
        EXPECT_EQ(visuals.Saw(), asset->saw);
    }
    // A copy, because the current theme is const and its rock is still needed for the comparison
    // below.
    auto rockOnly = std::make_shared<PlimoVisualTheme>(*asset);
    rockOnly->saw = nullptr;
    PlimoVisualTheme::Use(rockOnly);
    ObstacleVisuals visuals;
    EXPECT_FALSE(visuals.UsesFigmaArt());
    // The theme still has a rock, but without a saw beside it both shapes come from the atlas.
    EXPECT_NE(visuals.Rock(), asset->rock);
    EXPECT_EQ(visuals.Rock()->GetTexture(), visuals.AtlasTexture());
    EXPECT_EQ(visuals.Saw()->GetTexture(), visuals.AtlasTexture());
}

TEST_F(ObstacleVisualsTest, DrawPlacesATintedPieceUnderItsParent) {
    ObstacleVisuals visuals;
    engine::GameObject* parent = engine::GameObject::Create("Hazard");
    parent->transform().SetPosition({2, 3, 0});
    engine::SpriteRenderer* piece =
        visuals.Draw(&parent->transform(), "Piece", {1, -1}, {4, 0.5f}, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(piece->gameObject().Name(), "Piece");
    // The offset is relative to the parent: (2, 3) + (1, -1) = (3, 2).
    EXPECT_EQ(piece->transform().Position().xy(), Vec2(3, 2));
    // The square is 1 x 1 units, so the scale is also the drawn size.
    EXPECT_EQ(piece->transform().LocalScale(), Vec2(4, 0.5f));
    EXPECT_EQ(piece->GetSprite(), visuals.Square());
    EXPECT_EQ(piece->GetColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(piece->SortingOrder(), ObstacleVisuals::DefaultOrder);
    // The comparison with Square() has to come before this, as Dispose empties that handle.
    visuals.Dispose();
    EXPECT_FALSE(visuals.Square());
    EXPECT_TRUE(piece->GetSprite());  // what was drawn keeps its picture
}

}  // namespace
}  // namespace plimo::test
