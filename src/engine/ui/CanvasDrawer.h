#pragma once

#include <optional>
#include <vector>

#include "engine/Rect.h"
#include "engine/render/Vertex.h"
#include "engine/ui/ConvexPolygon.h"

namespace engine {

class Canvas;
class DrawList;
class GameObject;
class Graphic;

// Turns a canvas into screen-space triangles: depth first in hierarchy order, each graphic's
// mesh moved to screen pixels and tinted by its renderer colour and the canvas-group alpha.
// Rectangle masks become the draw command's clip rectangle (and cull what lies outside); shape
// masks clip triangles on the CPU against the intersection of their convex outlines.
class CanvasDrawer {
  public:
    void Draw(Canvas& canvas, DrawList& out);

  private:
    struct Clip {
        std::optional<Rect> rect;
        std::optional<ConvexPolygon> shape;
        float alpha = 1;
    };
    void Walk(GameObject& object, Clip clip, DrawList& out);
    void Emit(Graphic& graphic, const Clip& clip, DrawList& out);

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Vertex> clipped_;
};

}  // namespace engine
