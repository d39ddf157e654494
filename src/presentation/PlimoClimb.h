#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "presentation/ClimbCreatureLook.h"
#include "presentation/ClimbScenery.h"
#include "run/GameLoop.h"

namespace engine {
class Camera;
class Sprite;
}  // namespace engine

namespace plimo {

class PlimoVisualTheme;

// The run scene's presentation: the settings the shared services take while a run (or a menu)
// is up, the themed copy of the visual theme, and the creature's look and the scenery drawn each
// frame after every update. Nothing here changes the game state.
class PlimoClimb : public engine::Component {
  public:
    static constexpr const char* TextsPath = "PlimoLeap/Climb/Texts";
    static constexpr const char* ShopPath = "PlimoLeap/Climb/PlimoShop";
    static constexpr const char* ThemesFolder = "PlimoLeap/Climb/Themes/";
    static constexpr const char* SharedArtFolder = "PlimoLeap/Climb/";
    static constexpr const char* EditPreviewName = "Plimo edit preview";
    static constexpr const char* DefaultPlimo = "2_17";
    static constexpr const char* SavePrefix = "PlimoLeap";
    static constexpr GameLoop::IntPair CardGap{60, 100};
    static constexpr float HandSpeed = 0.5f;
    // The music speeds up by this much a floor, up to the cap, moving at most this fast.
    static constexpr float TempoPerFloor = 0.02f;
    static constexpr int TempoFloors = 10;
    static constexpr float TempoRate = 0.05f;
    static constexpr engine::Color CameraSky{0.55f, 0.8f, 1, 1};

    struct ThemeColors {
        engine::Color tint;
        engine::Color arm;
        engine::Color armShine;
        engine::Color aim;
        // The darkest colour of the run's backdrop where the HUD sits over it.
        engine::Color backdrop;
    };
    static std::optional<ThemeColors> ColorsOf(std::string_view key);

    static PlimoClimb* Current() { return current_; }

    // Puts the run's settings into the shared services; ClearRunSettings undoes them.
    static void UsePlimoLeap();
    static void ClearRunSettings();
    // Builds (once per theme while the engine runs) or reuses the themed copy of the visual
    // theme for the stored theme and puts it in force. Without the plain theme nothing changes.
    static void ApplyTheme();
    static const std::string& ThemeArtKey() { return themeArtKey_; }
    // The themed copy made from `plain` for a theme key (art looked up by the key's folders),
    // named "PlimoTheme (key)".
    static PlimoVisualTheme ThemedCopy(const PlimoVisualTheme& plain, std::string_view key);
    // Decodes the pictures a themed copy for `key` reads ahead, on the picture workers, so that
    // a theme put in force later (bought, say) reads none on the frame that does it.
    static void PrefetchThemeArt(std::string_view key);

    // The key of the stored theme (the menus own it).
    static std::string SelectedThemeKey();

    // Loads the climb texts once and lays them, in the chosen language, over the data tables'
    // texts. Called again after a change of language.
    static void UseClimbTexts();
    // Forgets the loaded climb texts (tests, a restarted engine).
    static void ResetClimbTexts();

    // The music tempo for a floor, and one step of the tempo toward it.
    static float TempoTarget(int floor);
    static float StepTempo(float tempo, int floor, float unscaledDt);

    int FrameOrder() const override { return -1000; }
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    ClimbCreatureLook& Look() { return look_; }
    ClimbScenery& Scenery() { return scenery_; }
    float HandDanger() const { return scenery_.HandDanger(); }

  private:
    // The plain theme's pictures the theme in force replaced are let go (nothing in the run
    // shows them); the theme's own, let go by an earlier run, are read with the scene.
    static void HoldOnlyThemedArt();
    void SetUpCamera();
    void Place(engine::Camera& camera);

    static inline PlimoClimb* current_ = nullptr;
    static inline std::string themeArtKey_;

    ClimbCreatureLook look_;
    ClimbScenery scenery_;
    engine::EventHandle beforeRender_;
};

}  // namespace plimo
