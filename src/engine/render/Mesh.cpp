#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Mesh> Mesh::Quad(const Rect& rect, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->corners_ = {{rect.Min(), color, {0, 0}},
                      {{rect.xMax(), rect.yMin()}, color, {1, 0}},
                      {rect.Max(), color, {1, 1}},
                      {{rect.xMin(), rect.yMax()}, color, {0, 1}}};
    mesh->indices_ = {0, 1, 2, 0, 2, 3};
    return mesh;
}

void Mesh::Clear() {
    corners_.clear();
    indices_.clear();
}

Rect Mesh::LocalBounds() const {
    if (corners_.empty()) return {};
    Vec2 lo = corners_.front().position, hi = lo;
    for (const Corner& c : corners_) {
        lo = {std::min(lo.x, c.position.x), std::min(lo.y, c.position.y)};
        hi = {std::max(hi.x, c.position.x), std::max(hi.y, c.position.y)};
    }
    return Rect::MinMax(lo, hi);
}

}  // namespace engine
