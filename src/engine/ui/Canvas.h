#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Rect.h"

namespace engine {

class RectTransform;

// The root of a UI tree drawn over the world in screen space. Its rectangle is the screen
// divided by the scale factor, centred on the screen, and its transform maps its local units to
// screen pixels, so every UI object's world position is a screen position (pixels, origin bottom
// left). Canvases draw by sort order (higher on top; equal orders in the order they were
// enabled); inside a canvas, depth first in hierarchy order, earlier siblings behind later ones.
//
// Only screen-space overlay canvases are drawn; the other modes exist so that code can ask.
class Canvas final : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    bool TakesFrameCallbacks() const override { return false; }

    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    RenderMode Mode() const { return RenderMode::ScreenSpaceOverlay; }
    bool IsRootCanvas() const { return true; }
    Canvas* RootCanvas() { return this; }

    // Screen pixels per canvas unit. A CanvasScaler on the same object overrides it every frame.
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float scale);

    RectTransform& Rect();

    // Places the canvas on the current screen (size, centre, scale). The UI layer does this
    // before input is routed and before drawing; call it after changing the screen in a test.
    void Refresh();

    // Enabled canvases, in draw order (lowest first).
    static std::vector<Canvas*> Active();
    // Lays out every canvas and rebuilds every graphic marked dirty, at once.
    static void ForceUpdateCanvases();

    // The canvas a UI object is drawn on: the nearest one up the hierarchy, or null.
    static Canvas* Of(const GameObject& object);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int sortOrder_ = 0;
    float scaleFactor_ = 1;
    unsigned long long enableOrder_ = 0;
};

}  // namespace engine
