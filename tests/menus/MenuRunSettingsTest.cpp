/*
 * Checks what the menus put in force around themselves: the run's static settings, the stored
 * theme's look, the worn creature's picture and the click sound. The tests open a scene through
 * the fixture, act by taps or by static calls, and then read shared state such as
 * GameLoop::AugmentHeightGap, RisingHand::SpeedScale and PlimoVisualTheme::Current(). Order
 * matters because that state carries over from step to step: a theme has to be bought before it
 * can be set, and a reset takes it away again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "course/PlimoVisualTheme.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "menus/MenuFixture.h"
#include "presentation/PlimoClimb.h"
#include "run/GameLoop.h"
#include "run/RisingHand.h"
#include "services/GameScenes.h"
#include "services/GameTables.h"
#include "services/Music.h"
#include "services/PlimoAudio.h"
#include "services/PlimoMenuAudio.h"
#include "services/ShopCatalog.h"

namespace plimo::test {
namespace {

using Menus = PlimoPrototype;

// A climb text that the data tables do not have.
constexpr const char* ClimbOnlyText = "ui_title_sub";

// The art key and the theme object are checked together, so a switch that updates just one of them
// fails. For "mint" the object must be named "PlimoTheme (mint)". The ASSERT leaves this helper
// alone, before the null theme is dereferenced; the calling test carries on.
void ExpectThemeInForce(const std::string& key) {
    SCOPED_TRACE(key);
    EXPECT_EQ(PlimoClimb::ThemeArtKey(), key);
    const std::shared_ptr<const PlimoVisualTheme> theme = PlimoVisualTheme::Current();
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->name, "PlimoTheme (" + key + ")");
}

TEST_F(MenuTest, TheMenusKeepTheRunSettingsAndTheStoredThemesLookInForceUntilTheyGo) {
    Open(GameScenes::PlimoMenu);
    ExpectThemeInForce("strawberry");
    EXPECT_EQ(GameLoop::AugmentHeightGap.min, 60);
    EXPECT_EQ(GameLoop::AugmentHeightGap.max, 100);
    EXPECT_EQ(RisingHand::SpeedScale, 0.5f);
    // The fallback passed here is empty, so a non-empty result means the text was found in the
    // tables in force.
    EXPECT_FALSE(GameTables::Text(ClimbOnlyText, "").empty());

    // Bought, then applied on the themes page.
    PlimoInventory::Current().AddCoins(900);
    ASSERT_TRUE(Menus::BuyTheme(2));
    Open(GameScenes::PlimoThemes);
    Tap("theme/2");
    Tap("btn/적용하기");
    ASSERT_EQ(ActiveScene(), GameScenes::PlimoMenu);
    EXPECT_EQ(Menus::Theme(), 2);
    ExpectThemeInForce("mint");

    // The setter and the reset put the look in force at once, on the page that is shown.
    Menus::SetTheme(0);
    ExpectThemeInForce("strawberry");
    Menus::SetTheme(3);  // not owned
    ExpectThemeInForce("strawberry");
    Menus::SetTheme(2);
    ExpectThemeInForce("mint");
    // The reset also takes back the coins and the bought theme, which is why the next part pays
    // 900 and buys theme 2 again.
    Menus::ResetProgress();
    ExpectThemeInForce("strawberry");

    // Through the settings page: a confirmed reset goes back to theme 0's look.
    PlimoInventory::Current().AddCoins(900);
    ASSERT_TRUE(Menus::BuyTheme(2));
    Menus::SetTheme(2);
    Open(GameScenes::PlimoSettings);
    ExpectThemeInForce("mint");
    TapObject("Touch reset");
    TapObject("Touch confirm yes");
    ASSERT_EQ(ActiveScene(), GameScenes::PlimoMenu);
    EXPECT_EQ(Menus::Theme(), 0);
    ExpectThemeInForce("strawberry");

    // A scene that is neither a menu nor the run has none of the run's settings.
    LoadScene([] {});
    RunFrames(1);
    // Comparing shared pointers compares addresses: outside the menus the current theme must be
    // the very asset that Resources hands out, not an equal copy.
    EXPECT_EQ(PlimoVisualTheme::Current(),
              engine::Resources::LoadAsset<PlimoVisualTheme>(PlimoVisualTheme::ResourcePath));
    EXPECT_EQ(GameLoop::AugmentHeightGap.min, 0);
    EXPECT_EQ(GameLoop::AugmentHeightGap.max, 0);
    EXPECT_EQ(RisingHand::SpeedScale, 1);
    EXPECT_TRUE(GameTables::Text(ClimbOnlyText, "").empty());
}

TEST_F(MenuTest, TheEquippedCreatureIsItsShopIconOrTheDefaultArt) {
    Open(GameScenes::PlimoMenu);
    EXPECT_EQ(Menus::EquippedPlimo(), PlimoFigmaScreen::Art("2_17"));
    const std::shared_ptr<const ShopCatalog> catalog = ShopCatalog::Active();
    ASSERT_TRUE(catalog);
    // Takes the first creature that has an icon, since the last check compares the equipped art
    // with that icon.
    const auto item = std::find_if(catalog->items.begin(), catalog->items.end(), [](auto& i) {
        return i.category == ShopCategory::Character && i.icon;
    });
    ASSERT_NE(item, catalog->items.end());
    PlimoInventory& inventory = PlimoInventory::Current();
    inventory.AddCoins(item->price);
    ASSERT_TRUE(inventory.Buy(&*item));
    ASSERT_TRUE(inventory.Equip(ShopCategory::Character, item->id));
    EXPECT_EQ(Menus::EquippedPlimo(), item->icon);
}

// A menu install without its music loop.
class MenuWithoutMusicTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Only the menu loop is redirected, to a clip that does not exist; nullopt leaves other
        // names to the normal lookup. It is set before the test opens the menu, so the loop is
        // already missing when the menu audio starts.
        PlimoAudio::ClipOverride = [](std::string_view name) -> std::optional<std::string> {
            if (name == Music::Menu) return "PlimoLeap/Sound/no_such_loop";
            return std::nullopt;
        };
    }
    void TearDown() override {
        // The override is static and would otherwise reach the tests that run after this one.
        PlimoAudio::ClipOverride = nullptr;
        MenuTest::TearDown();
    }
};

TEST_F(MenuWithoutMusicTest, TheMenuAudioStillServesTheClicks) {
    Open(GameScenes::PlimoMenu);
    PlimoMenuAudio* audio = PlimoMenuAudio::Current();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->Music()->Clip(), nullptr);
    EXPECT_FALSE(audio->Music()->IsPlaying());
    ASSERT_NE(audio->Effects(), nullptr);
    // No frame runs between the two counts, so the difference of one is the tap sound itself.
    const int before = audio->Effects()->ActiveVoices();
    Menu().Sound("tap");
    EXPECT_EQ(audio->Effects()->ActiveVoices(), before + 1);
}

}  // namespace
}  // namespace plimo::test
