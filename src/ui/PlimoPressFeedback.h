#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace plimo {

// Squashes a control while it is pressed and wobbles it back on release. Sits on the object
// that takes the touches; `visual` is the drawn rectangle that moves (its own rectangle when
// unset), `button` gates the feedback on its being interactable.
class PlimoPressFeedback : public engine::Component,
                           public engine::PointerDownHandler,
                           public engine::PointerUpHandler,
                           public engine::PointerExitHandler {
  public:
    engine::Ref<engine::RectTransform> visual;
    engine::Ref<engine::Button> button;

    bool Held() const { return held_; }
    // Ends a showing press with the release wobble; nothing without one.
    void Let();

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    bool TakesFrameCallbacks() const override { return false; }

  private:
    engine::RectTransform* Visual() const;

    bool held_ = false;
};

}  // namespace plimo
