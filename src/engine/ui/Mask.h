#pragma once

#include "engine/Component.h"
#include "engine/ui/ConvexPolygon.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

class Graphic;

// Clips everything below it to the painted shape of the graphic on its object (a rounded panel,
// say): the convex outline of that graphic's mesh, counting only vertices with alpha of at least
// 0.001, so a fully transparent mask graphic hides its children. Nested masks intersect. With
// showMaskGraphic off the graphic itself is not drawn but still shapes the mask. Points outside
// the rectangle never hit the masked graphics.
class Mask final : public Component, public RaycastFilter {
  public:
    bool TakesFrameCallbacks() const override { return false; }

    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

    Graphic* MaskGraphic() const;
    // Masks only while enabled and its graphic is enabled too.
    bool MaskEnabled() const;
    // The mask shape in screen pixels.
    ConvexPolygon Shape() const;

    bool IsRaycastLocationValid(Vec2 screenPoint) const override;

  private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
