#pragma once

#include <initializer_list>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/ui/MeshModifier.h"

namespace engine {

// A drop shadow: one copy of the whole mesh shifted by the effect distance, drawn under it in
// the effect colour. With useGraphicAlpha the copy's alpha is the effect alpha times the
// vertex's alpha. Blur is not supported.
class Shadow : public MeshModifier {
  public:
    const Color& EffectColor() const { return effectColor_; }
    void SetEffectColor(const Color& c);
    Vec2 EffectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vec2 d);
    bool UseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool on);

    void ModifyMesh(UiMesh& mesh) override;

  protected:
    // Puts one copy of the whole mesh under it for each offset, shifted by it and recoloured.
    void AddCopiesUnder(UiMesh& mesh, std::initializer_list<Vec2> offsets) const;

  private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vec2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

}  // namespace engine
