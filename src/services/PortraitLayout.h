#pragma once

#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace engine {
class Camera;
}

namespace plimo {

// The portrait frame of the world camera and the immediate-mode interface: the world is always
// 13 units wide, a landscape screen shows a centred 9:16 column with black bars beside it, and
// the play area is that column clipped to the safe area.
class PortraitLayout {
  public:
    static constexpr float Aspect = 0.5625f;
    static constexpr float WorldWidth = 13;
    static inline engine::Vec2 DesignSize{1080, 1920};

    // Normalised camera viewport for the current screen / for a given size.
    static engine::Rect ViewportNorm();
    static engine::Rect Viewport(float width, float height);
    static float OrthoSize();
    static float OrthographicSize(float width, float height);
    // Lays the camera out for the current screen and switches the letterbox camera on exactly
    // when there are bars to fill.
    static void Apply(engine::Camera* camera);

    // GUI pixels: origin at the top left, y down.
    static engine::Rect GuiRect();
    // Screen pixels, origin bottom left: the viewport clipped to the safe area.
    static engine::Rect SafeRect(float width, float height, engine::Rect safeArea);
    static engine::Rect GuiPlayRect();
    // The overlap of a and b; a itself when they do not overlap.
    static engine::Rect Intersect(engine::Rect a, engine::Rect b);
    static engine::Rect FitDesign(engine::Rect available);
    // A font size drawn for a 1080-pixel-wide play area, scaled to the current one.
    static int Font(int designAt1080);
    static int Font(int designAt1080, float playWidth);

    static constexpr int MinFont = 12;
};

}  // namespace plimo
