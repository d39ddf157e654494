#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/ui/UiText.h"
#include "menus/MenuFixture.h"
#include "services/GameScenes.h"
#include "services/PlimoMenuAudio.h"
#include "services/PlimoPreferences.h"
#include "services/ShopCatalog.h"
#include "ui/PlimoToast.h"

namespace plimo::test {
namespace {

using Menus = PlimoPrototype;

// The home page's test panel: its coin button fills the balance to exactly 999,999 (never down)
// with its toast, and the panel sits clear of the worn creature on every screen shape.
TEST_F(MenuTest, TheTestPanelFillsTheCoinsAndLeavesTheCreatureInView) {
    for (const int start : {120, 1000000}) {
        GiveCoins(start);
        Open(GameScenes::PlimoMenu);
        TapObject("Touch cheat/coins");
        EXPECT_EQ(PlimoInventory::Current().Coins(), std::max(start, Menus::TestCoins));
        ASSERT_NE(PlimoToast::Current(), nullptr) << start;
        EXPECT_EQ(PlimoToast::Current()->Text(), "코인 가득!");
        EXPECT_EQ(ActiveScene(), GameScenes::PlimoMenu) << "the page is not left";
    }

    for (const ShopItem& item : ShopCatalog::Active()->items) {
        if (item.id == "plimo_star") {
            ASSERT_TRUE(PlimoInventory::Current().Buy(&item));
        }
    }
    ASSERT_TRUE(PlimoInventory::Current().Equip(ShopCategory::Character, "plimo_star"));
    for (const auto& [w, h] : {std::pair{390, 844}, std::pair{1080, 2400}, std::pair{1170, 2532}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        Open(GameScenes::PlimoMenu);
        const auto creature = Menu().Design()->Find("plimo")->rect->WorldCorners();
        engine::RectTransform* panel = nullptr;
        for (engine::RectTransform* rect : engine::Objects::FindAllOfType<engine::RectTransform>())
            if (rect->gameObject().Name() == "Test cheats") panel = rect;
        ASSERT_NE(panel, nullptr);
        const auto corners = panel->WorldCorners();
        const bool apart = corners[2].y < creature[0].y || corners[0].y > creature[2].y ||
                           corners[2].x < creature[0].x || corners[0].x > creature[2].x;
        EXPECT_TRUE(apart) << "the panel covers the creature";
    }
}

}  // namespace
}  // namespace plimo::test

namespace plimo::test {
namespace {

// The ink of a text in its rectangle's own units: the glyphs' left and right ends.
std::pair<float, float> InkSpan(engine::UiText& text) {
    const float u = 1.f / std::max(text.PixelsPerUnit(), 0.0001f);
    float lo = 1e30f, hi = -1e30f;
    const auto& vertices = text.GeneratedVertices();
    for (size_t i = 0; i + 3 < vertices.size(); i += 4) {
        lo = std::min({lo, vertices[i].position.x * u, vertices[i + 2].position.x * u});
        hi = std::max({hi, vertices[i].position.x * u, vertices[i + 2].position.x * u});
    }
    return {lo, hi};
}

// However many coins there are, the top pill stays clear of the page title and its number
// stays inside it, shrinking once the pill has run out of room.
TEST_F(MenuTest, TheCoinPillNeverMeetsThePageTitle) {
    for (const char* language : {"ko", "en"}) {
        PlimoLanguage::Set(language);
        for (const int coins : {999999, 12345678}) {
            GiveCoins(coins);
            for (const char* scene :
                 {GameScenes::PlimoThemes, GameScenes::PlimoPlimos, GameScenes::PlimoShop}) {
                SCOPED_TRACE(std::string(language) + " " + scene + " " + std::to_string(coins));
                Open(scene);
                PlimoFigmaScreen& page = *Menu().Design();
                const auto pill = page.Find("top/coins")->rect->WorldCorners();
                const auto title = page.Find("top/title-plate")->rect->WorldCorners();
                EXPECT_GT(pill[0].x, title[2].x) << "the pill reaches the title";

                engine::UiText& number = *page.Find("coin-text")->text;
                const auto [left, right] = InkSpan(number);
                const engine::Rect box = number.rectTransform().GetRect();
                EXPECT_GE(left, box.xMin() - 0.5f);
                EXPECT_LE(right, box.xMax() + 0.5f);
                const auto numberAt = number.rectTransform().WorldCorners();
                EXPECT_GE(numberAt[0].x, pill[0].x);
                EXPECT_LE(numberAt[2].x, pill[2].x);
            }
        }
    }
}

}  // namespace
}  // namespace plimo::test

namespace plimo::test {
namespace {

// The menus with the mix written to a file, the music silenced so that only effects sound.
class MenuSoundTest : public MenuTest {
  protected:
    static constexpr int FrameSamples = engine::AudioModule::kSampleRate / 60;

    void SetUp() override {
        MenuTest::SetUp();
        engine::EngineOptions options = DefaultOptions();
        options.withAudio = true;
        options.audioOut = out_.Path() / "mix.wav";
        StartEngine(options);
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        RegisterGame();
        engine::Prefs::SetFloat(PlimoPreferences::MusicKey, 0);
        engine::Prefs::SetFloat(PlimoPreferences::EffectsKey, 1);
    }
    // Stops the engine and gives the mean level of each frame of the mix.
    std::vector<double> Levels() {
        StopEngine();
        auto mix = engine::AudioClip::FromFile(out_.Path() / "mix.wav");
        std::vector<double> levels;
        if (!mix) return levels;
        const auto& samples = mix->Samples();
        for (size_t at = 0; at + FrameSamples * 2 <= samples.size(); at += FrameSamples * 2) {
            double sum = 0;
            for (size_t i = 0; i < FrameSamples * 2; ++i)
                sum += std::abs(samples[at + i]);
            levels.push_back(sum / (FrameSamples * 2));
        }
        return levels;
    }

  private:
    TempDir out_;
};

// The start button's click is heard whole although the run scene loads in the same frame.
TEST_F(MenuSoundTest, TheStartButtonsClickIsHeardAsTheRunLoads) {
    Open(GameScenes::PlimoMenu);
    RunFrames(30);
    const int before = static_cast<int>(engine::Time::FrameCount());
    Tap("btn/게임 시작");
    EXPECT_EQ(ActiveScene(), GameScenes::PlimoRun);
    RunFrames(30);
    EXPECT_EQ(engine::Objects::FindFirstOfType<PlimoMenuAudio>(), nullptr)
        << "the menu's sources go once the click has played";
    const std::vector<double> levels = Levels();
    ASSERT_GT(static_cast<int>(levels.size()), before + 3);
    double click = 0;
    for (int f = before; f < before + 3; ++f)
        click = std::max(click, levels[static_cast<size_t>(f)]);
    EXPECT_GT(click, 50) << "the frames after the tap are silent";
}

}  // namespace
}  // namespace plimo::test
