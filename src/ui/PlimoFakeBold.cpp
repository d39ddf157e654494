/*
 * Repeats the text's triangles five times with small offsets to make the strokes look heavier.
 * Both buffers are static, so one rebuild must finish before another starts.
 */
#include "ui/PlimoFakeBold.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/UiText.h"

namespace plimo {

std::vector<engine::Vertex> PlimoFakeBold::scratch_;

float PlimoFakeBold::Offset(int fontSize) {
    // Size 40 gives 2.2. The minimum of 0.25 applies to sizes up to 4.
    return std::max(static_cast<float>(fontSize) * 0.055f, 0.25f);
}

void PlimoFakeBold::ModifyMesh(engine::UiMesh& mesh) {
    if (!IsActiveAndEnabled()) return;
    auto* text = gameObject().GetComponent<engine::UiText>();
    if (!text) return;
    static std::vector<engine::Vertex> stream;
    mesh.GetTriangleStream(stream);
    float a = Offset(text->FontSize());
    // The unshifted copy comes last, so it is drawn over the others.
    const engine::Vec2 shifts[5] = {{-a, 0}, {a, 0}, {0, -0.6f * a}, {0, 0.6f * a}, {0, 0}};
    scratch_.clear();
    scratch_.reserve(stream.size() * 5);
    for (engine::Vec2 shift : shifts) {
        for (engine::Vertex v : stream) {
            v.position += shift;
            scratch_.push_back(v);
        }
    }
    mesh.SetTriangleStream(scratch_);
}

}  // namespace plimo
