/*
 * Sets up the climb scene and drives its look on each frame. On creation it writes the run's
 * settings into static state of the shared services, puts a themed copy of the plain visual theme
 * in force, lets go of pictures not needed, and then builds the creature's look and the scenery.
 * Late updates move the look, then the scenery, then the music tempo, and a camera hook places the
 * backdrop once more before the main camera renders. Because the settings are static they outlive
 * the component, so OnDestroy has to reset them.
 */
#include "presentation/PlimoClimb.h"

#include <algorithm>
#include <array>
#include <optional>

#include "course/PlimoVisualTheme.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Objects.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "menus/PlimoPrototype.h"
#include "run/RisingHand.h"
#include "services/GameTables.h"
#include "services/JsonFields.h"
#include "services/PlimoAudio.h"
#include "services/PlimoInventory.h"
#include "services/PlimoLanguage.h"
#include "services/PlimoRunCosmetics.h"
#include "services/SaveSpace.h"
#include "services/ShopCatalog.h"
#include "ui/PlimoIdle.h"
#include "ui/PlimoPageArt.h"

namespace plimo {
namespace {

using engine::Color;

// Empty means not loaded yet, while an empty map means loaded with nothing found. A missing
// resource is therefore not tried again until ResetClimbTexts.
std::optional<GameTables::TextMap>& ClimbTexts() {
    static std::optional<GameTables::TextMap> texts;
    return texts;
}

// A missing or malformed resource gives no texts; a member that is not a string is left out.
GameTables::TextMap LoadClimbTexts() {
    auto json = engine::Resources::LoadJson(PlimoClimb::TextsPath);
    return json ? JsonFields::StringMembers(*json) : GameTables::TextMap{};
}

struct ThemeRow {
    const char* key;
    PlimoClimb::ThemeColors colors;
};

// The colours are positional: tint, arm, arm shine, aim, backdrop. Reordering the fields of
// ThemeColors would silently swap them, since all have the same type.
constexpr ThemeRow ThemeRows[] = {
    {"strawberry",
     {Color::FromBytes(255, 160, 196), Color::FromBytes(174, 119, 136),
      Color::FromBytes(248, 220, 226, 214), Color::FromBytes(176, 31, 82),
      Color::FromBytes(0xfc, 0xe6, 0xec)}},
    {"choco",
     {Color::FromBytes(176, 122, 88), Color::FromBytes(163, 130, 104),
      Color::FromBytes(244, 225, 207, 214), Color::FromBytes(90, 42, 16),
      Color::FromBytes(0xe6, 0xcd, 0xb8)}},
    {"mint",
     {Color::FromBytes(120, 208, 174), Color::FromBytes(115, 157, 143),
      Color::FromBytes(220, 238, 229, 214), Color::FromBytes(217, 54, 110),
      Color::FromBytes(0xd9, 0xf2, 0xe7)}},
    {"night",
     {Color::FromBytes(168, 146, 232), Color::FromBytes(143, 128, 168),
      Color::FromBytes(230, 221, 240, 214), Color::FromBytes(86, 44, 168),
      Color::FromBytes(0x24, 0x2e, 0x63)}},
};

// Blends alpha too and does not clamp `share`: 0 gives `from` and 1 gives `to`.
Color Toward(const Color& from, const Color& to, float share) {
    return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share,
            from.b + (to.b - from.b) * share, from.a + (to.a - from.a) * share};
}

using SpritePtr = std::shared_ptr<engine::Sprite>;

// The pictures ThemedCopy looks up: in the theme's own folder, and shared by every theme.
constexpr std::array ThemedArtNames{"cup", "ring", "cup_front", "sugar", "cookie", "fork"};
// Both lists repeat names used in ThemedCopy. A picture added there but not here still loads, only
// without being read ahead.
constexpr std::array SharedArtNames{"fan_blades", "fan_hub", "fan_cover", "fan_lines",
                                    "ring_bracket"};

// The folder constant ends in a slash: "mint" and "cup" give "PlimoLeap/Climb/Themes/mint/cup".
std::string ThemeArtPath(std::string_view key, const char* name) {
    return std::string(PlimoClimb::ThemesFolder) + std::string(key) + "/" + name;
}

std::string SharedArtPath(const char* name) {
    return std::string(PlimoClimb::SharedArtFolder) + name;
}

// The result is null when the picture is absent and the fallback is null as well.
SpritePtr ThemeArt(std::string_view key, const char* name, SpritePtr fallback) {
    auto sprite = engine::Resources::LoadOptional<engine::Sprite>(ThemeArtPath(key, name));
    return sprite ? sprite : fallback;
}

SpritePtr SharedArt(const char* name, SpritePtr fallback) {
    auto sprite = engine::Resources::LoadOptional<engine::Sprite>(SharedArtPath(name));
    return sprite ? sprite : fallback;
}

}  // namespace

// Compares the characters, not the pointers. An unknown key gives nullopt, and ThemedCopy then
// keeps the plain theme's colours.
std::optional<PlimoClimb::ThemeColors> PlimoClimb::ColorsOf(std::string_view key) {
    for (const ThemeRow& row : ThemeRows) {
        if (key == row.key) return row.colors;
    }
    return std::nullopt;
}

void PlimoClimb::UsePlimoLeap() {
    SaveSpace::SetPrefix(SavePrefix);
    GameLoop::AugmentsEnabled = true;
    GameLoop::AugmentHeightGap = CardGap;
    RisingHand::SpeedScale = HandSpeed;
    UseClimbTexts();
    ApplyTheme();
    ShopCatalog::Use(engine::Resources::LoadAsset<ShopCatalog>(ShopPath));
}

// Not a mirror image of UsePlimoLeap: the save prefix and the augment switch are set to the same
// values again, and the rest goes back to neutral. The tempo is reset here because OnLateUpdate
// changes it. The loaded texts and the cached themed copies stay for the next run.
void PlimoClimb::ClearRunSettings() {
    SaveSpace::SetPrefix(SavePrefix);
    GameLoop::AugmentsEnabled = true;
    GameLoop::AugmentHeightGap = {0, 0};
    RisingHand::SpeedScale = 1;
    PlimoAudio::MusicTempo = 1;
    GameTables::UseTexts(std::nullopt);
    PlimoVisualTheme::Use(nullptr);
    ShopCatalog::Use(nullptr);
}

std::string PlimoClimb::SelectedThemeKey() {
    return PlimoPrototype::ThemeKeys[static_cast<size_t>(PlimoPrototype::Theme())];
}

PlimoVisualTheme PlimoClimb::ThemedCopy(const PlimoVisualTheme& plain, std::string_view key) {
    // Starting from a full copy means that a field not replaced below, such as the hand's surface,
    // keeps the plain value.
    PlimoVisualTheme copy = plain;
    copy.name = std::string(PlimoVisualTheme::AssetName) + " (" + std::string(key) + ")";
    // The cup is preferred, then the theme's ring, then the plain ring. The inner call is an
    // argument, so the ring is looked up even when a cup exists.
    copy.ring = ThemeArt(key, "cup", ThemeArt(key, "ring", plain.ring));
    // Art a theme or the shared folder lacks keeps the plain theme's, so a theme without its
    // own art plays exactly like the plain one (its cups stay cups).
    copy.ringFront = ThemeArt(key, "cup_front", plain.ringFront);
    copy.rock = ThemeArt(key, "sugar", plain.rock);
    copy.platform = ThemeArt(key, "cookie", plain.platform);
    copy.laserEmitter = ThemeArt(key, "fork", plain.laserEmitter);
    copy.saw = SharedArt("fan_blades", plain.saw);
    copy.sawHub = SharedArt("fan_hub", plain.sawHub);
    copy.sawCover = SharedArt("fan_cover", plain.sawCover);
    copy.sawLines = SharedArt("fan_lines", plain.sawLines);
    copy.ringBracket = SharedArt("ring_bracket", plain.ringBracket);
    if (std::optional<ThemeColors> colors = ColorsOf(key)) {
        copy.aimColor = colors->aim;
        copy.sawRail = colors->tint;
        // A tint channel of 0.5 becomes 0.4 for the saw stop, a fifth of the way to black, and
        // 0.65 for the gap guide, three tenths of the way to white.
        copy.sawStop = Toward(colors->tint, {0, 0, 0, 1}, 0.2f);
        copy.gapGuide = Toward(colors->tint, {1, 1, 1, 1}, 0.3f);
        copy.ringArm = colors->arm;
        copy.ringArmShine = colors->armShine;
    }
    return copy;
}

void PlimoClimb::ApplyTheme() {
    const std::string key = SelectedThemeKey();
    // Kept in the resource cache beside the asset it is made from, so that a copy holds only
    // art of the engine that runs.
    const std::string cacheKey = std::string(PlimoVisualTheme::ResourcePath) + " (" + key + ")";
    // The cache hands back an untyped pointer, so the cast is right only while Cached and Store
    // use the same type and key.
    auto themed = std::static_pointer_cast<const PlimoVisualTheme>(
        engine::Resources::Cached(typeid(PlimoVisualTheme), cacheKey));
    if (!themed) {
        auto plain = engine::Resources::LoadAsset<PlimoVisualTheme>(PlimoVisualTheme::ResourcePath);
        if (!plain) return;
        auto copy = std::make_shared<PlimoVisualTheme>(ThemedCopy(*plain, key));
        engine::Resources::Store(typeid(PlimoVisualTheme), cacheKey, copy);
        themed = std::move(copy);
    }
    // Set after the early return, so a failed load leaves the key of the theme that was applied
    // before.
    themeArtKey_ = key;
    PlimoVisualTheme::Use(themed);
}

void PlimoClimb::PrefetchThemeArt(std::string_view key) {
    for (const char* name : ThemedArtNames)
        engine::Resources::PrefetchPicture(ThemeArtPath(key, name));
    for (const char* name : SharedArtNames)
        engine::Resources::PrefetchPicture(SharedArtPath(name));
}

void PlimoClimb::HoldOnlyThemedArt() {
    auto plain = engine::Resources::LoadAsset<PlimoVisualTheme>(PlimoVisualTheme::ResourcePath);
    std::shared_ptr<const PlimoVisualTheme> themed = PlimoVisualTheme::Current();
    // Needs the theme from ApplyTheme to be in force already. When the plain theme itself is in
    // force, no picture has been replaced and there is nothing to let go.
    if (!plain || !themed || plain == themed) return;
    std::vector<SpritePtr> shown = themed->Sprites();
    // The scenery holds the hand's surface only while the hand chases.
    std::erase(shown, themed->handSurface);
    PlimoPageArt::HoldOnly(shown, plain->Sprites());
}

void PlimoClimb::UseClimbTexts() {
    // Only the loading is done once; the language step below repeats on each call, which is how a
    // new language takes effect.
    if (!ClimbTexts()) ClimbTexts() = LoadClimbTexts();
    GameTables::UseTexts(PlimoLanguage::Texts(ClimbTexts()));
}

// Texts already handed to GameTables stay in force until UseClimbTexts runs again.
void PlimoClimb::ResetClimbTexts() {
    ClimbTexts().reset();
}

// Floor 1 and below give 1, floor 6 gives 1.1, and from floor 11 on the result stays at 1.2.
float PlimoClimb::TempoTarget(int floor) {
    return 1 + TempoPerFloor * static_cast<float>(std::clamp(floor - 1, 0, TempoFloors));
}

// Moves at most 0.05 per second and stops at the target, so going from 1 to 1.2 takes four
// seconds.
float PlimoClimb::StepTempo(float tempo, int floor, float unscaledDt) {
    return engine::Mathf::MoveTowards(tempo, TempoTarget(floor), TempoRate * unscaledDt);
}

void PlimoClimb::OnCreate() {
    current_ = this;
    if (engine::GameObject* preview = engine::GameObject::Find(EditPreviewName)) {
        engine::Objects::Destroy(preview);
    }
    // Must come before the steps below: HoldOnlyThemedArt compares against the theme this call
    // puts in force.
    UsePlimoLeap();
    HoldOnlyThemedArt();
    // The creatures the menus showed go; the run loads the one it shows with the scene.
    PlimoIdle::LetGoOfUnshown();
    SetUpCamera();
    const std::string themeKey = SelectedThemeKey();
    const std::string& plimoId = PlimoInventory::Current().Equipped(ShopCategory::Character);
    look_.SetUp(plimoId, themeKey);
    PlimoRunCosmetics::HoldOnlyWorn();
    // The look is set up first because the scenery needs its body; the scenery's surprised face
    // then goes back to the look, so these three calls cannot be reordered.
    scenery_.SetUp(look_.Body(), PlimoPrototype::ThemeBackdrop(), themeKey);
    look_.SetSurprisedFace(scenery_.Surprise());
    // Placing again here keeps the backdrop lined up when the camera moves after OnLateUpdate. The
    // callback holds `this`, so OnDestroy must remove it.
    beforeRender_ = engine::Camera::BeforeRender().Add([this](engine::Camera& camera) {
        if (&camera == engine::Camera::Main()) scenery_.Place(camera);
    });
}

void PlimoClimb::SetUpCamera() {
    if (engine::Camera* camera = engine::Camera::Main()) camera->SetBackgroundColor(CameraSky);
}

void PlimoClimb::OnLateUpdate() {
    // The scaled clock: nothing wobbles or spins while the game is paused.
    const float now = engine::Time::Now();
    // The look moves before the hand, which is given the look's body.
    look_.Update(now, engine::Time::Delta());
    scenery_.UpdateHand(now, look_.Body());
    if (engine::Camera* camera = engine::Camera::Main()) scenery_.Place(*camera);
    if (GameLoop* loop = GameLoop::Current()) {
        // The tempo is stored in PlimoAudio itself, so each step continues from the last. It runs
        // on unscaled time and keeps moving towards its target during a pause.
        PlimoAudio::MusicTempo =
            StepTempo(PlimoAudio::MusicTempo, loop->Floor(), engine::Time::UnscaledDelta());
    }
}

void PlimoClimb::OnDestroy() {
    if (current_ == this) current_ = nullptr;
    // Removed before the scenery is destroyed, so that no later render calls Place on it.
    engine::Camera::BeforeRender().Remove(beforeRender_);
    ClearRunSettings();
    look_.Destroy();
    scenery_.Destroy();
}

}  // namespace plimo
