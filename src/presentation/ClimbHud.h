#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "ui/FigmaSurface.h"

namespace plimo {

class GameLoop;
class PlimoClimbUi;
class PlimoViewport;

// The run's HUD: the pause button, the height pill with the floor and the progress to the next
// floor, three hearts that break when lost, the hand warning, and the three flashes (hurt, hand
// glow at the bottom, edge glow on a lost heart). Positions are design pixels of the 1440-wide
// page (times PlimoClimbUi::K).
class ClimbHud {
  public:
    static constexpr engine::Vec2 PauseAt{1238, 99};
    static constexpr engine::Vec2 RecordAt{510, 79};
    static constexpr engine::Vec2 HeartsAt{97, 118};
    static constexpr engine::Vec2 WarningAt{547, 423};
    static constexpr float MeterSize = 172;
    static constexpr float RecordWidth = 420;
    static constexpr float HudScale = 1.3f;
    static constexpr float HeartScale = 1.5f;
    static constexpr int HeartCount = 3;
    // The pill's inner width in frame units, and the number's gap to its unit (15 px).
    static constexpr float PillWidth = 113.75f;
    static constexpr float UnitGap = 4.0625f;
    static constexpr float MinFill = 3.7916667f;
    static constexpr float EdgeFlashSeconds = 0.5f;
    static constexpr float EdgePeak = 0.9f;
    static constexpr float WarningRate = 4;  // visibility per second
    // How far the walls' faces reach into each side of the 390-wide frame, with a little air.
    static constexpr float WallInset = 38;

    // The inks of the height number and unit, and of the next-floor row.
    static constexpr const char* HeightInk = "482b4e";
    static constexpr const char* NextInk = "765165";
    // The least contrast a HUD text keeps against what is behind it.
    static constexpr float MinContrast = 4.5f;

    // Whether both inks read on this backdrop without a plate.
    static bool InksRead(engine::Color backdrop);
    // The edge glow's alpha this long after a heart was lost.
    static float EdgeAlpha(float sinceLoss);
    // Metres left to the next floor (100 on an exact floor line), and the progress fill's width.
    static int NextMeters(int height);
    static float FillWidth(int height);
    // The hand glow's pulse at this unscaled time, 0..1.
    static float Pulse(float time);

    // The three flashes, under everything else of the canvas.
    void BuildFlashes(PlimoClimbUi& ui, engine::GameObject* canvas);
    // The HUD layer's pieces under `climb`.
    void Build(PlimoClimbUi& ui, engine::GameObject* climb);
    // Places the HUD for the viewport (the pause button follows the right edge).
    void Layout(const PlimoViewport& viewport);
    // After all frame updates.
    void Update(const GameLoop& loop, float hp, float danger);

    engine::Button* PauseButton() const { return pauseButton_.Get(); }
    engine::UiImage* HurtFlash() const { return hurtFlash_.Get(); }
    engine::UiImage* EdgeGlow() const { return edgeGlow_.Get(); }
    engine::UiImage* HandGlow() const { return dangerGlow_.Get(); }
    engine::UiImage* Heart(int i) const { return hearts_[static_cast<size_t>(i)].Get(); }
    engine::UiText* HeartExtra() const { return heartExtra_.Get(); }
    engine::UiText* HeightLabel() const { return heightLabel_.Get(); }
    engine::UiText* HeightUnit() const { return heightUnit_.Get(); }
    engine::UiText* FloorLabel() const { return floorLabel_.Get(); }
    engine::UiText* NextLabel() const { return nextLabel_.Get(); }
    engine::UiText* NextTitleLabel() const { return nextTitle_.Get(); }
    // The plate behind the height and the next-floor row on a dark backdrop, else null.
    FigmaSurface* InkPlate() const { return inkPlate_.Get(); }
    engine::RectTransform* NextFill() const { return nextFill_.Get(); }
    engine::RectTransform* NextPlate() const { return nextPlate_.Get(); }
    engine::RectTransform* HeightPill() const { return heightPill_.Get(); }
    engine::RectTransform* Hearts() const { return heartPill_.Get(); }
    engine::RectTransform* Warning() const { return warning_.Get(); }
    engine::RectTransform* PauseRoot() const { return pauseRoot_.Get(); }
    // The warning's alpha while it is shown, else 0.
    float WarningAlpha() const;
    int ShownHearts() const { return shownHearts_; }

  private:
    void BuildPause(PlimoClimbUi& ui, engine::GameObject* climb);
    void BuildHeightPill(PlimoClimbUi& ui, engine::GameObject* climb);
    void BuildHearts(PlimoClimbUi& ui, engine::GameObject* climb);
    void BuildWarning(PlimoClimbUi& ui, engine::GameObject* climb);
    void UpdateHeight(const GameLoop& loop);
    void UpdateHearts(float hp);
    void Show(bool shown);
    void KeepOffWalls();

    engine::Ref<PlimoClimbUi> ui_;
    engine::Ref<engine::UiImage> hurtFlash_;
    engine::Ref<engine::UiImage> dangerGlow_;
    engine::Ref<engine::UiImage> edgeGlow_;
    engine::Ref<engine::RectTransform> pauseRoot_;
    engine::Ref<engine::Button> pauseButton_;
    engine::Ref<engine::RectTransform> heightPill_;
    engine::Ref<engine::RectTransform> heartPill_;
    engine::Ref<engine::RectTransform> warning_;
    engine::Ref<engine::CanvasGroup> warningGroup_;
    std::array<engine::Ref<engine::UiImage>, HeartCount> hearts_;
    std::shared_ptr<engine::Sprite> heartFull_;
    std::shared_ptr<engine::Sprite> heartEmpty_;
    engine::Ref<engine::UiText> heartExtra_;
    engine::Ref<engine::UiText> heightLabel_;
    engine::Ref<engine::UiText> heightUnit_;
    engine::Ref<engine::UiText> floorLabel_;
    engine::Ref<engine::UiText> nextTitle_;
    engine::Ref<engine::UiText> nextLabel_;
    engine::Ref<engine::UiText> warningLabel_;
    engine::Ref<engine::RectTransform> nextFill_;
    engine::Ref<engine::RectTransform> nextPlate_;
    engine::Ref<FigmaSurface> inkPlate_;
    int shownHearts_ = -1;
    float edgeAt_ = -9;
    float lastHp_ = -1;
    float warningShown_ = 0;
};

}  // namespace plimo
