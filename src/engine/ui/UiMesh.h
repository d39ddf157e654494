#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Vertex.h"

namespace engine {

// The mesh a UI graphic fills when it is rebuilt: indexed, vertex-coloured, textured triangles
// in the rectangle's local units (y up, origin at the pivot). Mesh modifiers either edit the
// vertices in place or work on the expanded triangle stream (three vertices per triangle, six per
// quad), which is how the outline, shadow and fake-bold effects multiply geometry.
class UiMesh {
  public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    int IndexCount() const { return static_cast<int>(indices_.size()); }
    bool Empty() const { return indices_.empty(); }

    std::vector<Vertex>& Vertices() { return vertices_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }

    void AddVertex(const Vertex& v) { vertices_.push_back(v); }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices_.insert(indices_.end(), {a, b, c});
    }
    // Four corners in order around the quad; two triangles (0,1,2) and (2,3,0).
    void AddQuad(const Vertex& v0, const Vertex& v1, const Vertex& v2, const Vertex& v3);
    // An axis-aligned quad from min to max with uv from uvMin to uvMax.
    void AddRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color);

    // Every triangle written out as three vertices, in index order.
    void GetTriangleStream(std::vector<Vertex>& out) const;
    // Replaces the mesh by a triangle stream (count a multiple of three).
    void SetTriangleStream(const std::vector<Vertex>& stream);

    // Appends another mesh, its vertices transformed by nothing.
    void Append(const UiMesh& other);

  private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
