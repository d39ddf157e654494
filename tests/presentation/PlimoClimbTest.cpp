/*
 * Checks how a climb looks and that the look leaves the game alone. The first fixture starts the
 * engine without a scene and drives the theme functions through stored preferences and a purchased
 * item. The second plays the run scene frame by frame and reads the creature, scenery, hand and
 * HUD through the current presentation object, so that object must exist when the accessors are
 * used. The third plays one recorded input twice, with and without the look, and compares the end
 * states. Theme, height gap, hand speed and chasing are static state shared between tests, which
 * is why the teardowns reset them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "course/PlimoVisualTheme.h"
#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/InputDevices.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "menus/PlimoPrototype.h"
#include "presentation/PlimoClimb.h"
#include "presentation/PlimoClimbUi.h"
#include "run/ClimbPlay.h"
#include "run/PlimoClimbScene.h"
#include "run/RisingHand.h"
#include "services/GameScenes.h"
#include "services/PlimoAudio.h"
#include "services/PlimoInventory.h"
#include "services/SaveSpace.h"
#include "services/ShopCatalog.h"
#include "services/ShopItem.h"

namespace plimo::test {
namespace {

using SpritePtr = std::shared_ptr<engine::Sprite>;

// The tests compare the returned pointers, not pixels, so they rely on a repeated load of one path
// giving the same sprite object. Two null results would also compare equal, hence the separate
// checks that a sprite exists.
SpritePtr Art(const std::string& path) {
    return engine::Resources::Load<engine::Sprite>(path);
}

std::shared_ptr<const PlimoVisualTheme> PlainTheme() {
    return engine::Resources::LoadAsset<PlimoVisualTheme>(PlimoVisualTheme::ResourcePath);
}

// Fills in nothing but the id and ignores the result of Buy, so a purchase that did not go through
// shows up later, as a theme that falls back to strawberry.
void Own(const std::string& id) {
    ShopItem item;
    item.id = id;
    PlimoInventory::Current().Buy(&item);
}

class PlimoClimbThemeTest : public EngineTest {
  protected:
    // The engine starts before the inventory is reset, and the reset gives each theme test an
    // inventory without earlier purchases.
    void SetUp() override {
        StartEngine();
        PlimoInventory::Reset();
    }
    // Run settings are static and outlive a test, so they are cleared here even when a failed
    // assertion ended the test early.
    void TearDown() override {
        PlimoClimb::ClearRunSettings();
        EngineTest::TearDown();
    }
};

// The stored number is first brought into range, then the theme it names must be owned, or
// strawberry is used. Stored 9 with theme_night owned becomes the last index, 3, and gives night;
// -4 becomes 0, strawberry. Stored 1 with theme_mint owned still gives strawberry, because mint is
// index 2 and owning one theme does not unlock another.
TEST_F(PlimoClimbThemeTest, TheStoredThemeIsClampedAndMustBeOwned) {
    struct Case {
        int stored;
        const char* owned;
        const char* key;
    };
    const Case cases[] = {
        {0, nullptr, "strawberry"},  {2, nullptr, "strawberry"},  {2, "theme_mint", "mint"},
        {-4, nullptr, "strawberry"}, {9, "theme_night", "night"}, {1, "theme_mint", "strawberry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Emptied per row, so that a theme bought for an earlier row cannot decide the result of a
        // later one.
        PlimoInventory::Reset();
        if (c.owned) Own(c.owned);
        engine::Prefs::SetInt(SaveSpace::Key("Theme"), c.stored);
        EXPECT_EQ(PlimoClimb::SelectedThemeKey(), c.key);
        // The menu's backdrop path must follow the same clamped and owned key, not the raw stored
        // number.
        EXPECT_EQ(PlimoPrototype::ThemeBackdrop(),
                  std::string("PlimoLeap/Climb/Themes/") + c.key + "/wall");
    }
}

// ThemedCopy returns a new theme by value and leaves the plain one as it was, which lets the test
// compare the two field by field afterwards.
TEST_F(PlimoClimbThemeTest, AThemedCopyTakesTheThemesArtAndColoursAndFallsBackToThePlainOnes) {
    const auto plain = PlainTheme();
    ASSERT_TRUE(plain);

    const PlimoVisualTheme choco = PlimoClimb::ThemedCopy(*plain, "choco");
    EXPECT_EQ(choco.name, "PlimoTheme (choco)");
    EXPECT_EQ(choco.ring, Art("PlimoLeap/Climb/Themes/choco/cup"));
    EXPECT_EQ(choco.ringFront, Art("PlimoLeap/Climb/Themes/choco/cup_front"));
    // Guards the comparisons above: if the art were missing, both sides would be null and still be
    // equal.
    ASSERT_TRUE(choco.ring);
    EXPECT_NE(choco.ring, plain->ring);
    EXPECT_EQ(choco.rock, Art("PlimoLeap/Climb/Themes/choco/sugar"));
    EXPECT_EQ(choco.laserEmitter, Art("PlimoLeap/Climb/Themes/choco/fork"));
    EXPECT_EQ(choco.platform, Art("PlimoLeap/Climb/Themes/choco/cookie"));
    ASSERT_TRUE(choco.rock);
    // The saw becomes the shared kitchen fan, one look for every theme.
    EXPECT_EQ(choco.saw, Art("PlimoLeap/Climb/fan_blades"));
    EXPECT_EQ(choco.sawHub, Art("PlimoLeap/Climb/fan_hub"));
    EXPECT_EQ(choco.sawCover, Art("PlimoLeap/Climb/fan_cover"));
    EXPECT_EQ(choco.sawLines, Art("PlimoLeap/Climb/fan_lines"));
    ASSERT_TRUE(choco.saw);
    EXPECT_NE(choco.saw, plain->saw);
    // A second theme must yield the very same saw sprite, which shows that the fan does not depend
    // on the key.
    EXPECT_EQ(PlimoClimb::ThemedCopy(*plain, "mint").saw, choco.saw);
    const auto colors = PlimoClimb::ColorsOf("choco");
    ASSERT_TRUE(colors);
    EXPECT_EQ(choco.aimColor, colors->aim);
    EXPECT_EQ(choco.sawRail, colors->tint);
    // The stop colour is the tint darkened to 80 percent at full opacity: a red of 0.5 becomes
    // 0.4. The factor applies to the colour channels, not to alpha.
    EXPECT_NEAR(choco.sawStop.r, colors->tint.r * 0.8f, 1e-5f);
    EXPECT_NEAR(choco.sawStop.a, 1, 1e-5f);
    // The gap guide goes the other way, 30 percent of the distance from the tint to white: a green
    // of 0.5 becomes 0.5 + 0.5 * 0.3 = 0.65.
    EXPECT_NEAR(choco.gapGuide.g, colors->tint.g + (1 - colors->tint.g) * 0.3f, 1e-5f);
    EXPECT_EQ(choco.ringArm, colors->arm);
    EXPECT_EQ(choco.ringArmShine, colors->armShine);

    // A key with neither art nor colours gives the plain theme back.
    const PlimoVisualTheme none = PlimoClimb::ThemedCopy(*plain, "licorice");
    EXPECT_EQ(none.ring, plain->ring);
    EXPECT_EQ(none.ringFront, plain->ringFront);
    EXPECT_EQ(none.aimColor, plain->aimColor);
    EXPECT_EQ(none.sawStop, plain->sawStop);
    EXPECT_EQ(none.ringArm, plain->ringArm);
}

// Follows one run's settings from being applied, through being cleared, to being applied again.
// Pointer equality with the first theme proves that the copy is reused and not rebuilt.
TEST_F(PlimoClimbThemeTest, ApplyingReusesTheCachedCopyAndClearingRestoresEveryService) {
    Own("theme_night");
    // Index 3 is night, which is owned from the line before; without the purchase the key would
    // fall back to strawberry.
    engine::Prefs::SetInt(SaveSpace::Key("Theme"), 3);
    PlimoClimb::UsePlimoLeap();
    const auto first = PlimoVisualTheme::Current();
    EXPECT_EQ(PlimoClimb::ThemeArtKey(), "night");
    EXPECT_EQ(first->ring, Art("PlimoLeap/Climb/Themes/night/cup"));
    EXPECT_EQ(GameLoop::AugmentHeightGap.min, 60);
    EXPECT_EQ(GameLoop::AugmentHeightGap.max, 100);
    EXPECT_EQ(RisingHand::SpeedScale, 0.5f);
    PlimoClimb::ApplyTheme();
    EXPECT_EQ(PlimoVisualTheme::Current(), first);

    // Moved off its normal value of 1 first, so that the check after clearing can tell a reset
    // from a tempo that was not touched.
    PlimoAudio::MusicTempo = 1.1f;
    PlimoClimb::ClearRunSettings();
    EXPECT_EQ(PlimoVisualTheme::Current(), PlainTheme());
    EXPECT_EQ(ShopCatalog::Active(),
              engine::Resources::LoadAsset<ShopCatalog>(ShopCatalog::ResourcePath));
    EXPECT_EQ(GameLoop::AugmentHeightGap.max, 0);
    EXPECT_EQ(RisingHand::SpeedScale, 1);
    EXPECT_EQ(PlimoAudio::MusicTempo, 1);
    // The save prefix is the same after clearing, so the theme stored under it is still found when
    // the theme is applied again below.
    EXPECT_EQ(SaveSpace::Prefix(), "PlimoLeap");

    // The copy stays cached for the next run; a theme change picks another.
    PlimoClimb::ApplyTheme();
    EXPECT_EQ(PlimoVisualTheme::Current(), first);
    engine::Prefs::SetInt(SaveSpace::Key("Theme"), 0);
    PlimoClimb::ApplyTheme();
    EXPECT_EQ(PlimoClimb::ThemeArtKey(), "strawberry");
    EXPECT_NE(PlimoVisualTheme::Current(), first);
}

// The run scene with its presentation object, played through the input devices.
// With PLIMO_LOOK_PICTURES set to a folder, the tests draw their frames and keep pictures of
// the moments they check there.
class PlimoClimbSceneTest : public ClimbPlay {
  protected:
    // Without the environment variable the pointer stays null, frames are not drawn for pictures
    // and Picture returns at once, so the checks run the same either way.
    void SetUp() override {
        ClimbPlay::SetUp();
        pictures_ = std::getenv("PLIMO_LOOK_PICTURES");
        drawn = pictures_ != nullptr;
    }
    void Picture(const char* name) const {
        if (!pictures_) return;
        engine::Renderer::CaptureScreen().SavePng(std::filesystem::path(pictures_) / name);
    }
    // Several tests switch chasing on. It is static, so it is switched off here as well, or a test
    // that stopped early would hand a chasing hand to the next one.
    void TearDown() override {
        RisingHand::Chasing = false;
        ClimbPlay::TearDown();
    }
    const char* pictures_ = nullptr;

    // Dereferences the current object without a check: valid after Start() and until the scene is
    // left or the object destroyed, when Current() becomes null. Look() and Character() build on
    // it and share that condition.
    static PlimoClimb& Climb() { return *PlimoClimb::Current(); }
    static ClimbCreatureLook& Look() { return Climb().Look(); }
    static engine::SpriteRenderer& Character() { return *Look().Character(); }
};

// Enters the run, checks what the presentation object has set up, then leaves for the menu.
// Leaving must undo the static settings with no explicit ClearRunSettings call from the test.
TEST_F(PlimoClimbSceneTest, TheRunSceneDressesItselfAndUndoesItsSettingsWhenItGoes) {
    Start();
    ASSERT_NE(PlimoClimb::Current(), nullptr);
    EXPECT_EQ(Climb().FrameOrder(), -1000);
    EXPECT_EQ(PlimoClimb::ThemeArtKey(), "strawberry");
    EXPECT_EQ(GameLoop::AugmentHeightGap.min, 60);
    const SpritePtr wall = Art("PlimoLeap/Climb/Themes/strawberry/wall");
    for (const auto& tile : Climb().Scenery().MapTiles()) {
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->GetSprite(), wall);
    }
    // The hand never chases here: its look stays hidden and it is no danger.
    ASSERT_TRUE(Climb().Scenery().Hand());
    EXPECT_FALSE(Climb().Scenery().Hand()->Enabled());
    EXPECT_FALSE(Climb().Scenery().Glow()->Enabled());
    EXPECT_EQ(Climb().HandDanger(), 0);
    EXPECT_TRUE(Look().HasPullFrames());
    EXPECT_TRUE(Look().HasCupFrames());

    engine::SceneManager::LoadNow(GameScenes::PlimoMenu);
    RunFrames(1);
    EXPECT_EQ(PlimoClimb::Current(), nullptr);
    EXPECT_EQ(PlimoVisualTheme::Current(), PlainTheme());
    EXPECT_EQ(GameLoop::AugmentHeightGap.max, 0);
    EXPECT_EQ(RisingHand::SpeedScale, 1);
}

// Stretch, speed lines and landing frames last a few frames each, so the loops keep the peak
// values seen along the way and the expectations are checked afterwards.
TEST_F(PlimoClimbSceneTest, AShotStretchesTheCreatureAndTheCupShowsItsLandingFrames) {
    Start();
    WallRing* target = CupAbove();
    ASSERT_TRUE(target);
    const ShotCheck::Shot shot = ShotInto(*Rope().LastSeat(), *target);
    Shoot(shot);
    float stretch = 0;
    float speedAlpha = 0;
    bool tallerThanWide = false;
    int cupFrame = 0;
    bool hiddenWhileFramed = true;
    // Runs until the creature sits in the target cup, for at most 240 frames. The target is
    // compared too, because being seated alone could still mean the start cup.
    for (int i = 0; i < 240 && !(Rope().IsSeated() && Rope().LastSeat() == target); ++i) {
        RunFrames(1);
        stretch = std::max(stretch, Look().FlightStretch());
        if (auto* lines = Look().SpeedLines())
            speedAlpha = std::max(speedAlpha, lines->GetColor().a);
        const engine::Vec2 scale = Look().Body()->LocalScale();
        // Uses the flag before the next line updates it, so the picture is taken once, on the
        // first frame in which the body is more than 1.1 times as tall as wide.
        if (!tallerThanWide && scale.y > scale.x * 1.1f) Picture("flight.png");
        tallerThanWide = tallerThanWide || scale.y > scale.x * 1.1f;
    }
    ASSERT_TRUE(Rope().IsSeated());
    for (int i = 0; i < 40; ++i) {
        RunFrames(1);
        if (Look().CupLandingFrame() == 4) Picture("landing.png");
        if (Look().CupLandingFrame() > 0) {
            cupFrame = std::max(cupFrame, Look().CupLandingFrame());
            // Stays true only if the creature's own sprite is fully transparent in each frame
            // where the cup shows a landing frame; otherwise the creature would be drawn twice.
            hiddenWhileFramed = hiddenWhileFramed && Character().GetColor().a == 0;
        }
    }
    EXPECT_GT(stretch, 0.9f);
    EXPECT_GT(speedAlpha, 0.5f);
    EXPECT_TRUE(tallerThanWide);
    EXPECT_EQ(cupFrame, 16);
    EXPECT_TRUE(hiddenWhileFramed);
    // The landing is over: the creature is itself again and its cup shows no frame.
    EXPECT_EQ(Look().CupLandingFrame(), 0);
    EXPECT_EQ(Character().GetColor().a, 1);
    EXPECT_FALSE(target->ShowsPull());
    EXPECT_LT(std::abs(Look().Wobble()), 0.05f);
}

// Drags the pointer away from the press in twelve steps while the button is held, so the aim power
// grows and the pull frame must follow without stepping back.
TEST_F(PlimoClimbSceneTest, APullInTheCupShowsThePullFramesByPower) {
    Start();
    engine::InputDevices* devices = engine::InputDevices::Get();
    const engine::Vec2 press{ScreenWidth / 2.f, ScreenHeight / 2.f};
    devices->Inject(engine::MouseMoveEvent{press});
    devices->Inject(engine::MouseButtonEvent{true});
    RunFrames(1);
    int lastFrame = 0;
    bool rising = true;
    for (int step = 1; step <= 12; ++step) {
        // The offset counts from the press point, not from the last position: step 1 is (-6, 9),
        // about 11 pixels away, and step 12 is (-72, 108), about 130.
        devices->Inject(engine::MouseMoveEvent{press + engine::Vec2{-6.f * step, 9.f * step}});
        RunFrames(2);
        const int frame = Look().PuddingPullFrame();
        rising = rising && frame >= lastFrame;
        lastFrame = frame;
        if (step == 10) Picture("pull.png");
        // Early steps may not yet count as an aim with power, so the frame is compared with the
        // power's own frame only once there is some.
        if (Rope().IsAiming() && Rope().AimPower() > 0) {
            EXPECT_EQ(frame, ClimbCreatureLook::PuddingPullFrameAt(Rope().AimPower()));
        }
    }
    EXPECT_TRUE(rising);
    EXPECT_GT(lastFrame, 8);
    EXPECT_TRUE(Rope().LastSeat()->ShowsPull());
    // The cup's pull frames take the creature's place, so its own sprite must be transparent
    // meanwhile. Releasing the button then ends the pull and brings the frame back to 0.
    EXPECT_EQ(Character().GetColor().a, 0);
    devices->Inject(engine::MouseButtonEvent{false});
    RunFrames(3);
    EXPECT_EQ(Look().PuddingPullFrame(), 0);
}

TEST_F(PlimoClimbSceneTest, AHurtFlashesShakesAndShowsTheDizzyFaceForItsTime) {
    Start();
    // The resting position, taken before the damage, is the reference for both the shake and the
    // exact return at the end.
    const float localX = Look().Body()->LocalPosition().x;
    Health().TakeDamage(1, true, "test", DamageSource::Generic);
    RunFrames(1);
    // The moment of the hurt is kept so that the later healing can be shown not to start a new
    // one.
    const float hurtAt = Look().HurtAt();
    EXPECT_TRUE(Look().IsHurt(hurtAt));
    ASSERT_TRUE(Look().Dizzy());
    EXPECT_TRUE(Look().Dizzy()->gameObject().ActiveSelf());
    EXPECT_LT(Character().GetColor().g, 0.5f);
    bool shook = false;
    bool pictured = false;
    for (int i = 0; i < 20; ++i) {
        RunFrames(1);
        // Waits a few frames and for one in which the creature's renderer is enabled, so that the
        // picture has the creature in it.
        if (i > 4 && Character().Enabled() && !pictured) {
            Picture("hurt.png");
            pictured = true;
        }
        shook = shook || std::abs(Look().Body()->LocalPosition().x - localX) > 0.01f;
    }
    EXPECT_TRUE(shook);
    // Healing is no hurt.
    Health().Heal(1);
    // With the 21 frames before, 61 have passed since the damage, by which time the face, the
    // colour and the position must all be back to normal.
    RunFrames(40);
    EXPECT_EQ(Look().HurtAt(), hurtAt);
    EXPECT_FALSE(Look().Dizzy()->gameObject().ActiveSelf());
    EXPECT_EQ(Character().GetColor().g, 1);
    EXPECT_FLOAT_EQ(Look().Body()->LocalPosition().x, localX);
}

TEST_F(PlimoClimbSceneTest, AtDeathTheCreatureAndItsFacesHide) {
    Start();
    // The creature is hurt first so that the dizzy face is up when death comes; otherwise finding
    // it hidden would prove nothing about death.
    Health().TakeDamage(1, true, "test", DamageSource::Generic);
    RunFrames(2);
    Health().Kill("test");
    RunFrames(2);
    EXPECT_FALSE(Character().Enabled());
    EXPECT_FALSE(Look().Dizzy()->gameObject().ActiveSelf());
    EXPECT_EQ(Look().SpeedLines()->GetColor().a, 0);
}

// Places the hand's surface by hand at two distances below the body. At 8 units the surface and
// glow show but the danger is 0; at 1.4 units the danger is above 0.55 and the surprise face
// appears.
TEST_F(PlimoClimbSceneTest, AChasingHandShowsItsSurfaceAndGlowAndSurprisesTheCreatureUpClose) {
    Start();
    auto* hand = engine::Objects::FindFirstOfType<RisingHand>();
    ASSERT_TRUE(hand);
    const float bodyY = Look().Body()->Position().y;
    RisingHand::Chasing = true;
    hand->SetSurfaceY(bodyY - 8);
    RunFrames(1);
    ClimbScenery& scenery = Climb().Scenery();
    EXPECT_TRUE(scenery.Hand()->Enabled());
    EXPECT_TRUE(scenery.Glow()->Enabled());
    EXPECT_EQ(Climb().HandDanger(), 0);
    ASSERT_TRUE(scenery.Surprise());
    EXPECT_FALSE(scenery.Surprise()->gameObject().ActiveSelf());
    // The hand's surface sprite sits under the surface line, the glow below it.
    EXPECT_LT(scenery.Hand()->transform().Position().y, hand->SurfaceY() + 1);
    EXPECT_NEAR(scenery.Glow()->transform().Position().y, hand->SurfaceY() - 1.2f, 1e-3f);

    hand->SetSurfaceY(bodyY - 1.4f);
    RunFrames(1);
    // Worked out after the frame from the positions as they then are, since body and surface may
    // have moved during it.
    const float expected = ClimbScenery::DangerAt(Look().Body()->Position().y, hand->SurfaceY());
    EXPECT_GT(expected, 0.55f);
    EXPECT_NEAR(Climb().HandDanger(), expected, 1e-4f);
    EXPECT_TRUE(scenery.Surprise()->gameObject().ActiveSelf());

    // Ending the chase must clear surface, glow, danger and surprise within one frame although the
    // surface is still close.
    RisingHand::Chasing = false;
    RunFrames(1);
    EXPECT_FALSE(scenery.Hand()->Enabled());
    EXPECT_FALSE(scenery.Glow()->Enabled());
    EXPECT_EQ(Climb().HandDanger(), 0);
    EXPECT_FALSE(scenery.Surprise()->gameObject().ActiveSelf());
}

// Pictures nothing in the run can show are not held: of the shop catalogue's only the worn
// creature's (a later run wearing another has its picture read with the scene, before its first
// frame), the hand's surface only while the hand chases.
TEST_F(PlimoClimbSceneTest, TheRunHoldsOnlyTheCataloguePictureItWearsAndTheHandOnlyWhileItChases) {
    Start();
    const std::shared_ptr<const ShopCatalog> catalog = ShopCatalog::Active();
    ASSERT_TRUE(catalog);
    for (const ShopItem& item : catalog->items) {
        if (item.icon) {
            EXPECT_FALSE(item.icon->GetTexture()->Loaded()) << item.id;
        }
    }
    const std::shared_ptr<engine::Texture> surface =
        PlimoVisualTheme::Current()->handSurface->GetTexture();
    EXPECT_FALSE(surface->Loaded());
    RisingHand::Chasing = true;
    // The picture is loaded while the run goes on, so the loop mixes real waiting with frames. It
    // gives up after 1000 rounds of 10 ms, ten seconds or a little more, and the check below then
    // fails.
    for (int i = 0; i < 1000 && !surface->Loaded(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        RunFrames(1);
    }
    EXPECT_TRUE(surface->Loaded());

    const auto worn = std::find_if(catalog->items.begin(), catalog->items.end(), [](auto& i) {
        return i.category == ShopCategory::Character && i.worldSprite;
    });
    ASSERT_NE(worn, catalog->items.end());
    PlimoInventory& inventory = PlimoInventory::Current();
    // Adds the item's exact price in coins, so that the purchase can go through. Buying and
    // equipping come before the scene is loaded again, because the new run chooses its picture
    // from what is worn.
    inventory.AddCoins(worn->price);
    ASSERT_TRUE(inventory.Buy(&*worn));
    ASSERT_TRUE(inventory.Equip(ShopCategory::Character, worn->id));
    ASSERT_TRUE(engine::SceneManager::LoadNow(GameScenes::PlimoRun));
    for (const ShopItem& item : catalog->items) {
        if (item.worldSprite) {
            // Tests both directions at once: the worn item's picture must be loaded and the others
            // must not. No frame is run after the scene load, so the picture has to be in already.
            EXPECT_EQ(item.worldSprite->GetTexture()->Loaded(), item.id == worn->id) << item.id;
        }
    }
}

// The plain theme's pictures the chosen theme replaces are not held in its run, and every
// picture the run draws is in before its first frame, also in a run after one that let some go.
TEST_F(PlimoClimbSceneTest, TheRunHoldsNoReplacedPlainArtAndHasWhatItDrawsBeforeItsFirstFrame) {
    Start();
    const auto plain =
        engine::Resources::LoadAsset<PlimoVisualTheme>(PlimoVisualTheme::ResourcePath);
    ASSERT_TRUE(plain);
    for (const SpritePtr& sprite : {plain->ring, plain->ringFront, plain->rock, plain->saw}) {
        ASSERT_TRUE(sprite);
        EXPECT_FALSE(sprite->GetTexture()->Loaded()) << sprite->Name();
    }
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // The first pass looks at the scene from Start(); the second loads the run again, where
        // pictures released earlier have to be back.
        if (run == 2) {
            ASSERT_TRUE(engine::SceneManager::LoadNow(GameScenes::PlimoRun));
        }
        for (engine::SpriteRenderer* r : engine::Objects::FindAllOfType<engine::SpriteRenderer>()) {
            // Sprites that are disabled, inactive or unset are not drawn, so their pictures may be
            // absent.
            if (r->Enabled() && r->gameObject().ActiveInHierarchy() && r->GetSprite()) {
                EXPECT_TRUE(r->GetSprite()->GetTexture()->Loaded()) << r->gameObject().Name();
            }
        }
    }
}

TEST_F(PlimoClimbSceneTest, TheHudGlowsAndWarnsByTheScenerysHandDangerAndNotWithoutIt) {
    Start();
    auto* hand = engine::Objects::FindFirstOfType<RisingHand>();
    ASSERT_TRUE(hand && PlimoClimbUi::Current());
    ClimbHud& hud = PlimoClimbUi::Current()->Hud();
    RisingHand::Chasing = true;
    // The creature's body is a scene object: it stays when the presentation object goes.
    engine::Transform* body = Look().Body();
    // Sets the surface again before each frame, which keeps the hand 1.4 below the body even if
    // either of them moves.
    const auto closeIn = [&] {
        // A quarter second and more for the warning to fade all the way.
        for (int i = 0; i < 20; ++i) {
            hand->SetSurfaceY(body->Position().y - 1.4f);
            RunFrames(1);
        }
    };
    closeIn();
    const float danger = Climb().HandDanger();
    ASSERT_GT(danger, 0.35f);
    // The pulse is taken from unscaled time at the same frame the HUD last ran in, so the expected
    // values can be computed exactly.
    const float pulse = ClimbHud::Pulse(engine::Time::UnscaledNow());
    // The glow scales with danger and swings with the pulse: danger 0.6 at pulse 0.5 gives 0.6 *
    // 0.55 = 0.33. The warning below does not scale with danger; once faded in it moves between
    // 0.8 and 1, here 0.9.
    EXPECT_NEAR(hud.HandGlow()->GetColor().a, danger * (0.3f + 0.5f * pulse), 1e-4f);
    EXPECT_NEAR(hud.WarningAlpha(), 0.8f + 0.2f * pulse, 1e-4f);

    // The same closeness in a scene without the presentation object lights nothing.
    engine::Objects::Destroy(&Climb());
    // Destroy needs a frame to take effect, after which Climb() must no longer be used; that is
    // why the body pointer was taken earlier.
    RunFrames(1);
    ASSERT_EQ(PlimoClimb::Current(), nullptr);
    closeIn();
    EXPECT_EQ(hud.HandGlow()->GetColor().a, 0);
    EXPECT_EQ(hud.WarningAlpha(), 0);
}

// The look changes nothing in the game: the same replay with and without it stores the same.
class PlimoClimbReplayTest : public EngineTest {
  protected:
    // What a play leaves behind, both in the scene and in the stored preferences, read before the
    // engine stops.
    struct Outcome {
        int height = 0;
        float health = 0;
        engine::Vec3 position;
        int best = 0;
        std::string inventory;
    };

    // Plays the recording from a clean start in its own engine and returns the end state. The two
    // calls must differ in nothing but the look, so data, inventory, screen size and input are set
    // up alike each time.
    Outcome Play(bool withLook) {
        // Each play starts from nothing stored.
        for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
            std::filesystem::remove_all(entry.path());
        }
        engine::EngineOptions options = DefaultOptions();
        options.withPhysics = true;
        options.screenWidth = 390;
        options.screenHeight = 844;
        options.inputReplay =
            std::filesystem::path(PLIMO_SOURCE_DIR) / "tests/run/replays/miss_until_dead.jsonl";
        StartEngine(options);
        PlimoInventory::Reset();
        engine::SceneManager::Register(GameScenes::PlimoRun, PlimoClimbScene::Build);
        // An empty menu scene is enough, as the recording needs no more than that the name is
        // registered.
        engine::SceneManager::Register(GameScenes::PlimoMenu, [] {});
        // ASSERT_TRUE would not compile here, because it returns without a value and this function
        // returns an Outcome.
        EXPECT_TRUE(engine::SceneManager::LoadNow(GameScenes::PlimoRun));
        if (!withLook) {
            // Destroyed at once and before the first frame, so the look has no frame in which to
            // act. Its going also clears the run's settings, so they are applied again right
            // after; otherwise the two plays would run under different rules.
            engine::Objects::DestroyImmediate(&PlimoClimb::Current()->gameObject());
            // The run's settings stay: they are the game's, not its look.
            PlimoClimb::UsePlimoLeap();
        }
        RunFrames(700);
        Outcome out;
        GameLoop* loop = GameLoop::Current();
        out.height = loop ? loop->Height() : -1;
        out.health = Health().Current();
        out.position = engine::GameObject::Find("Player")->transform().Position();
        // The default of -1 keeps "nothing stored" apart from a stored best height of 0.
        out.best = engine::Prefs::GetInt(SaveSpace::Key("BestHeight"), -1);
        out.inventory = engine::Prefs::GetString(SaveSpace::Key(PlimoInventory::KeyName));
        // Stops the engine here and not in TearDown, since the second play starts its own within
        // the same test.
        StopEngine();
        return out;
    }
    static PlayerHealth& Health() {
        return *engine::GameObject::Find("Player")->GetComponent<PlayerHealth>();
    }
    void TearDown() override {
        PlimoClimb::ClearRunSettings();
        EngineTest::TearDown();
    }
};

// Values are compared exactly, floats included, because both plays get the same input for the same
// number of frames. The minimum height of 4 makes sure the recording really climbed: two plays
// that did nothing would also be equal.
TEST_F(PlimoClimbReplayTest, TheSameReplayEndsTheSameWithAndWithoutTheLook) {
    const Outcome with = Play(true);
    const Outcome without = Play(false);
    EXPECT_GE(with.height, 4);
    EXPECT_EQ(with.height, without.height);
    EXPECT_EQ(with.health, without.health);
    EXPECT_EQ(with.position, without.position);
    EXPECT_EQ(with.best, without.best);
    EXPECT_EQ(with.inventory, without.inventory);
}

}  // namespace
}  // namespace plimo::test
