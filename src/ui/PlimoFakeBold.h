#pragma once

#include <vector>

#include "engine/render/Vertex.h"
#include "engine/ui/MeshModifier.h"

namespace plimo {

// Thickens a text whose font has no bold face: four shifted copies of the glyphs under the
// glyphs themselves.
class PlimoFakeBold final : public engine::MeshModifier {
  public:
    // The shift for a font size, in local units.
    static float Offset(int fontSize);

    void ModifyMesh(engine::UiMesh& mesh) override;

  private:
    // Scratch space shared by every instance, so a rebuild allocates nothing once warmed up.
    static std::vector<engine::Vertex> scratch_;
};

}  // namespace plimo
