#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {

class RectTransform;

// A value within a range, drawn by a fill rectangle that spans that share of its parent's
// width. A change of value raises OnValueChanged, unless it is set without notice.
class Slider final : public Component {
  public:
    bool TakesFrameCallbacks() const override { return false; }

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // A maximum below the minimum is taken as the minimum; the value is kept within.
    void SetRange(float min, float max);
    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // Where the value stands in the range, 0..1 (0 for an empty range).
    float NormalizedValue() const;

    RectTransform* FillRect() const;
    void SetFillRect(RectTransform* fill);

    Event<float>& OnValueChanged() { return onValueChanged_; }

  private:
    void Set(float value, bool notify);
    void UpdateFill();

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    Ref<RectTransform> fill_;
    Event<float> onValueChanged_;
};

}  // namespace engine
