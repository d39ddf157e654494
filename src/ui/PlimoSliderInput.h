#pragma once

#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
}

namespace plimo {

// Turns touches and drags on a slider's track into a value 0..1. Only the horizontal position
// counts, so a drag that wanders off the track keeps steering the value.
class PlimoSliderInput : public engine::Component,
                         public engine::PointerDownHandler,
                         public engine::DragHandler {
  public:
    engine::Ref<engine::RectTransform> reference;  // measures the touch in its local units
    float start = 0;                               // local x of the value 0
    float width = 0;                               // local distance from value 0 to 1
    std::function<void(float)> changed;

    // The value for a screen point; none without a reference or with a zero width.
    std::optional<float> ValueAt(engine::Vec2 screenPoint) const;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    bool TakesFrameCallbacks() const override { return false; }

  private:
    void Report(engine::Vec2 screenPoint);
};

}  // namespace plimo
