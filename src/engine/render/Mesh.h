#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace engine {

// Triangles in an object's local space, with a colour and texture coordinates per corner.
class Mesh {
  public:
    struct Corner {
        Vec2 position;
        Color color = Color::White();
        Vec2 uv;
    };

    // A rectangle with uv 0..1 over it.
    static std::shared_ptr<Mesh> Quad(const Rect& rect, const Color& color = Color::White());

    std::vector<Corner>& Corners() { return corners_; }
    const std::vector<Corner>& Corners() const { return corners_; }
    // Three corner indices per triangle.
    std::vector<uint32_t>& Indices() { return indices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }

    void Clear();
    // The local rectangle around every corner (empty at the origin for an empty mesh).
    Rect LocalBounds() const;

  private:
    std::vector<Corner> corners_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
