#pragma once

#include "engine/Component.h"

namespace engine {

// A component with an immediate-mode GUI pass: OnGui() runs once a frame after the world and
// the canvases are drawn, and draws with the Gui calls (GUI pixels, origin top left, y down).
// Passes run in the order the components were enabled.
class GuiBehaviour : public Component {
  public:
    virtual void OnGui() = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
