#pragma once

namespace engine {
class GameObject;
}

namespace plimo {

// Dresses the creature in the equipped cosmetics at the start of a run (none exist yet).
class PlimoRunCosmetics {
  public:
    static void Apply(engine::GameObject* player);
};

}  // namespace plimo
