/*
 * Draws a filled rounded rectangle as a triangle fan around its centre, giving tests a graphic
 * whose outline is not a plain box.
 */
#pragma once

#include <cmath>

#include "engine/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace plimo::test {

// A rounded rectangle fan, the way the game's panels are drawn.
class RoundedPanel final : public engine::Graphic {
  public:
    // Assigning this field marks nothing for rebuild; call SetVerticesDirty after changing it on a
    // built panel.
    float radius = 12;

  protected:
    void OnPopulateMesh(engine::UiMesh& mesh) override {
        using engine::Vec2;
        engine::Rect r = rectTransform().GetRect();
        // Capped at half the shorter side so that opposite arcs cannot overlap.
        float rad = std::min(radius, std::min(r.width, r.height) * 0.5f);
        mesh.AddVertex(engine::Vertex::Make(r.Center(), GetColor()));
        constexpr int kSegments = 8;
        const Vec2 centres[4] = {{r.xMax() - rad, r.yMax() - rad},
                                 {r.xMin() + rad, r.yMax() - rad},
                                 {r.xMin() + rad, r.yMin() + rad},
                                 {r.xMax() - rad, r.yMin() + rad}};
        for (int corner = 0; corner < 4; ++corner) {
            for (int s = 0; s <= kSegments; ++s) {
                // Corners run counterclockwise from the upper right, each starting where the last
                // arc ended.
                float a = (corner * 90.f + s * 90.f / kSegments) * engine::Mathf::Deg2Rad;
                mesh.AddVertex(engine::Vertex::Make(
                    centres[corner] + Vec2{std::cos(a), std::sin(a)} * rad, GetColor()));
            }
        }
        // Rim vertices without the centre: 4 * 9 = 36. The modulo joins vertex 36 back to 1.
        auto n = static_cast<uint32_t>(mesh.VertexCount() - 1);
        for (uint32_t k = 1; k <= n; ++k)
            mesh.AddTriangle(0, k, k % n + 1);
    }
};

}  // namespace plimo::test
