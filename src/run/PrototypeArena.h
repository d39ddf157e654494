#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "presentation/PrototypeHud.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/RisingHand.h"

namespace plimo {

// Wires the run scene together on creation: the shaft's gravity, and the health, the hand and
// the loop handed to those that show or chase them.
class PrototypeArena : public engine::Component {
  public:
    static constexpr engine::Vec2 Gravity{0, -28};

    void OnCreate() override;

  private:
    engine::Ref<PlayerHealth> _playerHealth;
    engine::Ref<RisingHand> _risingHand;
    engine::Ref<PrototypeHud> _prototypeHud;
    engine::Ref<GameLoop> _gameLoop;
};

}  // namespace plimo
