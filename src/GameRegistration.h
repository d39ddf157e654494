#pragma once

namespace plimo {

// Registers the game's scenes and start-up hooks with the engine. Call once per process,
// before the engine boots.
void RegisterGame();

}  // namespace plimo
