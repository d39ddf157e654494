#pragma once

#include <functional>

union SDL_Event;

namespace engine {

// The window layer polls SDL's events once per frame and hands each to these listeners (the
// input layer) before it handles quitting, focus and resizing itself. Engine-internal: game
// code never sees SDL.
class SdlEvents {
  public:
    using Listener = std::function<void(const SDL_Event&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int handle);
    static void Dispatch(const SDL_Event& event);
};

}  // namespace engine
