#pragma once

#include "engine/Component.h"

namespace plimo {

// Stands in for the home screen's start button until the menus exist: any tap, click, Enter or
// Space starts a climb.
class ClimbStarter : public engine::Component {
  public:
    void OnUpdate() override;

  private:
    bool started_ = false;
};

}  // namespace plimo
