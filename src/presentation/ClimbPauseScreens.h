#pragma once

#include <memory>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "ui/PlimoPageArt.h"

namespace plimo {

class GameLoop;
class PlimoClimbUi;
class PlimoFigmaScreen;
class PlimoViewport;

// The run's pause card (resume, menu, settings, and a restart behind a question) and its
// settings screen (music and effects sliders, vibration and aiming-dot toggles, each stored at
// once), both from the layout export.
class ClimbPauseScreens {
  public:
    static constexpr float PauseCardScale = 0.82f;
    static constexpr float PauseCardCentreY = 454;
    static constexpr float RestartX = 57.96f;
    static constexpr float RestartY = 692;
    static constexpr float RestartWidth = 273.81f;
    static constexpr float BreathAmount = 0.03f;
    static constexpr float BreathRate = 2.4f;
    // The touch area of a slider reaches past its track by this much each way.
    static constexpr float SliderReachX = 12;
    static constexpr float SliderReachY = 18;

    ClimbPauseScreens();
    ~ClimbPauseScreens();
    ClimbPauseScreens(ClimbPauseScreens&&) noexcept;
    ClimbPauseScreens& operator=(ClimbPauseScreens&&) noexcept;

    void Build(PlimoClimbUi& ui);
    // Once the whole interface is built: the settings' own large pictures go until the run
    // pauses.
    void HoldArtUntilDue(const engine::GameObject& ui);
    void Layout(const PlimoViewport& viewport);
    // Each frame: the pause creature breathes, and the settings close once the run is not
    // paused any more.
    void Tick(const GameLoop* loop);

    void OpenSettings();
    void CloseSettings();
    bool SettingsOpen() const;

    engine::GameObject* PauseRoot() const;
    engine::GameObject* SettingsRoot() const;
    engine::Button* ResumeButton() const { return resume_.Get(); }
    engine::Button* HomeButton() const { return home_.Get(); }
    engine::Button* RestartButton() const { return restart_.Get(); }
    engine::Button* SettingsButton() const { return settingsButton_.Get(); }
    engine::Button* ConfirmButton() const { return confirm_.Get(); }
    PlimoFigmaScreen* Pause() const { return pause_.get(); }
    PlimoFigmaScreen* Settings() const { return settings_.get(); }

  private:
    void BuildPause(PlimoClimbUi& ui);
    void BuildSettings(PlimoClimbUi& ui);
    void BuildSlider(int row, const char* key, float value);
    void BuildToggle(int row, const char* key, const char* name, bool defaultOn);

    std::unique_ptr<PlimoFigmaScreen> pause_;
    std::unique_ptr<PlimoFigmaScreen> settings_;
    // Read while the run is paused, when the settings can open.
    PlimoPageArt settingsArt_;
    engine::Ref<engine::Button> resume_;
    engine::Ref<engine::Button> home_;
    engine::Ref<engine::Button> restart_;
    engine::Ref<engine::Button> settingsButton_;
    engine::Ref<engine::Button> confirm_;
    engine::Ref<engine::RectTransform> plimo_;
};

}  // namespace plimo
