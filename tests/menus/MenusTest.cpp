/*
 * Drives the menu pages as a player would and checks the rules behind them: themes, creatures,
 * shop, settings, language, music and page layout. Most tests set coins or stored values, open a
 * scene, tap named parts, and then compare the inventory, Prefs and the labels on the page.
 * Statics such as shopTab and previewPlimo carry the page's choice and outlive a rebuild. A
 * purchase or a language change rebuilds the page, so entries and buttons have to be looked up
 * again afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UiText.h"
#include "menus/MenuFixture.h"
#include "presentation/PlimoClimb.h"
#include "run/GameLoop.h"
#include "services/GameScenes.h"
#include "services/GameTables.h"
#include "services/PlimoMenuAudio.h"
#include "services/PlimoPreferences.h"
#include "services/RunRecords.h"
#include "services/SaveSpace.h"
#include "services/ShopCatalog.h"
#include "ui/FigmaSurface.h"
#include "ui/PlimoToast.h"

namespace plimo::test {
namespace {

using Menus = PlimoPrototype;

TEST_F(MenuTest, ThemesAreOwnedBoughtAndStoredByTheirRules) {
    Open(GameScenes::PlimoMenu);
    GiveCoins(600);
    EXPECT_EQ(Menus::Theme(), 0);
    // These are the numbers just outside the themes 0 to 3.
    for (int theme : {-1, 4})
        EXPECT_FALSE(Menus::OwnsTheme(theme)) << theme;
    EXPECT_TRUE(Menus::OwnsTheme(0));
    EXPECT_FALSE(Menus::OwnsTheme(1));
    EXPECT_FALSE(Menus::BuyTheme(0)) << "the free theme is always owned";
    EXPECT_FALSE(Menus::BuyTheme(2)) << "900 is more than 600";
    EXPECT_EQ(PlimoInventory::Current().Coins(), 600);
    Menus::SetTheme(2);
    EXPECT_EQ(Menus::Theme(), 0) << "a theme not owned is not stored";
    EXPECT_TRUE(Menus::BuyTheme(1));
    EXPECT_EQ(PlimoInventory::Current().Coins(), 0);
    EXPECT_FALSE(Menus::BuyTheme(1)) << "bought once";

    struct Case {
        int stored;
        bool ownNight;
        int reads;
    };
    // A stored number is brought into range first and then checked for ownership. So 7 counts as
    // 3, which reads as 0 while night is not owned and as 3 once it is; -3 reads as 0, and 1 stays
    // 1 because it was bought above. The owning case comes last, since night stays owned from then
    // on.
    for (const Case& c :
         {Case{7, false, 0}, Case{-3, false, 0}, Case{1, false, 1}, Case{7, true, 3}}) {
        SCOPED_TRACE(c.stored);
        if (c.ownNight) {
            GiveCoins(1200);
            Menus::BuyTheme(3);
        }
        // Written straight to Prefs, because SetTheme would refuse a theme that is not owned.
        engine::Prefs::SetInt(SaveSpace::Key("Theme"), c.stored);
        EXPECT_EQ(Menus::Theme(), c.reads);
    }
    // Still theme 3 from the last case. The home art below takes its theme as an argument, and
    // theme 0 uses the bare name without a suffix.
    EXPECT_EQ(Menus::ThemeBackdrop(), "PlimoLeap/Climb/Themes/night/wall");
    EXPECT_EQ(Menus::HomeArt("hud_bg", 2), "hud_bg_mint");
    EXPECT_EQ(Menus::HomeArt("hud_bg", 0), "hud_bg");
}

TEST_F(MenuTest, TheCreatureGridCentresItsLastRowAndAShortGrid) {
    // A 350-wide viewport: cards (350 - 16) / 3 wide, 8 apart.
    const float d = (350.f - 16) / 3;
    struct Case {
        int index, count;
        float x, y;
    };
    // With d about 111.33, card 4 of 7 is the second in the second row: x = 111.33 + 8 = 119.33, y
    // = 98 + 8 = 106. Card 6 is alone in its row and is centred at (350 - 111.33) / 2. Card 3 of 5
    // starts a row of two, which is 230.67 wide, so it begins at 59.67.
    for (const Case& c : {Case{0, 7, 0, 0}, Case{2, 7, 2 * (d + 8), 0}, Case{4, 7, d + 8, 106},
                          Case{6, 7, (350 - d) / 2, 212}, Case{3, 5, (350 - 2 * d - 8) / 2, 106}}) {
        SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.count));
        const engine::Rect at = Menus::CardRect(c.index, c.count, 350, 0);
        EXPECT_NEAR(at.x, c.x, 1e-3);
        EXPECT_NEAR(at.y, c.y, 1e-3);
        EXPECT_NEAR(at.width, d, 1e-3);
        EXPECT_EQ(at.height, 98);
    }
    // Seven cards fill three rows with two gaps, 294 + 16 = 310; three cards are a single row with
    // no gap.
    EXPECT_EQ(Menus::GridHeight(7), 3 * 98 + 2 * 8);
    EXPECT_EQ(Menus::GridHeight(3), 98);
}

TEST_F(MenuTest, TheCharactersPageShowsEveryCreatureAndEquipsTheOwnedOne) {
    GiveCoins(5000);
    Open(GameScenes::PlimoMenu);
    Tap("btn/플리모");
    ASSERT_EQ(ActiveScene(), GameScenes::PlimoPlimos);
    const int creatures = static_cast<int>(Menus::Plimos().size());
    ASSERT_GE(creatures, 5);
    EXPECT_EQ(Menus::previewPlimo, 0) << "nothing equipped previews the default creature";
    EXPECT_EQ(Menu().Design()->Find("equip-label")->text->GetText(), "장착 중");

    // A creature not owned leads to the shop's creature tab; once bought it equips.
    TapObject("Touch plimo/1");
    EXPECT_EQ(Menus::previewPlimo, 1);
    EXPECT_EQ(Menu().Design()->Find("equip-label")->text->GetText(), "상점에서 구매");
    ASSERT_TRUE(PlimoInventory::Current().Buy(&ShopCatalog::Active()->items[0]));
    // The purchase went straight to the inventory, past the page, so the page is shown again
    // before its label is read. The preview stays on creature 1 meanwhile.
    Menu().Show("Characters");
    EXPECT_EQ(Menu().Design()->Find("equip-label")->text->GetText(), "장착하기");
    Tap("btn/equip");
    EXPECT_EQ(PlimoInventory::Current().Equipped(ShopCategory::Character),
              ShopCatalog::Active()->items[0].id);
    EXPECT_EQ(Menu().Design()->Find("equip-label")->text->GetText(), "장착 중");
}

TEST_F(MenuTest, TheShopCopiesTheTemplateRowAtItsPitchAndBuysOnlyWhatItCanPay) {
    GiveCoins(700);
    // The tab is a static that the page reads while it is built, so it is set before the scene
    // opens.
    Menus::shopTab = 0;
    Open(GameScenes::PlimoShop);
    const int rows = static_cast<int>(Menus::ShopRows(0).size());
    ASSERT_GT(rows, 3) << "the creature tab needs copied rows";
    const float top = Menu().Design()->Find("row/0")->rect->AnchoredPosition().y;
    for (int i = 1; i < rows; ++i) {
        SCOPED_TRACE(i);
        PlimoFigmaScreen::Entry* row = Menu().Design()->Find("row/" + std::to_string(i));
        ASSERT_NE(row, nullptr);
        // The y axis points up, so each further row has a smaller y: row 3 lies 322.56 below row
        // 0.
        EXPECT_NEAR(row->rect->AnchoredPosition().y, top - 107.52f * i, 0.05f);
    }
    // Ten rows take 1075.2 and the two margins bring it to 1095.2. Two rows would need only
    // 235.04, so there the result no longer follows the rows and is held at 434.
    EXPECT_FLOAT_EQ(Menus::ShopContentHeight(10, 416), 10 * 107.52f + 12 + 8);
    EXPECT_FLOAT_EQ(Menus::ShopContentHeight(2, 416), 434);

    // The theme tab: choco (600) is bought and applied, mint (900) then fails and costs nothing.
    Tap("tab/1");
    ASSERT_EQ(Menus::shopTab, 1);
    // Each row has a pill of the same name, so the search stays inside one row's parts. They are
    // fetched on each call because a purchase rebuilds the page. The return after the tap skips
    // the failure, which is reached only when no pill was found.
    auto buy = [&](int row) {
        const std::vector<PlimoFigmaScreen::Entry*> parts =
            Menu().Design()->In("row/" + std::to_string(row));
        for (PlimoFigmaScreen::Entry* e : parts) {
            if (e->Name() == "btn/row-buy") return TapAt(CentreOf(*e->rect));
        }
        ADD_FAILURE() << "row " << row << " has no price pill";
    };
    // 700 - 600 leaves 100, too little for mint at 900, so the second purchase must change neither
    // the coins nor the ownership.
    buy(1);
    EXPECT_EQ(PlimoInventory::Current().Coins(), 100);
    EXPECT_EQ(Menus::Theme(), 1);
    for (PlimoFigmaScreen::Entry* e : Menu().Design()->In("row/1")) {
        if (e->Name() == "owned-text") {
            EXPECT_EQ(e->text->GetText(), "적용 중");
        }
    }
    buy(2);
    EXPECT_EQ(PlimoInventory::Current().Coins(), 100);
    EXPECT_FALSE(Menus::OwnsTheme(2));

    Tap("tab/2");
    EXPECT_NE(engine::Objects::FindFirstOfType<engine::UiText>(), nullptr);
    // The design's own three rows are hidden on this tab, not removed: Find still returns them,
    // and their objects are inactive.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(
            Menu().Design()->Find("row/" + std::to_string(i))->rect->gameObject().ActiveSelf());
    }
}

TEST_F(MenuTest, ASecondTapOnAPricePillCannotBuyTwice) {
    GiveCoins(2000);
    Menus::shopTab = 1;
    Open(GameScenes::PlimoShop);
    engine::Button* pill = nullptr;
    for (PlimoFigmaScreen::Entry* e : Menu().Design()->In("row/1")) {
        if (e->Name() == "btn/row-buy")
            pill = e->rect->gameObject().GetComponentInChildren<engine::Button>();
    }
    ASSERT_NE(pill, nullptr);
    // Invoked directly, with no frame in between, so the second click reaches the same button
    // before a later frame could replace it. One purchase leaves 2000 - 600 = 1400; two would
    // leave 800.
    pill->OnClick().Invoke();
    pill->OnClick().Invoke();
    EXPECT_EQ(PlimoInventory::Current().Coins(), 1400);
}

TEST_F(MenuTest, TheSliderFillsToTheValueAndHidesBelowAThousandth) {
    Open(GameScenes::PlimoSettings);
    PlimoFigmaScreen& page = *Menu().Design();
    // The part names repeat in each setting, so the search is limited to the first one.
    auto first = [&](const char* name) {
        for (PlimoFigmaScreen::Entry* e : page.In("setting/0"))
            if (e->Name() == name) return e;
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        return static_cast<PlimoFigmaScreen::Entry*>(nullptr);
    };
    PlimoFigmaScreen::Entry* track = first("slider-track");
    PlimoFigmaScreen::Entry* fill = first("slider-fill");
    PlimoFigmaScreen::Entry* knob = first("slider-knob");
    ASSERT_TRUE(track && fill && knob);
    const float w = track->Node().w, h = fill->Node().h;
    const float trackX = track->rect->AnchoredPosition().x;
    struct Case {
        float value;
        bool shown;
        float fillWidth;
    };
    // The fill is never narrower than its own height, which keeps its round ends whole: 0.002 of
    // the track would be thinner, so the width stays h. At 0 and 0.0005 it is hidden but still
    // sized h, and 1.4 is cut to the full track.
    for (const Case& c : {Case{0, false, h}, Case{0.0005f, false, h}, Case{0.002f, true, h},
                          Case{0.5f, true, w / 2}, Case{1.4f, true, w}}) {
        SCOPED_TRACE(c.value);
        Menus::UpdateSlider(track, fill, knob, c.value);
        EXPECT_EQ(fill->rect->gameObject().ActiveSelf(), c.shown);
        EXPECT_NEAR(fill->rect->Size().x, c.fillWidth, 1e-3);
        // The anchored x is the knob's left edge, so half its width is added to compare its
        // centre. At 0.5 the centre sits at trackX + w / 2; above 1 it stops at the track's end.
        EXPECT_NEAR(knob->rect->AnchoredPosition().x + knob->Node().w / 2,
                    trackX + std::min(1.f, c.value) * w, 1e-3);
    }
}

TEST_F(MenuTest, TheLanguagePopupStoresTheChoiceAndRebuildsThePage) {
    Open(GameScenes::PlimoSettings);
    TapObject("Touch language");
    TapObject("Touch language/ko");  // the current language only closes the list
    EXPECT_EQ(PlimoLanguage::Code(), "ko");
    EXPECT_EQ(engine::Objects::FindFirstOfType<engine::UiText>() != nullptr, true);
    // A list that was closed must be gone from the scene, so no object may still have its name.
    for (auto* rect : engine::Objects::FindAllOfType<engine::RectTransform>())
        EXPECT_NE(rect->gameObject().Name(), "Language list");

    TapObject("Touch language");
    TapObject("Touch language/en");
    EXPECT_EQ(PlimoLanguage::Code(), "en");
    EXPECT_EQ(engine::Prefs::GetString(PlimoLanguage::Key), "en");
    EXPECT_EQ(Menu().ScreenName, "Settings");
    EXPECT_EQ(Menu().Design()->Find("title")->text->GetText(), PlimoLanguage::T("설정"));
    // Without this the title check above would also pass on an untranslated page, as T returns the
    // text for the language in force.
    EXPECT_NE(PlimoLanguage::T("설정"), "설정");

    // Goes back the other way too, and leaves the language as the test found it.
    TapObject("Touch language");
    TapObject("Touch language/ko");
    EXPECT_EQ(PlimoLanguage::Code(), "ko");
}

TEST_F(MenuTest, TogglesStoreTheOppositeAndResetKeepsOnlyTheWelcomeMark) {
    Open(GameScenes::PlimoSettings);
    // The value is read first, so the test holds whatever the default is.
    const bool vibration = PlimoPreferences::Vibration();
    TapObject("Touch toggle/진동");
    EXPECT_EQ(PlimoPreferences::Vibration(), !vibration);
    const bool dots = PlimoPreferences::AimDots();
    TapObject("Touch toggle/조준 점선");
    EXPECT_EQ(PlimoPreferences::AimDots(), !dots);

    GiveCoins(5000);
    ASSERT_TRUE(Menus::BuyTheme(2));
    Menus::SetTheme(2);
    // Any value will do here, since the check after the reset is only whether the keys still
    // exist. The Theme key was already written by SetTheme.
    for (const char* key : {"BestHeight", "Mode", "TopRuns"})
        engine::Prefs::SetString(SaveSpace::Key(key), "1");
    // The music key is used without SaveSpace::Key, unlike the progress keys above, and the reset
    // has to leave it alone.
    engine::Prefs::SetFloat(PlimoPreferences::MusicKey, 0.25f);
    Menus::ResetProgress();
    for (const char* key : {"BestHeight", "Theme", "Mode", "TopRuns"})
        EXPECT_FALSE(engine::Prefs::HasKey(SaveSpace::Key(key))) << key;
    // The reset call by itself ends at 0 coins; the 3,000 further down come only with the reset
    // confirmed on the page.
    EXPECT_EQ(PlimoInventory::Current().Coins(), 0);
    EXPECT_FALSE(PlimoInventory::Current().Owns("theme_mint"));
    EXPECT_FLOAT_EQ(PlimoPreferences::MusicVolume(), 0.25f) << "settings are not progress";
    EXPECT_FALSE(PlimoInventory::GiveWelcomeCoins()) << "the welcome gift is not given again";

    // Through the page: cancelling keeps everything, confirming leaves exactly 3,000 coins.
    Menu().Show("Settings");
    // 42 differs from both 0 and 3,000, so a cancel that reset anything would show in the coins.
    GiveCoins(42);
    TapObject("Touch reset");
    TapObject("Touch confirm no");
    EXPECT_EQ(PlimoInventory::Current().Coins(), 42);
    EXPECT_EQ(ActiveScene(), GameScenes::PlimoSettings);
    TapObject("Touch reset");
    TapObject("Touch confirm yes");
    EXPECT_EQ(PlimoInventory::Current().Coins(), 3000);
    EXPECT_EQ(ActiveScene(), GameScenes::PlimoMenu);
}

TEST_F(MenuTest, TheMenuMusicLivesAcrossThePagesAndStopsForTheRun) {
    // Set before the menu opens so that the volume below is known: a full preference gives the
    // source 0.5.
    engine::Prefs::SetFloat(PlimoPreferences::MusicKey, 1);
    Open(GameScenes::PlimoMenu);
    PlimoMenuAudio* audio = PlimoMenuAudio::Current();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->Music()->Clip(), nullptr);
    EXPECT_TRUE(audio->Music()->IsPlaying());
    EXPECT_FLOAT_EQ(audio->Music()->Volume(), 0.5f);

    Tap("btn/상점");
    EXPECT_EQ(ActiveScene(), GameScenes::PlimoShop);
    Tap("btn/back");
    EXPECT_EQ(ActiveScene(), GameScenes::PlimoMenu);
    // The same pointer shows the audio object was not rebuilt along with the pages, and the time
    // below shows that its loop has moved on.
    EXPECT_EQ(PlimoMenuAudio::Current(), audio) << "the same music plays on";
    EXPECT_GT(audio->Music()->Time(), 0.05f);

    Tap("btn/게임 시작");
    EXPECT_EQ(ActiveScene(), GameScenes::PlimoRun);
    EXPECT_EQ(PlimoMenuAudio::Current(), nullptr);
    GameScenes::OpenMainMenu();
    RunFrames(3);
    ASSERT_NE(PlimoMenuAudio::Current(), nullptr);
    // A new object may land at the old address, so the restart is read from the play time and not
    // from the pointer.
    EXPECT_LT(PlimoMenuAudio::Current()->Music()->Time(), 0.2f) << "from the start again";
}

TEST_F(MenuTest, EscapeLeavesAPageForHomeAndDoesNothingOnHome) {
    Open(GameScenes::PlimoThemes);
    engine::InputDevices::Get()->Inject(engine::KeyEvent{engine::Key::Escape, true});
    RunFrames(1);
    // The key is released before the second press, so that Home gets a fresh press and not one
    // still held down.
    engine::InputDevices::Get()->Inject(engine::KeyEvent{engine::Key::Escape, false});
    RunFrames(3);
    EXPECT_EQ(ActiveScene(), GameScenes::PlimoMenu);
    engine::InputDevices::Get()->Inject(engine::KeyEvent{engine::Key::Escape, true});
    RunFrames(3);
    EXPECT_EQ(ActiveScene(), GameScenes::PlimoMenu);
    EXPECT_EQ(Menu().ScreenName, "Home");
}

}  // namespace
}  // namespace plimo::test

namespace plimo::test {
namespace {

// The reset pill rides 95 above the OK button on every screen shape, after the page's re-layout
// has moved the button toward the bottom edge.
TEST_F(MenuTest, TheResetPillStays95AboveTheOkButton) {
    // The screen is resized before the page opens, so each shape gets a newly built page.
    for (const auto& [w, h] : {std::pair{390, 844}, std::pair{1080, 2400}, std::pair{1170, 2532}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        Open(GameScenes::PlimoSettings);
        RunFrames(2);
        engine::RectTransform* pill = Menu().ResetPill();
        PlimoFigmaScreen::Entry* ok = Menu().Design()->Find("btn/확인");
        ASSERT_TRUE(pill && ok);
        const auto okCorners = ok->rect->WorldCorners();
        // Corner 1 lies above corner 0, so their difference is the button's height on screen.
        // Divided by its height in the design it gives the scale, which turns the measured gap
        // back into design units whatever the screen size.
        const float scale = (okCorners[1].y - okCorners[0].y) / ok->Node().h;
        EXPECT_NEAR((pill->WorldCorners()[1].y - okCorners[1].y) / scale, 95, 0.01f);
        // Both left corners must line up as well, so the pill sits straight above the button.
        EXPECT_NEAR(pill->WorldCorners()[1].x, okCorners[1].x, 0.01f);
    }
}

}  // namespace
}  // namespace plimo::test

namespace plimo::test {
namespace {

// A purchase's sound makes the run's audio host in the menu scene; it must not add its own click
// to the menu's buttons, which already click through the menu's source.
TEST_F(MenuTest, AfterAPurchaseSoundAMenuTapStillClicksOnce) {
    GiveCoins(1000);
    Menus::shopTab = 1;
    Open(GameScenes::PlimoShop);
    engine::Button* back = Menu()
                               .Design()
                               ->Find("btn/back")
                               ->rect->gameObject()
                               .GetComponentInChildren<engine::Button>();
    ASSERT_NE(back, nullptr);
    // Listeners are counted, not sounds heard: a second click sound would need one more listener
    // on this button.
    const int wired = back->OnClick().Count();
    // The point is copied out because the tap rebuilds the page and its entries do not outlast
    // that.
    engine::Vec2 pill;
    for (PlimoFigmaScreen::Entry* e : Menu().Design()->In("row/1")) {
        if (e->Name() == "btn/row-buy") pill = CentreOf(*e->rect);
    }
    TapAt(pill);  // rebuilds the page
    ASSERT_TRUE(Menus::OwnsTheme(1));
    RunFrames(60);  // past the host's look for new buttons
    // The earlier pointer belongs to the page from before the purchase, so the button is looked up
    // again.
    back = Menu()
               .Design()
               ->Find("btn/back")
               ->rect->gameObject()
               .GetComponentInChildren<engine::Button>();
    EXPECT_EQ(back->OnClick().Count(), wired);
}

}  // namespace
}  // namespace plimo::test

namespace plimo::test {
namespace {

// A creature the shop no longer sells, still stored as worn, reads as the default one.
TEST_F(MenuTest, AStoredCreatureThatNoLongerExistsShowsTheDefault) {
    PlimoInventory::Data data;
    data.coins = 10;
    // The creature is listed as owned too, so that its absence from the shop is the only thing
    // wrong with the record.
    data.owned = {"plimo_gone"};
    data.character = "plimo_gone";
    engine::Prefs::SetString(std::string("PlimoLeap.") + PlimoInventory::KeyName,
                             PlimoInventory::ToJson(data));
    // Makes the inventory read the record just written; before the SetString call it would have
    // nothing new to read.
    PlimoInventory::Reset();
    Open(GameScenes::PlimoMenu);
    EXPECT_EQ(Menus::EquippedPlimoId(), "");
    EXPECT_EQ(Menus::EquippedHudPlimo(), Menus::HudPlimoArt("", ""));
    Tap("btn/플리모");
    // The page treats the default creature as worn, label included, though the inventory still
    // names the missing one.
    EXPECT_EQ(Menus::previewPlimo, 0);
    EXPECT_EQ(Menu().Design()->Find("equip-label")->text->GetText(), "장착 중");
    EXPECT_EQ(PlimoInventory::Current().Equipped(ShopCategory::Character), "plimo_gone")
        << "the stored record is left as it is";
}

}  // namespace
}  // namespace plimo::test

namespace plimo::test {
namespace {

// The code-built pill: named after its label, acts on a tap only when enabled, fades when not.
TEST_F(MenuTest, ACodeBuiltButtonActsOnlyWhenEnabled) {
    Open(GameScenes::PlimoMenu);
    int taps = 0;
    engine::GameObject* page = &Menu().Design()->Root()->gameObject();
    // The two pills are 160 wide and start 180 apart, so they do not overlap and a tap meets just
    // one of them. Both raise the same counter.
    engine::Button* on = Menu().Button(
        page, "확인", 20, 100, 160, 60, [&] { ++taps; }, true);
    engine::Button* off = Menu().Button(
        page, "지우기", 200, 100, 160, 60, [&] { ++taps; }, false);
    RunFrames(1);
    EXPECT_EQ(on->gameObject().Name(), "Action 확인");
    // The disabled pill is tapped first, while the count is still 0, so a tap that gets through
    // cannot be mistaken for the enabled pill's.
    TapObject("Action 지우기");
    EXPECT_EQ(taps, 0);
    TapObject("Action 확인");
    EXPECT_EQ(taps, 1);
    EXPECT_FLOAT_EQ(off->gameObject().GetComponent<FigmaSurface>()->GetColor().a, 0.5f);
    // The first colour is the top one, which the surface must report back unchanged.
    Menus::Tint(on, {0.5f, 0.7f, 1, 1}, {0.2f, 0.4f, 0.9f, 1});
    EXPECT_EQ(on->gameObject().GetComponent<FigmaSurface>()->TopColor(),
              (engine::Color{0.5f, 0.7f, 1, 1}));
}

}  // namespace
}  // namespace plimo::test
