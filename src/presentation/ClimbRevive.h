#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace plimo {

class GameLoop;
class PlimoClimbUi;

// The paid revive offered when the creature dies: a card with the coins held, a revive button
// with its cost, a decline button and a countdown bar that empties over the offer. Laid out in
// design pixels times R.
class ClimbRevive {
  public:
    static constexpr float R = 0.27083334f * 1.22f;
    static constexpr float CardW = 1023;
    static constexpr float CardH = 966;
    static constexpr float TimerW = 743;
    static constexpr float EntrySeconds = 0.2f;
    static constexpr float EquipVolume = 1;
    static constexpr float DeniedVolume = 0.5f;

    // The countdown's share left, 0..1.
    static float TimerShare(float now, float shownAt, float until);
    // The card's fade and scale while it enters.
    static float EntryAlpha(float since);
    static float EntryScale(float since);

    void Build(PlimoClimbUi& ui);
    void Update(const GameLoop& loop, PlimoClimbUi& ui);

    engine::RectTransform* Layer() const { return layer_.Get(); }
    engine::Button* ReviveButton() const { return revive_.Get(); }
    engine::Button* SkipButton() const { return skip_.Get(); }
    engine::UiText* CostText() const { return cost_.Get(); }
    engine::UiText* CoinsText() const { return coins_.Get(); }
    engine::RectTransform* Timer() const { return timer_.Get(); }

  private:
    engine::Ref<engine::RectTransform> layer_;
    engine::Ref<engine::RectTransform> card_;
    engine::Ref<engine::Button> revive_;
    engine::Ref<engine::Button> skip_;
    engine::Ref<engine::UiText> title_;
    engine::Ref<engine::UiText> hint_;
    engine::Ref<engine::UiText> cost_;
    engine::Ref<engine::UiText> coins_;
    engine::Ref<engine::UiText> skipText_;
    engine::Ref<engine::UiImage> fill_;
    engine::Ref<engine::UiImage> coin_;
    engine::Ref<engine::RectTransform> timer_;
    engine::Ref<engine::CanvasGroup> group_;
    float shownAt_ = 0;
    bool shown_ = false;
};

}  // namespace plimo
