#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// The overlays registered with Renderer::AddOverlay, kept in drawing order.
class OverlayRegistry {
  public:
    struct Entry {
        int handle;
        int sortOrder;
        Renderer::OverlayFill fill;
    };
    static int Add(int sortOrder, Renderer::OverlayFill fill);
    static void Remove(int handle);
    // Calls every overlay in order; one that throws is logged and skipped.
    static void FillAll(DrawList& list);
    static int Count();
};

}  // namespace engine
