#pragma once

#include "engine/Component.h"

namespace engine {

// Where sounds are heard from. All sources are two-dimensional, so a listener only marks that
// the scene has one; its enabled flag is what callers look at.
class AudioListener : public Component {
  public:
    bool TakesFrameCallbacks() const override { return false; }
};

}  // namespace engine
