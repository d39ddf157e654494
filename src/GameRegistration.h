#pragma once

namespace plimo {

// Registers the game's scenes and start-up hooks with the engine, before the engine boots.
// A second call registers the scenes again (over any stand-in) and adds no hook twice.
void RegisterGame();

}  // namespace plimo
