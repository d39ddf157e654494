/*
 * Builds a rectangle mesh and measures the box around a mesh's corners.
 */
#include "engine/render/Mesh.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Quad(const Rect& rect, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->corners_ = {{rect.Min(), color, {0, 0}},
                      {{rect.xMax(), rect.yMin()}, color, {1, 0}},
                      {rect.Max(), color, {1, 1}},
                      {{rect.xMin(), rect.yMax()}, color, {0, 1}}};
    // Two triangles share the diagonal from corner 0 to corner 2, so the four corners must stay in
    // order round the rectangle.
    mesh->indices_ = {0, 1, 2, 0, 2, 3};
    return mesh;
}

void Mesh::Clear() {
    corners_.clear();
    indices_.clear();
}

Rect Mesh::LocalBounds() const {
    // Returning early also keeps front() from being called on an empty vector.
    if (corners_.empty()) return {};
    Vec2 lo = corners_.front().position, hi = lo;
    for (const Corner& c : corners_) {
        lo = Vec2::Min(lo, c.position);
        hi = Vec2::Max(hi, c.position);
    }
    return Rect::MinMax(lo, hi);
}

}  // namespace engine
