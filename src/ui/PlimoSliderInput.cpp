/*
 * Converts a pointer position to the track's local x, then to a value, and passes it to `changed`.
 * Pointer down and drag take the same path, so a tap sets the value without any drag.
 */
#include "ui/PlimoSliderInput.h"

#include "engine/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace plimo {

std::optional<float> PlimoSliderInput::ValueAt(engine::Vec2 screenPoint) const {
    engine::RectTransform* rect = reference.Get();
    // A zero width would divide by zero: such a track has no values to give.
    if (!rect || width == 0) return std::nullopt;
    auto local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint);
    if (!local) return std::nullopt;
    // With start -100 and width 200, local x 50 gives 0.75, and 140 gives 1.2, clamped to 1.
    return engine::Mathf::Clamp01((local->x - start) / width);
}

void PlimoSliderInput::Report(engine::Vec2 screenPoint) {
    // Calling an empty std::function would throw, so a slider without a listener ignores touches.
    if (!changed) return;
    if (std::optional<float> value = ValueAt(screenPoint)) changed(*value);
}

void PlimoSliderInput::OnPointerDown(engine::PointerEventData& data) {
    Report(data.position);
}

void PlimoSliderInput::OnDrag(engine::PointerEventData& data) {
    Report(data.position);
}

}  // namespace plimo
