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

// "신기록 달성!": a toast over the height pill for 2.6 s at the first frame a run passes the
// best height there was before it. It fires once per run, and again only after the height went
// back to 0.
class ClimbRecordToast {
  public:
    static constexpr float Seconds = 2.6f;
    static constexpr const char* PanelArt = "hud_record_panel";
    static constexpr const char* TrophyArt = "hud_record_trophy";

    // The toast's uniform scale this long after it fired: it swells to 1.06 in 0.25 s, settles
    // at 1 and shrinks away in its last 0.3 s.
    static float ScaleAt(float t);

    void Update(const GameLoop& loop, PlimoClimbUi& ui);
    bool Showing() const;
    engine::RectTransform* Toast() const { return toast_.Get(); }
    engine::UiText* Value() const { return value_.Get(); }
    engine::UiText* Old() const { return old_.Get(); }

  private:
    void Build(PlimoClimbUi& ui);

    engine::Ref<engine::RectTransform> toast_;
    engine::Ref<engine::RectTransform> trophy_;
    engine::Ref<engine::UiText> title_;
    engine::Ref<engine::UiText> value_;
    engine::Ref<engine::UiText> unit_;
    engine::Ref<engine::UiText> old_;
    float at_ = -9;
    bool done_ = false;
};

}  // namespace plimo
