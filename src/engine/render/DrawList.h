#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/render/RectInt.h"
#include "engine/render/Vertex.h"

namespace engine {

class Texture;

// Screen-space triangles an overlay (the UI canvases) hands to the renderer each frame:
// positions in screen pixels with the origin at the bottom left, vertex colours multiplying
// the texture (straight alpha, blended over what is below), uv 0..1 from the texture's bottom
// left. Drawn in the order added, after every camera. The renderer clears the list before each
// frame and keeps its capacity, so filling it allocates nothing once warmed up.
class DrawList {
  public:
    struct Command {
        const Texture* texture;       // null: solid colour
        std::optional<RectInt> clip;  // pixels, origin bottom left; none: the whole screen
        uint32_t firstIndex;
        uint32_t indexCount;
    };

    // Triangles from `indices` (three per triangle, relative to `vertices`). The texture must
    // live until the frame is drawn (the end of the renderer's pass).
    void Add(const Texture* texture, std::span<const Vertex> vertices,
             std::span<const uint32_t> indices, std::optional<RectInt> clip = std::nullopt);
    // A rectangle (pixels) showing `uv` of the texture (or solid colour without one).
    void AddQuad(const Texture* texture, const Rect& rect, const Rect& uv, const Color& color,
                 std::optional<RectInt> clip = std::nullopt);
    void AddRect(const Rect& rect, const Color& color, std::optional<RectInt> clip = std::nullopt) {
        AddQuad(nullptr, rect, {0, 0, 1, 1}, color, clip);
    }
    void Clear();
    bool Empty() const { return commands_.empty(); }

    // Consecutive additions with the same texture and clip share one command.
    const std::vector<Command>& Commands() const { return commands_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

  private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Command> commands_;
};

}  // namespace engine
