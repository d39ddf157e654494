#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace plimo {

// Stretches a sprite under a camera so that it exactly fills the camera's view.
class CameraBackdropFit : public engine::Component {
  public:
    void OnLateUpdate() override;

  private:
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace plimo
