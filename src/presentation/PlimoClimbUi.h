#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/ui/TextSettings.h"
#include "presentation/ClimbCardScreen.h"
#include "presentation/ClimbHud.h"
#include "presentation/ClimbPauseScreens.h"
#include "presentation/ClimbRecordToast.h"
#include "presentation/ClimbResult.h"
#include "presentation/ClimbRevive.h"
#include "presentation/GameUiView.h"

namespace engine {
class Font;
class GameObject;
class RectTransform;
class Sprite;
class UiImage;
class UiText;
}  // namespace engine

namespace plimo {

class FigmaSurface;
class GameLoop;
class PlayerHealth;

// The run's interface, built in code when the run scene starts: the HUD (height pill, floor
// progress, hearts, hand warning, flashes), the card screen, the pause and settings overlays,
// the revive offer, the new-record toast and the result screen. It creates the bound run view
// that maps the run's phase onto these screens, and it starts the run itself: the run has no
// title screen of its own.
//
// Measures: the in-run widgets are drawn on a page 1440 design pixels wide, one of its pixels
// being K frame units of the 390 x 844 frame.
class PlimoClimbUi : public engine::Component {
  public:
    static constexpr float K = 0.27083334f;
    static constexpr const char* ClickSound = "SFX/UI/ui_click";
    static constexpr float ClickVolume = 0.7f;
    static constexpr float PitchJitter = 0.03f;
    static constexpr int SortOrder = 50;
    // The hand's closeness that lights the warning, and the glow's pulse.
    static constexpr float WarningDanger = 0.35f;
    // The layout pages the run's overlays are built from.
    static constexpr std::array<const char*, 3> LayoutPages{"Hud/Pause", "Hud/Result",
                                                            "Hud/Settings"};

    static constexpr engine::Color Navy{0.13f, 0.2f, 0.48f, 1};
    static constexpr engine::Color HudShadow{0.14117648f, 0.20392157f, 0.29411766f, 0.1f};
    static constexpr const char* CardInk = "3f2946";
    static constexpr const char* CardEffect = "69546b";
    static constexpr const char* PopupInk = "482a47";
    static constexpr const char* PopupMuted = "966678";
    // A signed number with optional decimals and an optional unit, highlighted in card texts.
    static constexpr const char* Numbers = "[+\\-]?\\d+(?:\\.\\d+)?(?:%|초|秒|s\\b)?";

    static PlimoClimbUi* Current();
    GameUiView* View() const { return view_.Get(); }

    // --- building blocks shared by the run's screens, in frame units unless said ---
    static float F(float figma) { return figma * K; }
    // Six hexadecimal digits, opaque; anything else is transparent black.
    static engine::Color Hex(std::string_view hex);
    static FigmaSurface* Surface(engine::GameObject* parent, float x, float y, float w, float h,
                                 engine::Color top, engine::Color bottom, float radius,
                                 engine::Color border, float borderWidth);
    // A flat panel without a border.
    static FigmaSurface* Flat(engine::GameObject* parent, float x, float y, float w, float h,
                              std::string_view hex, float radius);
    // Covers three times the parent each way, past any letterbox.
    static engine::RectTransform* Stretch(std::string_view name, engine::GameObject* parent);
    // Fills the parent with a sprite; without the sprite the image stays off (a blank image
    // would draw a white box).
    static engine::UiImage* Full(std::string_view name, engine::GameObject* parent,
                                 std::shared_ptr<engine::Sprite> sprite);
    static std::shared_ptr<engine::Sprite> Face(std::string_view name);
    static engine::UiText* Label(engine::GameObject* parent, std::string_view value, float x,
                                 float y, float w, float h, int size, engine::TextAnchor align,
                                 std::shared_ptr<engine::Font> font);
    static void Rim(engine::UiText* text);
    // A milk-white plate over a faint shadow, w by h at the parent's top left; returns the
    // plate.
    static FigmaSurface* MilkPlate(engine::GameObject* parent, float w, float h, float radius);
    static constexpr const char* MilkTop = "fffefd";
    static constexpr const char* MilkBottom = "f7f8fb";
    // Writes a text only when it changes, so a steady frame rebuilds nothing.
    static void SetText(engine::UiText* text, const std::string& value);
    // Scales about a point of the rectangle (0..1 of it) that stays in place.
    static void Grow(engine::RectTransform* r, engine::Vec2 about, float scale);
    // A centre pivot, keeping the rectangle where it was.
    static void Centre(engine::RectTransform* r);
    // An image of a layout sprite, no pointer target.
    static engine::UiImage* ArtImage(engine::GameObject* parent, std::string_view key, float x,
                                     float y, float w, float h, bool keepAspect);
    // Puts the equipped creature on an image and lets it breathe.
    static void ShowEquippedPlimo(engine::UiImage* image);

    // The click of every screen of the run.
    static void Sound(std::string_view kind);
    // A fresh run: time scale 1, the run scene again.
    static void Retry();
    void OpenSettings();
    void CloseSettings();

    // The hand's closeness, 0..1, as the run's scenery measures it; 0 while the run is not
    // playing or the scene has no PlimoClimb (the glow and the warning then stay hidden).
    static float HandDanger();

    const std::shared_ptr<engine::Font>& RegularFont() const { return font_; }
    const std::shared_ptr<engine::Font>& BoldFont() const { return bold_; }
    engine::RectTransform* Root() const { return root_.Get(); }
    engine::GameObject* CanvasObject() const { return canvas_.Get(); }
    PlayerHealth* Health() const { return health_.Get(); }

    ClimbHud& Hud() { return hud_; }
    ClimbCardScreen& Cards() { return cards_; }
    ClimbPauseScreens& PauseScreens() { return pause_; }
    ClimbRevive& Revive() { return revive_; }
    ClimbRecordToast& RecordToast() { return toast_; }
    ClimbResult& Result() { return result_; }

    // Lays the interface out for the screen; unless forced only when the screen or its safe
    // area changed. True when it laid out.
    bool ApplyViewport(bool force);

    int FrameOrder() const override { return 200; }
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

  private:
    void Build();
    void PrepareTexts();

    std::shared_ptr<engine::Font> font_;
    std::shared_ptr<engine::Font> bold_;
    engine::Ref<PlayerHealth> health_;
    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<engine::RectTransform> root_;
    engine::Ref<GameUiView> view_;
    engine::Vec2 screen_;
    engine::Rect safe_;
    bool laidOut_ = false;

    ClimbHud hud_;
    ClimbCardScreen cards_;
    ClimbPauseScreens pause_;
    ClimbRevive revive_;
    ClimbRecordToast toast_;
    ClimbResult result_;
};

}  // namespace plimo
