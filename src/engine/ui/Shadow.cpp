/*
 * Rebuilds a mesh as a triangle list with recoloured, shifted copies first and the original
 * triangles last, so the original is drawn on top. Each setter marks the component dirty after its
 * change.
 */
#include "engine/ui/Shadow.h"

#include <vector>

namespace engine {

void Shadow::SetEffectColor(const Color& c) {
    effectColor_ = c;
    SetDirty();
}

void Shadow::SetEffectDistance(Vec2 d) {
    effectDistance_ = d;
    SetDirty();
}

void Shadow::SetUseGraphicAlpha(bool on) {
    useGraphicAlpha_ = on;
    SetDirty();
}

void Shadow::AddCopiesUnder(UiMesh& mesh, std::initializer_list<Vec2> offsets) const {
    if (!IsActiveAndEnabled()) return;
    std::vector<Vertex> stream, out;
    mesh.GetTriangleStream(stream);
    out.reserve(stream.size() * (offsets.size() + 1));
    Vertex tint = Vertex::Make({}, effectColor_);
    for (Vec2 offset : offsets) {
        for (Vertex v : stream) {
            v.position += offset;
            v.r = tint.r;
            v.g = tint.g;
            v.b = tint.b;
            // Multiplies two 0..255 alphas with rounding: 128 * 128 gives (16384 + 127) / 255 =
            // 64.
            v.a = useGraphicAlpha_ ? static_cast<uint8_t>((tint.a * v.a + 127) / 255) : tint.a;
            out.push_back(v);
        }
    }
    out.insert(out.end(), stream.begin(), stream.end());
    mesh.SetTriangleStream(out);
}

void Shadow::ModifyMesh(UiMesh& mesh) {
    AddCopiesUnder(mesh, {effectDistance_});
}

}  // namespace engine
