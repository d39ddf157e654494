#pragma once

#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/ui/GuiBehaviour.h"

namespace plimo {

class GameLoop;
class PlayerHealth;
class RisingHand;

// The plain immediate-mode interface of a run scene that has no built interface: title page,
// play HUD, pause page, game-over page and card offer. It only draws; the run state machine
// reads the taps on the same rectangles. Draws nothing while a bound run view exists.
class PrototypeHud : public engine::GuiBehaviour {
  public:
    static constexpr engine::Color Accent{0.62f, 0.76f, 0.23f, 1};
    static constexpr engine::Color WarningRed{0.78f, 0.22f, 0.16f, 1};
    static constexpr engine::Color LightText{0.91f, 0.9f, 0.86f, 1};
    static constexpr engine::Color Amber{0.79f, 0.48f, 0.24f, 1};

    void Bind(PlayerHealth* health, RisingHand* hand);
    void BindLoop(GameLoop* loop);
    void OnGui() override;
    // Rasterises the glyphs of the texts that first show in the middle of a run (the counters'
    // digits, the card offers, the hand's warnings, the pause and game-over pages), so the frame
    // that first shows one does not pay for them. Called while the scene loads.
    static void PrepareTexts();

    // "mm:ss" of whole seconds, each part at least two digits (100 minutes read 100:00).
    static std::string FormatTime(float seconds);
    // The health bar's label: both numbers rounded up, "c / m".
    static std::string HealthLabel(float current, float maximum);

  private:
    engine::Rect PlayBand(float y01, float h01) const;
    static void Fill(const engine::Rect& rect, const engine::Color& color);
    static void Label(const engine::Rect& rect, std::string_view text, int fontSize,
                      const engine::Color& color, bool bold);
    static void Prepare(std::string_view text, int fontSize, bool bold);
    static void DrawMenuButton(const engine::Rect& rect, std::string_view label, bool primary);
    static void DrawPad(const engine::Rect& rect, std::string_view label);
    static void DrawStickKnob(const engine::Rect& rect, engine::Vec2 delta);
    void DrawControls();

    void DrawImpactFlash();
    // What the play, pause and game-over pages share: health, height, the hand, the floor.
    void DrawStatus();
    void DrawHealthBar();
    void DrawHeightLine();
    void DrawHandWarning();
    void DrawFloorBanner();
    void DrawPauseButton();
    void DrawHandCountdown();
    void DrawFlightHint();
    void DrawTitlePage();
    void DrawPausePage();
    void DrawGameOverPage();
    void DrawAugmentOffer();
    std::string FloorHeightText() const;

    engine::Ref<PlayerHealth> _playerHealth;
    engine::Ref<RisingHand> _risingHand;
    engine::Ref<GameLoop> _gameLoop;
    engine::Rect _play;
};

}  // namespace plimo
