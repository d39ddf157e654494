#include <memory>

#include "engine/Engine.h"
#include "engine/audio/AudioModule.h"
#include "engine/input/InputDevices.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/UiModule.h"

namespace engine {

// The platform layers that plug into the frame loop, in the order their hooks run.
void Engine::AddPlatformModules() {
    Screen::ResetFor(options_);
    if (options_.withWindow) AddModule(std::make_unique<Window>(options_));
    // Always: headless runs and tests take replayed and injected input too.
    AddModule(std::make_unique<InputDevices>(options_));
    if (options_.withPhysics) AddModule(std::make_unique<PhysicsModule>());
    if (options_.withAudio) AddModule(std::make_unique<AudioModule>(options_));
    if (options_.withWindow) AddModule(std::make_unique<UiModule>());
}

}  // namespace engine
