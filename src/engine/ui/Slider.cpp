/*
 * Keeps a value clamped to its range and shows it by moving the right anchor of the fill
 * rectangle; both range and value changes pass through Set.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = std::max(min, max);
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f;
}

RectTransform* Slider::FillRect() const {
    return fill_.Get();
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateFill();
}

void Slider::Set(float value, bool notify) {
    const float clamped = std::clamp(value, min_, max_);
    const bool changed = clamped != value_;
    value_ = clamped;
    // Runs even for an unchanged value, since the range may have changed: 5 goes from half of
    // 0..10 to a quarter of 0..20 without an event.
    UpdateFill();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::UpdateFill() {
    RectTransform* fill = fill_.Get();
    if (!fill) return;
    fill->SetAnchors({0, fill->AnchorMin().y}, {NormalizedValue(), fill->AnchorMax().y});
}

}  // namespace engine
