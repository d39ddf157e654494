#pragma once

#include "engine/Component.h"

namespace plimo {

class GameLoop;
class PlayerHealth;
class RisingHand;

// The fallback immediate-mode HUD. Not built yet: it accepts its bindings and draws nothing.
class PrototypeHud : public engine::Component {
  public:
    void Bind(PlayerHealth* health, RisingHand* hand);
    void BindLoop(GameLoop* loop);
};

}  // namespace plimo
