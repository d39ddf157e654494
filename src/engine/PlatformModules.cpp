#include <memory>

#include "engine/Engine.h"
#include "engine/audio/AudioModule.h"

namespace engine {

// The platform layers that plug into the frame loop, in the order their hooks run.
void Engine::AddPlatformModules() {
    if (options_.withAudio) AddModule(std::make_unique<AudioModule>(options_));
}

}  // namespace engine
