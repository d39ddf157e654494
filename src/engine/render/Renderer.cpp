/*
 * Tracks the most recently constructed renderer and forwards the static calls to it, while
 * overlays go to a registry that needs no renderer.
 */
#include "engine/render/Renderer.h"

#include "engine/render/OverlayRegistry.h"

namespace engine {
namespace {

Renderer* gCurrent = nullptr;

}  // namespace

Renderer::Renderer() {
    gCurrent = this;
}

Renderer::~Renderer() {
    // A newer renderer may already have taken the place, and must keep it.
    if (gCurrent == this) gCurrent = nullptr;
}

Renderer* Renderer::Current() {
    return gCurrent;
}

Image Renderer::CaptureScreen() {
    return gCurrent ? gCurrent->Capture() : Image{};
}

void Renderer::RasteriseFrame() {
    if (gCurrent) gCurrent->Rasterise();
}

int Renderer::AddOverlay(int sortOrder, OverlayFill fill) {
    return OverlayRegistry::Add(sortOrder, std::move(fill));
}

void Renderer::RemoveOverlay(int handle) {
    OverlayRegistry::Remove(handle);
}

}  // namespace engine
