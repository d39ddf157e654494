#include "engine/Engine.h"

namespace engine {

// The platform layers that plug into the frame loop, in the order their hooks run.
void Engine::AddPlatformModules() {}

}  // namespace engine
