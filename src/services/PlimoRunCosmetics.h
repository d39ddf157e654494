#pragma once

namespace engine {
class GameObject;
}

namespace plimo {

// Dresses the creature in the equipped character skin at the start of a run. Rope and effect
// items do not change the run's look.
class PlimoRunCosmetics {
  public:
    static constexpr const char* CharacterPath = "FigmaCharacter/Character";

    static void Apply(engine::GameObject* player);
    // While a run is built: the catalogue's pictures it cannot show (every item's but the worn
    // creature's) let go, and the worn creature's, let go by an earlier run, read with the scene.
    static void HoldOnlyWorn();
};

}  // namespace plimo
