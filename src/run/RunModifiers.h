#pragma once

#include "engine/Component.h"

namespace plimo {

struct AugmentRow;

// The run's card effects. No effect is applied yet; the run already calls in at the points
// where cards and floors take effect.
class RunModifiers : public engine::Component {
  public:
    // The modifiers of the running loop, or null.
    static RunModifiers* Current();

    // Virtual so that a run's floors can be watched (the tests count them).
    virtual void OnFloorReached();
    void Apply(const AugmentRow& row);
};

}  // namespace plimo
