#pragma once

#include "engine/Vec2.h"

namespace engine {
class GameObject;
}

namespace plimo {

// Dresses the creature in the equipped character skin at the start of a run. Rope and effect
// items do not change the run's look.
class PlimoRunCosmetics {
  public:
    static constexpr const char* CharacterPath = "FigmaCharacter/Character";
    // The skin's size without a theme.
    static constexpr engine::Vec2 DefaultCharacterSize{0.9f, 1.7f};

    static void Apply(engine::GameObject* player);
};

}  // namespace plimo
