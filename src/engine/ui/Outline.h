#pragma once

#include "engine/ui/Shadow.h"

namespace engine {

// Four shadows at (+-x, +-y) under the mesh: a thin stroke around the glyphs.
class Outline final : public Shadow {
  public:
    void ModifyMesh(UiMesh& mesh) override;
};

}  // namespace engine
