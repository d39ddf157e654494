#pragma once

#include "engine/Component.h"

namespace plimo {

// A ring or cup on a wall that the creature can sit in. Only its place in the scene is used
// so far; the catch geometry and the art come with the rings themselves.
class WallRing : public engine::Component {
  public:
    bool TakesFrameCallbacks() const override { return false; }
};

}  // namespace plimo
