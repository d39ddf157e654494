/*
 * Recolours a text mesh by height: one pass finds the lowest and highest vertex, a second
 * overwrites each vertex colour with the blend for its position. The old vertex colours are lost,
 * so the graphic's alpha is read and multiplied in again.
 */
#include "ui/FigmaTextGradient.h"

#include <algorithm>

#include "engine/Mathf.h"
#include "engine/ui/Graphic.h"

namespace plimo {

void FigmaTextGradient::SetColors(const engine::Color& top, const engine::Color& bottom) {
    top_ = top;
    bottom_ = bottom;
    SetDirty();
}

void FigmaTextGradient::ModifyMesh(engine::UiMesh& mesh) {
    auto& vertices = mesh.Vertices();
    if (!IsActiveAndEnabled() || vertices.empty()) return;
    // The range spans the whole mesh, so several lines of text share one gradient.
    auto [lo, hi] = std::minmax_element(
        vertices.begin(), vertices.end(),
        [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
    float lowest = lo->position.y, highest = hi->position.y;
    engine::Graphic* graphic = TargetGraphic();
    float alpha = graphic ? graphic->GetColor().a : 1.f;
    for (engine::Vertex& v : vertices) {
        // A mesh without height takes the bottom colour, which also avoids 0 / 0.
        float t = highest > lowest
                      ? engine::Mathf::Clamp01((v.position.y - lowest) / (highest - lowest))
                      : 0.f;
        engine::Color c = engine::Color::Lerp(bottom_, top_, t);
        c.a *= alpha;
        v.SetColor(c);
    }
}

}  // namespace plimo
