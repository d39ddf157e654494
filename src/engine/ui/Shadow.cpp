#include "engine/ui/Shadow.h"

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

void Shadow::AppendCopy(const std::vector<Vertex>& stream, size_t count, Vec2 offset,
                        std::vector<Vertex>& out) const {
    Vertex tint = Vertex::Make({}, effectColor_);
    for (size_t i = 0; i < count; ++i) {
        Vertex v = stream[i];
        v.position += offset;
        v.r = tint.r;
        v.g = tint.g;
        v.b = tint.b;
        v.a = useGraphicAlpha_ ? static_cast<uint8_t>((tint.a * v.a + 127) / 255) : tint.a;
        out.push_back(v);
    }
}

void Shadow::ModifyMesh(UiMesh& mesh) {
    if (!IsActiveAndEnabled()) return;
    std::vector<Vertex> stream, out;
    mesh.GetTriangleStream(stream);
    out.reserve(stream.size() * 2);
    AppendCopy(stream, stream.size(), effectDistance_, out);
    out.insert(out.end(), stream.begin(), stream.end());
    mesh.SetTriangleStream(out);
}

}  // namespace engine
