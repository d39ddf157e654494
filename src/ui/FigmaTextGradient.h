#pragma once

#include "engine/Color.h"
#include "engine/ui/MeshModifier.h"

namespace plimo {

// Colours a text's glyphs with a vertical two-colour gradient from its lowest to its highest
// vertex. The gradient's alpha is multiplied by the text's own alpha, so a faded layer stays
// faded (and one at opacity 0 stays invisible).
class FigmaTextGradient final : public engine::MeshModifier {
  public:
    static constexpr engine::Color kDefaultTop{245 / 255.f, 186 / 255.f, 124 / 255.f, 1};
    static constexpr engine::Color kDefaultBottom{232 / 255.f, 146 / 255.f, 75 / 255.f, 1};

    const engine::Color& Top() const { return top_; }
    const engine::Color& Bottom() const { return bottom_; }
    void SetColors(const engine::Color& top, const engine::Color& bottom);

    void ModifyMesh(engine::UiMesh& mesh) override;

  private:
    engine::Color top_ = kDefaultTop;
    engine::Color bottom_ = kDefaultBottom;
};

}  // namespace plimo
