#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace plimo {

// Squashes a control while it is pressed and wobbles it on release. Sits on the object that
// takes the touches; the rectangle that squashes is `visual`, or the object's own rectangle when
// none is named (so a control without a separate drawn layer still answers a press).
class PlimoPressFeedback final : public engine::Component,
                                 public engine::PointerDownHandler,
                                 public engine::PointerUpHandler,
                                 public engine::PointerExitHandler {
  public:
    bool TakesFrameCallbacks() const override { return false; }

    void SetVisual(engine::RectTransform* visual) { visual_ = visual; }
    // When set, feedback shows only while the button is interactable.
    void SetButton(engine::Button* button) { button_ = button; }
    engine::RectTransform* Visual() const;
    bool Held() const { return held_; }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    // Ends a showing press; a release without a press does nothing.
    void Let();

  private:
    engine::Ref<engine::RectTransform> visual_;
    engine::Ref<engine::Button> button_;
    bool held_ = false;
};

}  // namespace plimo
