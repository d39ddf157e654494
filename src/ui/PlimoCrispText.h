#pragma once

#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "engine/ui/MeshModifier.h"

namespace plimo {

// Snaps a text to whole screen pixels once it stops moving, so glyphs drawn at their raster
// size are not resampled between pixels. Only on an unscaled, unrotated text of an overlay
// canvas; a moving text is left alone until it rests.
class PlimoCrispText final : public engine::MeshModifier {
  public:
    bool TakesFrameCallbacks() const override { return true; }

    bool Settled() const { return settled_; }

    void OnEnable() override;
    void OnLateUpdate() override;
    void ModifyMesh(engine::UiMesh& mesh) override;

  private:
    engine::Vec3 lastPosition_;
    engine::Vec2 lastScale_;
    bool settled_ = false;
};

}  // namespace plimo
