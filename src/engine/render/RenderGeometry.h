#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Vertex.h"

namespace engine {

// The triangles one renderer contributes to a camera's draw, in world units. Renderers write
// them; an effect (Renderable::SetEffect) may then change, add or clear them before the
// renderer maps them to the screen. Indices are relative to this renderer's first vertex.
class RenderGeometry {
  public:
    RenderGeometry(std::vector<Vertex>& vertices, std::vector<int>& indices, float pixelsPerUnit)
        : vertices_(vertices),
          indices_(indices),
          firstVertex_(vertices.size()),
          firstIndex_(indices.size()),
          pixelsPerUnit_(pixelsPerUnit) {}

    // Valid until the next AddVertex.
    std::span<Vertex> Vertices() { return {vertices_.data() + firstVertex_, VertexCount()}; }
    size_t VertexCount() const { return vertices_.size() - firstVertex_; }
    size_t IndexCount() const { return indices_.size() - firstIndex_; }
    // Relative indices, three per triangle.
    std::span<const int> Indices() const { return {indices_.data() + firstIndex_, IndexCount()}; }

    // Returns the new vertex's index.
    uint32_t AddVertex(const Vertex& v) {
        vertices_.push_back(v);
        return static_cast<uint32_t>(VertexCount() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        int base = static_cast<int>(firstVertex_);
        indices_.push_back(base + static_cast<int>(a));
        indices_.push_back(base + static_cast<int>(b));
        indices_.push_back(base + static_cast<int>(c));
    }
    // Two triangles a-b-c and a-c-d.
    // Several vertices in one go; returns the first one's index.
    uint32_t AddVertices(std::span<const Vertex> vertices) {
        const auto first = static_cast<uint32_t>(VertexCount());
        vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
        return first;
    }
    // The triangles (a, b, c) and (a, c, d).
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        const int base = static_cast<int>(firstVertex_);
        // Written in place: a list built first and copied in stalls on its own stores.
        const size_t at = indices_.size();
        indices_.resize(at + 6);
        int* quad = indices_.data() + at;
        quad[0] = quad[3] = base + static_cast<int>(a);
        quad[1] = base + static_cast<int>(b);
        quad[2] = quad[4] = base + static_cast<int>(c);
        quad[5] = base + static_cast<int>(d);
    }
    // Drops this renderer's triangles (an effect that replaces them).
    void Clear() {
        vertices_.resize(firstVertex_);
        indices_.resize(firstIndex_);
    }

    // Screen pixels per world unit of the camera being drawn (for tessellating curves).
    float PixelsPerUnit() const { return pixelsPerUnit_; }

  private:
    std::vector<Vertex>& vertices_;
    std::vector<int>& indices_;
    size_t firstVertex_;
    size_t firstIndex_;
    float pixelsPerUnit_;
};

}  // namespace engine
