#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class GraphicRaycaster;
class Slider;
class UiImage;
class UiText;
}  // namespace engine

namespace plimo {

class GameLoop;
class PlayerHealth;
class RisingHand;

// Binds a designed interface to the run: wires its buttons to the run's operations and, after
// every frame's updates, shows the screens of the run's phase and fills the texts it was given.
// Every binding is optional; whatever is left empty is skipped. It also tells the input model
// whether a pointer went down on the interface, so no shot starts under a button or an overlay.
class GameUiView : public engine::Component {
  public:
    static constexpr float HandNear = 8;
    static constexpr float ImpactAlpha = 0.16f;
    static constexpr float ImpactSeconds = 0.22f;

    // One offered card or mode: the button that takes it and its texts.
    struct Choice {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::UiText> title;
        engine::Ref<engine::UiText> description;
        engine::Ref<engine::GameObject> selected;  // shown on the current mode
    };

    // What the interface binds; filled before the view's object is activated.
    struct Bindings {
        engine::Ref<engine::GameObject> titleScreen, hudScreen, pauseScreen, gameOverScreen,
            augmentScreen;
        engine::Ref<engine::Button> startButton, backToMainButton, pauseButton, resumeButton,
            menuButton, restartButton, rerollButton;
        engine::Ref<engine::UiText> bestHeight, pauseStats, resultStats, deathReason;
        std::vector<Choice> modes;
        engine::Ref<engine::Slider> healthBar;  // the share of health left
        engine::Ref<engine::UiText> healthLabel, heightLabel, handLabel, floorBanner, floorLabel,
            shieldLabel;
        engine::Ref<engine::GameObject> handWarning;
        bool compactHud = false;
        engine::Ref<engine::UiImage> impactFlash;
        engine::Ref<engine::UiText> augmentTitle, augmentInfo, rerollLabel;
        std::vector<Choice> augments;
    };

    static GameUiView* Current();

    Bindings bind;

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    // Whether the interface covers this screen point (pixels, origin bottom left).
    bool BlocksPointer(engine::Vec2 screenPosition) const;
    // The per-frame mapping, at once.
    void Refresh();

  private:
    void Wire();
    void MapPhase(const GameLoop& loop);
    void MapHealth(const GameLoop& loop);
    void MapHand(const GameLoop& loop);
    void MapAugments(const GameLoop& loop);
    void MapModes(const GameLoop& loop);

    engine::Ref<engine::GraphicRaycaster> raycaster_;
    engine::Ref<engine::Canvas> canvas_;
    std::vector<engine::Ref<engine::Button>> buttons_;
    mutable std::vector<engine::RaycastResult> hits_;
    engine::Ref<PlayerHealth> health_;
    engine::Ref<RisingHand> hand_;
};

}  // namespace plimo
