#pragma once

#include "engine/EngineModule.h"
#include "engine/ui/CanvasDrawer.h"

namespace engine {

class DrawList;

// The UI layer in the frame loop. Before the frame's updates it places every canvas on the
// current screen (so pointer routing sees this frame's layout); as a renderer overlay (drawn
// after every camera) it rebuilds dirty graphics and draws the canvases by sort order, then runs
// the immediate-mode GUI passes on top.
class UiModule final : public EngineModule {
  public:
    // The overlay's place among the renderer's overlays.
    static constexpr int kOverlaySortOrder = 0;

    UiModule();
    ~UiModule() override;
    UiModule(const UiModule&) = delete;
    UiModule& operator=(const UiModule&) = delete;

    void BeginFrame() override;
    void Stopping() override;

    // Everything the UI draws this frame, into a list (also used by tests without a window).
    void Fill(DrawList& out);

  private:
    CanvasDrawer drawer_;
    int overlay_ = 0;
};

}  // namespace engine
