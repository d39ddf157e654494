/*
 * Keeps the UI registered as a renderer overlay from construction until Stopping or destruction.
 * The active canvases are refreshed at the start of the frame and again in Fill, just before each
 * is drawn.
 */
#include "engine/ui/UiModule.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Gui.h"

namespace engine {

UiModule::UiModule() {
    overlay_ = Renderer::AddOverlay(kOverlaySortOrder, [this](DrawList& out) { Fill(out); });
}

UiModule::~UiModule() {
    Stopping();
}

void UiModule::Stopping() {
    if (overlay_ != 0) Renderer::RemoveOverlay(overlay_);
    // Zero marks the overlay as removed, so the destructor's call after an earlier Stopping does
    // nothing.
    overlay_ = 0;
}

void UiModule::BeginFrame() {
    for (Canvas* canvas : Canvas::Active())
        canvas->Refresh();
}

void UiModule::Fill(DrawList& out) {
    GlyphAtlas::Shared().ReleaseRetired();
    for (Canvas* canvas : Canvas::Active()) {
        canvas->Refresh();
        drawer_.Draw(*canvas, out);
    }
    Gui::RunPass(out);
}

}  // namespace engine
