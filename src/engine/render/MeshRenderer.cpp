/*
 * Places a mesh's corners in the world through the object's transform, for drawing and for bounds.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/Transform.h"

namespace engine {

Rect MeshRenderer::Bounds() const {
    const Affine2D& m = transform().LocalToWorld();
    if (!mesh_ || mesh_->Corners().empty()) return {m.tx, m.ty, 0, 0};
    return WorldBox(m, mesh_->LocalBounds());
}

void MeshRenderer::Emit(RenderGeometry& out) const {
    if (!mesh_) return;
    const Affine2D& m = transform().LocalToWorld();
    const auto& corners = mesh_->Corners();
    // Mesh indices are passed on unchanged below, so every corner goes out in order, even one no
    // triangle uses.
    for (const Mesh::Corner& c : corners)
        out.AddVertex(Vertex::Make(m.Apply(c.position), c.color * tint_, c.uv));
    const auto& indices = mesh_->Indices();
    const uint32_t count = static_cast<uint32_t>(corners.size());
    // One or two indices left over at the end are ignored: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A triangle naming a corner that is not there is skipped, not drawn from garbage.
        if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) continue;
        out.AddTriangle(indices[i], indices[i + 1], indices[i + 2]);
    }
}

}  // namespace engine
