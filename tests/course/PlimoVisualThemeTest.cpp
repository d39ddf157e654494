/*
 * Checks how a theme is read from JSON and which theme is current. The parsing tests pass FromJson
 * a small object and inspect the theme it returns, while the last one lays an override over the
 * asset theme and lifts it again. The override is static, so TearDown clears it for the tests that
 * follow.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "course/PlimoVisualTheme.h"

namespace plimo::test {
namespace {

using nlohmann::json;

class PlimoVisualThemeTest : public EngineTest {
  protected:
    void SetUp() override { StartEngine(DefaultOptions()); }
    void TearDown() override {
        PlimoVisualTheme::Use(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(PlimoVisualThemeTest, ReadsSpritesColoursAndSizesAndKeepsDefaultsForWhatIsBad) {
    const json data = json::parse(R"({
        "ring": "PlimoLeap/Climb/cup",
        "ringFront": "PlimoLeap/Climb/missing_sprite",
        "aimColor": "#102030",
        "ringArm": [0.5, 0.25, 1],
        "ringArmShine": "not a colour",
        "laserFiring": [1, 2],
        "characterSize": [1.2, 2.0],
        "sawScale": 9,
        "ringParts": [{"sprite": "PlimoLeap/Climb/ring", "center": [3, -4], "size": [46, 46]}, 7],
        "gasSurface": "PlimoLeap/Climb/rock"
    })");
    std::optional<PlimoVisualTheme> theme = PlimoVisualTheme::FromJson(data);
    ASSERT_TRUE(theme);
    ASSERT_TRUE(theme->ring);
    EXPECT_NEAR(theme->ring->Size().x, 3.25f, 1e-3f);
    // A path that names no sprite leaves the field empty and does not fail the whole theme.
    EXPECT_FALSE(theme->ringFront);
    EXPECT_EQ(theme->aimColor, engine::Color::FromBytes(0x10, 0x20, 0x30));
    // Three numbers are enough for a colour; alpha is then 1.
    EXPECT_EQ(theme->ringArm, engine::Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(theme->ringArmShine, engine::Color(1, 1, 1, 0.84f));
    // Two numbers are too few, so the default colour stays.
    EXPECT_EQ(theme->laserFiring, engine::Color(1, 0.18f, 0.12f, 1));
    EXPECT_EQ(theme->characterSize, engine::Vec2(1.2f, 2.0f));
    // A number out of range is clamped, not dropped: 9 becomes the maximum.
    EXPECT_EQ(theme->sawScale, PlimoVisualTheme::MaxSawScale);
    // The stray 7 in the list is skipped and the valid part before it kept.
    ASSERT_EQ(theme->ringParts.size(), 1u);
    EXPECT_EQ(theme->ringParts[0].center, engine::Vec2(3, -4));
    // The hand's surface under the name older assets give it.
    EXPECT_TRUE(theme->handSurface);
    // The root has to be an object; an array gives no theme at all.
    EXPECT_FALSE(PlimoVisualTheme::FromJson(json::array()));
}

TEST_F(PlimoVisualThemeTest, TheNewNameOfTheHandSurfaceWinsOverTheOld) {
    const json data = json::parse(R"({"gasSurface": "PlimoLeap/Climb/rock",
                                      "handSurface": "PlimoLeap/Climb/saw"})");
    std::optional<PlimoVisualTheme> theme = PlimoVisualTheme::FromJson(data);
    ASSERT_TRUE(theme && theme->handSurface);
    // Pixels per unit tells which of the two sprites was loaded.
    EXPECT_NEAR(theme->handSurface->PixelsPerUnit(), 256, 1e-3f);  // the saw's
}

TEST_F(PlimoVisualThemeTest, TheOverrideStandsOverTheAssetUntilItIsCleared) {
    std::shared_ptr<const PlimoVisualTheme> asset = PlimoVisualTheme::Current();
    ASSERT_TRUE(asset);
    EXPECT_TRUE(asset->ring && asset->ringFront && asset->ringBracket && asset->playerCharacter);
    auto themed = std::make_shared<PlimoVisualTheme>();
    themed->aimColor = engine::Color::White();
    PlimoVisualTheme::Use(themed);
    EXPECT_EQ(PlimoVisualTheme::Current(), themed);
    PlimoVisualTheme::Use(nullptr);
    // This compares pointers: clearing the override brings back the same theme object, not an
    // equal copy.
    EXPECT_EQ(PlimoVisualTheme::Current(), asset);
}

}  // namespace
}  // namespace plimo::test
