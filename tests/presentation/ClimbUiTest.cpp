/*
 * Checks the run's interface on two levels. The first tests feed static functions with numbers:
 * heart-edge flash, floor progress, revive cost, count-up and card text. The others start the real
 * run scene and press its buttons, then look at layout, visibility, loaded pictures, sounds and
 * the loop's state; a press takes effect through the frames run after it, so most checks follow a
 * RunFrames. Separate fixtures cover a run without layout pages, which falls back to the plain
 * interface, and the readability of the height texts on every theme's backdrop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiModule.h"
#include "menus/PlimoPrototype.h"
#include "presentation/GameUiView.h"
#include "presentation/PlimoClimbUi.h"
#include "run/ClimbPlay.h"
#include "services/GameInput.h"
#include "services/GameScenes.h"
#include "services/PlimoAudio.h"
#include "services/PlimoInventory.h"
#include "services/PlimoPreferences.h"
#include "ui/PlimoFigmaLayout.h"
#include "ui/PlimoFigmaScreen.h"
#include "ui/PlimoPageArt.h"

namespace plimo::test {
namespace {

using engine::Vec2;

// A floor is 100 metres, and what is left is 100 minus the height's remainder: 250 leaves 50, and
// 300 leaves a full 100 rather than 0. The fill is the climbed share of a track 113.75 wide, so 99
// gives about 112.6, while 1 would give 1.14 and is raised to MinFill.
TEST(ClimbHudNumbers, NextFloorAndFillFollowTheHeightWithinItsFloor) {
    struct Case {
        int height;
        int metres;
        float fill;
    } cases[] = {
        {0, 100, ClimbHud::MinFill},    // an exact floor line
        {300, 100, ClimbHud::MinFill},  //
        {250, 50, 113.75f / 2},         // half the track
        {99, 1, 113.75f * 0.99f},       //
        {-20, 100, ClimbHud::MinFill},  // below the start counts as 0
        {1, 99, ClimbHud::MinFill},     // the fill never gets thinner than its caps
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClimbHud::NextMeters(c.height), c.metres) << c.height;
        EXPECT_NEAR(ClimbHud::FillWidth(c.height), c.fill, 1e-4f) << c.height;
    }
}

// The flash is half a sine wave, 0.9 * sin(pi * since / 0.5): at 0.125 seconds that is 0.9 *
// sin(45 degrees), about 0.64. Times before the start or after the end give 0.
TEST(ClimbHudNumbers, TheEdgeFlashPeaksAfterAQuarterSecondAndIsGoneAfterHalfOne) {
    struct Case {
        float since;
        float alpha;
    } cases[] = {{0, 0}, {0.125f, 0.9f * 0.70710677f}, {0.25f, 0.9f}, {0.5f, 0}, {3, 0}, {-1, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(ClimbHud::EdgeAlpha(c.since), c.alpha, 1e-4f) << c.since;
}

TEST(ClimbPopups, ReviveCostsDoubleAndTheCountdownEmpties) {
    // The cost starts at 100 and doubles ten times to 102400, then stays there, so a long row of
    // revives cannot overflow it.
    const int costs[] = {100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600, 51200, 102400, 102400};
    for (int revives = 0; revives < 12; ++revives)
        EXPECT_EQ(GameLoop::ReviveCostFor(revives), costs[revives]) << revives;

    struct Timer {
        float now;
        float share;
    } timers[] = {{10, 1}, {12.5f, 0.5f}, {15, 0}, {16, 0}};
    // The share is the time left over the offer's length: at 12.5 it is (15 - 12.5) / 5 = 0.5, and
    // past the end it stays at 0 instead of going negative.
    for (const Timer& t : timers)
        EXPECT_NEAR(ClimbRevive::TimerShare(t.now, 10, 15), t.share, 1e-5f) << t.now;
    // Start and end at the same moment would divide by zero, so this case needs an answer of its
    // own.
    EXPECT_FLOAT_EQ(ClimbRevive::TimerShare(10, 10, 10), 0) << "an offer of no length is empty";
    EXPECT_FLOAT_EQ(ClimbRevive::EntryScale(0), 0.9f);
    // Three quarters of the growth from 0.9 to 1 is done at 0.1, so the popup comes in fast and
    // settles slowly.
    EXPECT_FLOAT_EQ(ClimbRevive::EntryScale(0.1f), 0.975f);
    EXPECT_FLOAT_EQ(ClimbRevive::EntryScale(1), 1);
}

TEST(ClimbPopups, TheResultCountsUpWithAnEaseOutAndTheToastSwellsAndShrinks) {
    struct Count {
        int height;
        float since;
        int shown;
    } counts[] = {{1234, 0, 0}, {1234, 0.4f, 1080}, {1234, 0.8f, 1234}, {1234, 5, 1234},
                  {0, 0.8f, 0}, {-7, 0.8f, 0},      {3, 0.2f, 2}};
    // The count follows 1 - (1 - t)^3 over 0.8 seconds and is rounded: halfway, 1234 * 0.875 =
    // 1079.75 shows as 1080. A negative height counts as 0.
    for (const Count& c : counts)
        EXPECT_EQ(ClimbResult::CountedHeight(c.height, c.since), c.shown)
            << c.height << " " << c.since;
    EXPECT_EQ(engine::Format::Apply("{0:N0} m", 1234), "1,234 m");

    struct Scale {
        float t;
        float scale;
    } scales[] = {{0, 0.6f}, {0.125f, 0.83f}, {0.2499f, 1.06f}, {0.25f, 1},
                  {2.3f, 1}, {2.45f, 0.5f},   {2.6f, 0}};
    // The toast grows evenly from 0.6 towards 1.06 within a quarter second, drops to 1 at that
    // moment and holds, then shrinks to nothing between 2.3 and 2.6 seconds.
    for (const Scale& s : scales)
        EXPECT_NEAR(ClimbRecordToast::ScaleAt(s.t), s.scale, 1e-3f) << s.t;
}

TEST(ClimbCards, NumbersOfACardTextAreHighlightedInTheOffersColour) {
    struct Case {
        const char* plain;
        bool hard;
        const char* shown;
    } cases[] = {
        {"", false, ""},
        {"무게가 +12% 가벼워져요", false, "무게가 <color=#97354e><b>+12%</b></color> 가벼워져요"},
        {"경고가 0.5초 짧아져요", true, "경고가 <color=#6d428e><b>0.5초</b></color> 짧아져요"},
        {"-3 dots, 2s", true,
         "<color=#6d428e><b>-3</b></color> dots, <color=#6d428e><b>2s</b></color>"},
        {"no numbers", false, "no numbers"},
    };
    // The sign, the decimals and a unit written directly after the digits belong to the highlight,
    // as in +12%, 0.5초 and 2s. A word after a space does not, so only -3 is marked in "-3 dots".
    // Text without digits comes back unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(ClimbCardScreen::Highlight(c.plain, c.hard), c.shown);
    // The same cards must still give a different key when the kind of offer or the last number
    // changes.
    EXPECT_NE(ClimbCardScreen::OfferKey(false, {"a", "b"}, 4),
              ClimbCardScreen::OfferKey(true, {"a", "b"}, 4));
    EXPECT_NE(ClimbCardScreen::OfferKey(false, {"a", "b"}, 4),
              ClimbCardScreen::OfferKey(false, {"a", "b"}, 3));
}

struct Shape {
    const char* name;
    Vec2 size;
};

// The run scene with its built interface, laid out on a device screen as in the game.
class ClimbUiScene : public ClimbPlay, public ::testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override {
        // The UI module is added in the callback given to Start, where the engine it joins is
        // already the current one.
        Start({}, GetParam().size,
              [] { engine::Engine::Current().AddModule(std::make_unique<engine::UiModule>()); });
    }
    static PlimoClimbUi& Ui() { return *PlimoClimbUi::Current(); }
    // Corners 0 and 2 lie opposite each other, lower left and upper right, and y grows upwards;
    // the tests below compare yMin and yMax on that footing.
    static engine::Rect ScreenRect(const engine::RectTransform& r) {
        const auto c = r.WorldCorners();
        return engine::Rect::MinMax(c[0], c[2]);
    }
};

TEST_P(ClimbUiScene, HeartsBreakOneAtATimeAndExtraHealthShowsAsPlus) {
    PlayerHealth& health = Health();
    ASSERT_EQ(Ui().Hud().ShownHearts(), 3);
    health.SpendHealth(1);
    RunFrames(1);
    EXPECT_EQ(Ui().Hud().ShownHearts(), 2);
    EXPECT_NE(Ui().Hud().Heart(2)->GetSprite(), Ui().Hud().Heart(1)->GetSprite())
        << "the third empties";
    // With the frame before, 15 frames or a quarter second have passed, where the flash peaks at
    // 0.9.
    RunFrames(14);
    EXPECT_GT(Ui().Hud().EdgeGlow()->GetColor().a, 0.8f) << "the edge flashes";
    // Now 35 frames, about 0.58 seconds, have passed since the hit, beyond the half second the
    // flash lasts.
    RunFrames(20);
    EXPECT_EQ(Ui().Hud().EdgeGlow()->GetColor().a, 0) << "for half a second";
    // From two hearts, room for two more and three points of healing make five: three hearts are
    // drawn full and the other two are shown as text.
    health.AddMaxHealth(2);
    health.Heal(3);
    RunFrames(1);
    EXPECT_EQ(Ui().Hud().HeartExtra()->GetText(), "+2");
    EXPECT_EQ(Ui().Hud().Heart(2)->GetSprite(), Ui().Hud().Heart(0)->GetSprite());
}

TEST_P(ClimbUiScene, TheHudSitsInsideTheScreenAndOffTheWalls) {
    const Vec2 screen = GetParam().size;
    // On a screen 1080 wide one frame unit is about 2.77 pixels, so the inset grows with the
    // screen. The checks allow one pixel of rounding.
    const float frame = screen.x / 390;  // pixels per frame unit across
    for (engine::RectTransform* r :
         {Ui().Hud().PauseRoot(), Ui().Hud().Hearts(), Ui().Hud().HeightPill()}) {
        const engine::Rect on = ScreenRect(*r);
        EXPECT_GE(on.xMin(), ClimbHud::WallInset * frame - 1) << r->gameObject().Name();
        EXPECT_LE(on.xMax(), screen.x - ClimbHud::WallInset * frame + 1) << r->gameObject().Name();
        EXPECT_LE(on.yMax(), screen.y) << r->gameObject().Name();
    }
}

TEST_P(ClimbUiScene, ThePauseCardHoldsTheRestartPillBelowItsButtons) {
    Ui().Hud().PauseButton()->Click();
    RunFrames(GraceFrames + 20);
    ASSERT_EQ(Loop().State(), E_PHASE::PAUSED);
    PlimoFigmaScreen& pause = *Ui().PauseScreens().Pause();
    // All three rectangles are read in screen pixels after scaling, so they can be compared with
    // each other whatever the card's own scale.
    const engine::Rect card = ScreenRect(*pause.Find("popup-card")->rect);
    const engine::Rect home = ScreenRect(*pause.Find("btn/메인으로")->rect);
    const engine::Rect pill =
        ScreenRect(engine::RectTransform::Of(Ui().PauseScreens().RestartButton()->gameObject()));
    const Vec2 screen = GetParam().size;
    EXPECT_NEAR(pill.Center().x, screen.x / 2, screen.x * 0.01f);
    EXPECT_LT(pill.yMax(), home.yMin()) << "below 메인으로 (y up)";
    EXPECT_GT(pill.yMin(), card.yMin()) << "inside the card";
    EXPECT_GT(pill.xMin(), card.xMin());
    EXPECT_LT(pill.xMax(), card.xMax());
    // Shrunk with the card: 82 percent of its laid-out width.
    EXPECT_NEAR(pill.width, ClimbPauseScreens::RestartWidth * 0.82f * screen.x / 390,
                screen.x * 0.01f);
}

// The settings' page-sized background is not held while the run plays: it is read once the
// run pauses, before the settings can open, and let go again when play resumes.
TEST_P(ClimbUiScene, TheSettingsBackgroundIsHeldOnlyWhileTheRunIsPaused) {
    engine::GameObject* settings = Ui().PauseScreens().SettingsRoot();
    ASSERT_NE(settings, nullptr);
    // The largest picture of the page.
    std::shared_ptr<engine::Texture> background;
    const auto area = [](const engine::Texture& t) { return t.Width() * t.Height(); };
    // Inactive objects have to be included, because the settings page is closed while its pictures
    // are searched.
    for (engine::UiImage* image : settings->GetComponentsInChildren<engine::UiImage>(true)) {
        const auto& sprite = image->GetSprite();
        if (sprite && (!background || area(*sprite->GetTexture()) > area(*background)))
            background = sprite->GetTexture();
    }
    ASSERT_NE(background, nullptr);
    // Guards the premise of the test: a picture below this size would say nothing about how
    // page-sized ones are held.
    ASSERT_GE(area(*background), PlimoPageArt::LargePixels);
    EXPECT_FALSE(background->Loaded());
    Ui().Hud().PauseButton()->Click();
    RunFrames(GraceFrames);
    ASSERT_EQ(Loop().State(), E_PHASE::PAUSED);
    // Read on a worker, in its own time.
    for (int i = 0; i < 1000 && !background->Loaded(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        RunFrames(1);
    }
    EXPECT_TRUE(background->Loaded());
    Ui().PauseScreens().ResumeButton()->Click();
    RunFrames(GraceFrames);
    ASSERT_EQ(Loop().State(), E_PHASE::PLAYING);
    EXPECT_FALSE(background->Loaded());
    // A scene showing it (the home page does) reads it again while it loads.
    const std::string path = background->Name();
    engine::SceneManager::Register("Home again",
                                   [path] { engine::Resources::Load<engine::Sprite>(path); });
    ASSERT_TRUE(engine::SceneManager::LoadNow("Home again"));
    // The pointer is still the one found at the start, so this also shows that the load brought
    // back the same texture object instead of making a second one.
    EXPECT_TRUE(background->Loaded());
}

TEST_P(ClimbUiScene, RestartAsksFirstCancelStaysPausedAndYesStartsAFreshRun) {
    // Searches active buttons only, so null means the question is not on screen, even if its
    // buttons exist. It asks for the pause root at each call because the restart replaces the
    // interface.
    auto answer = [](const char* name) -> engine::Button* {
        engine::GameObject* pause = Ui().PauseScreens().PauseRoot();
        for (engine::Button* b : pause->GetComponentsInChildren<engine::Button>(false)) {
            if (b->gameObject().Name() == name) return b;
        }
        return nullptr;
    };
    Ui().Hud().PauseButton()->Click();
    RunFrames(GraceFrames);
    ASSERT_EQ(Loop().State(), E_PHASE::PAUSED);
    EXPECT_EQ(answer("Touch confirm no"), nullptr);
    Ui().PauseScreens().RestartButton()->Click();
    RunFrames(1);
    ASSERT_NE(answer("Touch confirm no"), nullptr);
    answer("Touch confirm no")->Click();
    RunFrames(2);
    EXPECT_EQ(answer("Touch confirm yes"), nullptr) << "the question closed";
    EXPECT_EQ(Loop().State(), E_PHASE::PAUSED);

    // A marker with no other purpose: it lives in the running scene and disappears only if that
    // scene is really loaded anew.
    engine::GameObject::Create("Old run");
    Ui().PauseScreens().RestartButton()->Click();
    RunFrames(1);
    ASSERT_NE(answer("Touch confirm yes"), nullptr);
    answer("Touch confirm yes")->Click();
    RunFrames(2);
    ASSERT_NE(GameLoop::Current(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Old run"), nullptr) << "the run scene loaded again";
    // The restart came out of a pause, so the fresh run must be checked to have time running at
    // normal speed.
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_TRUE(RunUntil([] { return Loop().IsPlaying(); }, 2 * GraceFrames));
}

TEST_P(ClimbUiScene, APointerOnTheInterfaceIsNotAShotButOneOnThePlayAreaIs) {
    GameUiView& view = *Ui().View();
    const Vec2 pause = engine::RectTransformUtility::WorldCenter(
        Ui().Hud().PauseButton()->TargetGraphic()->rectTransform());
    EXPECT_TRUE(view.BlocksPointer(pause));
    // The same point is asked about before and after pausing, so the changed answer can only come
    // from what the pause put over it.
    EXPECT_FALSE(view.BlocksPointer(GetParam().size / 2)) << "the bare play area";
    Ui().Hud().PauseButton()->Click();
    RunFrames(GraceFrames);
    EXPECT_TRUE(view.BlocksPointer(GetParam().size / 2)) << "the pause overlay covers it";
}

TEST_P(ClimbUiScene, AGlowWithoutItsPictureDrawsNothing) {
    // Full is given no sprite here, unlike the two glows checked below, which have theirs and stay
    // enabled.
    engine::UiImage* blank = PlimoClimbUi::Full("Probe", Ui().CanvasObject(), nullptr);
    EXPECT_FALSE(blank->Enabled()) << "a plain image would flash the screen white";
    EXPECT_TRUE(Ui().Hud().EdgeGlow()->Enabled());
    EXPECT_TRUE(Ui().Hud().HandGlow()->Enabled());
}

TEST_P(ClimbUiScene, ALongCardNameShrinksUntilItFitsItsBoxBothWays) {
    engine::UiText* title = Ui().Cards().CardTitle(0);
    ASSERT_NE(title, nullptr);
    // A short name takes the largest size whose line fits the box's height.
    title->SetText("짧은 이름");
    const int single = title->FontSizeUsedForBestFit();
    EXPECT_LE(single, title->ResizeTextMaxSize());
    // Two lines, or one word too wide for the box, need a smaller size still.
    for (const char* name : {"A card name long enough to need two lines of its box",
                             "Unbreakablecardnamewithoutanyspacesinitatall"}) {
        title->SetText(name);
        const int used = title->FontSizeUsedForBestFit();
        EXPECT_LT(used, single) << name;
        EXPECT_GE(used, title->ResizeTextMinSize()) << name;
    }
}

// Without the layout pages of the run's overlays the designed interface is not built at all:
// the plain interface draws the whole run, with its title, pause and game-over pages, and the
// player gets through it to the menus.
class ClimbUiWithoutLayout : public ClimbPlay {
  protected:
    // The empty layout is put in place before the run starts, since the interface is chosen while
    // the scene is built. Start is left to the test, which sets its own flags first.
    void SetUp() override { PlimoFigmaScreen::UseLayout(PlimoFigmaLayout{}); }
    void TearDown() override {
        // The layout is held statically, so the empty one is dropped here and later tests do not
        // build from it.
        PlimoFigmaScreen::ForgetLayout();
        ClimbPlay::TearDown();
    }
    // Runs one drawing pass into a fresh list and counts its vertices; 0 would mean a blank page.
    static size_t DrawnVertices() {
        engine::DrawList list;
        engine::Gui::RunPass(list);
        return list.Vertices().size();
    }
};

TEST_F(ClimbUiWithoutLayout, ThePlainInterfaceCarriesTheRunFromTitleToTheMenus) {
    // Listening has to begin before Start, as the message is logged while the run is being set up.
    engine::LogCapture log;
    drawn = true;
    fromTitlePage = true;
    Start();
    EXPECT_EQ(log.Count("the run shows its plain interface"), 1);
    EXPECT_EQ(GameUiView::Current(), nullptr);
    EXPECT_GT(DrawnVertices(), 0u) << "the play page";
    Press(engine::Key::Escape);
    EXPECT_EQ(Loop().State(), E_PHASE::PAUSED);
    EXPECT_GT(DrawnVertices(), 0u) << "the pause page";
    // The loop ignores input for a short grace time after a change of state, so a second Escape
    // right away would be lost.
    RunFrames(GraceFrames);
    Press(engine::Key::Escape);
    EXPECT_EQ(Loop().State(), E_PHASE::PLAYING);
    RunFrames(GraceFrames);
    EXPECT_TRUE(ClimbOneCup());

    Health().Kill("test");
    ASSERT_TRUE(RunUntil([] { return Loop().State() == E_PHASE::GAME_OVER; }, 60));
    EXPECT_GT(DrawnVertices(), 0u) << "the game-over page";
    // The revive offer runs out by itself; then a key press leaves for the menus.
    ASSERT_TRUE(RunUntil([] { return !Loop().IsOfferingRevive() && Loop().UiReady(); },
                         static_cast<int>(GameLoop::ReviveSeconds * 60) + 60));
    Press(engine::Key::Enter);
    RunFrames(2);
    const engine::Scene* active = engine::SceneManager::Active();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Name(), GameScenes::PlimoMenu);
}

// The run's own settings screen, opened from the pause card, with every sound it plays heard.
class ClimbSettingsTest : public ClimbPlay {
  protected:
    void SetUp() override {
        Start();
        // The hook notes toggle sounds and returns an empty optional, which names no replacement
        // clip. It captures this fixture, so TearDown must clear it before the fixture is gone.
        PlimoAudio::ClipOverride = [this](std::string_view name) {
            if (name.starts_with("SFX/UI/ui_toggle")) toggles_.emplace_back(name);
            return std::optional<std::string>();
        };
    }
    void TearDown() override {
        PlimoAudio::ClipOverride = nullptr;
        ClimbPlay::TearDown();
    }
    static engine::Button* Named(std::string_view name) {
        // Inactive buttons are searched too, so a button found here is not proof that it is
        // visible.
        for (engine::Button* b :
             PlimoClimbUi::Current()->CanvasObject()->GetComponentsInChildren<engine::Button>(
                 true)) {
            if (b->gameObject().Name() == name) return b;
        }
        return nullptr;
    }
    std::vector<std::string> toggles_;
};

TEST_F(ClimbSettingsTest, AToggleStoresAndSoundsItsNewStateAndResumingClosesTheScreen) {
    ClimbPauseScreens& screens = PlimoClimbUi::Current()->PauseScreens();
    PlimoClimbUi::Current()->Hud().PauseButton()->Click();
    RunFrames(GraceFrames);
    ASSERT_EQ(Loop().State(), E_PHASE::PAUSED);
    PlimoClimbUi::Current()->OpenSettings();
    ASSERT_TRUE(screens.SettingsOpen());

    engine::Button* vibration = Named("Touch toggle/진동");
    ASSERT_TRUE(vibration);
    // The test needs vibration to be on at the start, otherwise the first click would turn it on
    // and the sounds would come in the other order.
    ASSERT_TRUE(PlimoPreferences::Vibration());
    vibration->Click();
    EXPECT_FALSE(PlimoPreferences::Vibration());
    EXPECT_TRUE(screens.Settings()->Find("toggle-off")->rect->gameObject().ActiveSelf());
    RunFrames(3);
    vibration->Click();
    EXPECT_TRUE(PlimoPreferences::Vibration());
    // The sound follows the state after the click: off for the first, on for the second, and
    // exactly one sound for each.
    EXPECT_EQ(toggles_, (std::vector<std::string>{"SFX/UI/ui_toggle_off", "SFX/UI/ui_toggle_on"}));

    // Play resumes with the settings still open, without their confirm button, so the screen has
    // to close by itself.
    Loop().ResumeFromUi();
    RunFrames(1);
    EXPECT_EQ(Loop().State(), E_PHASE::PLAYING);
    EXPECT_FALSE(screens.SettingsOpen());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClimbUiScene,
                         ::testing::Values(Shape{"Phone390x844", {390, 844}},
                                           Shape{"Tall1080x2400", {1080, 2400}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plimo::test

namespace plimo::test {
namespace {

// The darkest share of the run backdrop's pixels for a theme, read from the baked picture.
engine::Color DarkOfBackdrop(const std::string& theme) {
    const auto picture = engine::Image::Load(std::filesystem::path(PLIMO_BAKED_RESOURCES) /
                                             "PlimoLeap/Climb/Themes" / theme / "wall.png");
    if (!picture) return engine::Color::White();
    std::vector<std::pair<float, engine::Color>> pixels;
    for (int y = 0; y < picture->Height(); y += 3) {
        for (int x = 0; x < picture->Width(); x += 3) {
            const engine::Color c = picture->At(x, y).ToColor();
            pixels.emplace_back(engine::Color::Luminance(c), c);
        }
    }
    // Past the odd sprinkle: the darkest twentieth.
    const auto at = pixels.begin() + static_cast<std::ptrdiff_t>(pixels.size() / 20);
    // Only the one element has to be in its sorted place, so a full sort is not needed. With 9000
    // samples it is number 450, darker than about 95 percent of them.
    std::nth_element(pixels.begin(), at, pixels.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return at->second;
}

class ClimbHudThemes : public ClimbPlay {};

// The height number, its unit and the next-floor row read at 4.5:1 or better in every theme,
// against the darkest of the backdrop's own pixels: as designed where the inks read there,
// else on the plate behind them.
TEST_F(ClimbHudThemes, TheHeightTextsReadOnEveryBackdrop) {
    for (int theme = 0; theme < static_cast<int>(PlimoPrototype::ThemeKeys.size()); ++theme) {
        const std::string key = PlimoPrototype::ThemeKeys[static_cast<size_t>(theme)];
        SCOPED_TRACE(key);
        // The theme is bought and set in the callback, so it is in force when the scene builds its
        // HUD; the coins are added first to pay for it.
        Start({}, {ScreenWidth, ScreenHeight}, [theme] {
            PlimoInventory::Current().AddCoins(5000);
            PlimoPrototype::BuyTheme(theme);
            PlimoPrototype::SetTheme(theme);
        });
        const ClimbHud& hud = PlimoClimbUi::Current()->Hud();
        const FigmaSurface* plate = hud.InkPlate();
        const engine::Color backdrop = DarkOfBackdrop(key);
        // Works out from the two inks and the backdrop whether a plate is needed, then holds the
        // HUD's own choice to that answer in both directions: no plate where the inks read, and a
        // plate where they do not.
        const bool inksRead =
            engine::Color::Contrast(hud.HeightLabel()->GetColor(), backdrop) >=
                ClimbHud::MinContrast &&
            engine::Color::Contrast(hud.NextLabel()->GetColor(), backdrop) >= ClimbHud::MinContrast;
        EXPECT_EQ(plate == nullptr, inksRead) << "the designed look wherever its inks read";
        // Where there is a plate the texts lie on it and no longer on the backdrop. Its colour
        // runs from top to bottom, so both ends are tested.
        const std::vector<engine::Color> behind =
            plate ? std::vector{plate->TopColor(), plate->BottomColor()} : std::vector{backdrop};
        for (const engine::UiText* text :
             {hud.HeightLabel(), hud.HeightUnit(), hud.NextTitleLabel(), hud.NextLabel()}) {
            for (const engine::Color& c : behind) {
                EXPECT_GE(engine::Color::Contrast(text->GetColor(), c), ClimbHud::MinContrast)
                    << text->GetText();
            }
            if (!plate) continue;
            // The plate spans the pill and the text's line.
            const auto p = plate->rectTransform().WorldCorners();
            const auto t = text->rectTransform().WorldCorners();
            const auto pill = hud.HeightPill()->WorldCorners();
            // The text's middle line must lie within the plate's height, while the pill must fit
            // within its full width.
            const float middle = (t[0].y + t[2].y) / 2;
            EXPECT_TRUE(p[0].y < middle && middle < p[2].y) << text->GetText();
            EXPECT_TRUE(p[0].x <= pill[0].x && pill[2].x <= p[2].x);
        }
        // Each theme gets a run of its own, so the engine is stopped before the next one starts.
        StopEngine();
    }
}

}  // namespace
}  // namespace plimo::test
