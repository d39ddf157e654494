#pragma once

#include "engine/ui/GuiBehaviour.h"

namespace plimo {

// Stands in for the home screen until the menus exist: it gives the welcome coins as the menu
// would, shows the game's name and a hint, and any tap, click, Enter or Space starts a climb.
class ClimbStarter : public engine::GuiBehaviour {
  public:
    void OnCreate() override;
    void OnUpdate() override;
    void OnGui() override;

  private:
    bool started_ = false;
};

}  // namespace plimo
