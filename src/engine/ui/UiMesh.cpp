/*
 * Stores triangles as vertices plus indices and converts them to and from a flat stream of three
 * vertices per triangle. Indices count from the start of the whole mesh, so whatever adds geometry
 * offsets them by the vertex count from before the insertion.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::AddQuad(const Vertex& v0, const Vertex& v1, const Vertex& v2, const Vertex& v3) {
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {v0, v1, v2, v3});
    // In a mesh that already holds 8 vertices this adds 8, 9, 10 and 10, 11, 8.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

void UiMesh::AddRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color) {
    AddQuad(
        Vertex::Make(min, color, uvMin), Vertex::Make({min.x, max.y}, color, {uvMin.x, uvMax.y}),
        Vertex::Make(max, color, uvMax), Vertex::Make({max.x, min.y}, color, {uvMax.x, uvMin.y}));
}

void UiMesh::GetTriangleStream(std::vector<Vertex>& out) const {
    out.clear();
    out.reserve(indices_.size());
    for (uint32_t i : indices_) {
        // Indices past the last vertex are skipped, and the resize below drops an incomplete last
        // triangle.
        if (i < vertices_.size()) out.push_back(vertices_[i]);
    }
    out.resize(out.size() - out.size() % 3);
}

// Shared corners are not merged again: a quad that went out as a stream comes back with six
// vertices.
void UiMesh::SetTriangleStream(const std::vector<Vertex>& stream) {
    size_t n = stream.size() - stream.size() % 3;
    vertices_.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(n));
    indices_.resize(n);
    for (size_t i = 0; i < n; ++i)
        indices_[i] = static_cast<uint32_t>(i);
}

void UiMesh::Append(const UiMesh& other) {
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (uint32_t i : other.indices_)
        indices_.push_back(base + i);
}

}  // namespace engine
