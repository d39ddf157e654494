#include "engine/ui/Outline.h"

#include <vector>

namespace engine {

void Outline::ModifyMesh(UiMesh& mesh) {
    if (!IsActiveAndEnabled()) return;
    std::vector<Vertex> stream, out;
    mesh.GetTriangleStream(stream);
    out.reserve(stream.size() * 5);
    Vec2 d = EffectDistance();
    for (Vec2 offset : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}})
        AppendCopy(stream, stream.size(), offset, out);
    out.insert(out.end(), stream.begin(), stream.end());
    mesh.SetTriangleStream(out);
}

}  // namespace engine
