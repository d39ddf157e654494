/*
 * Rescales its own object every late update from the camera's view and the sprite's size, retrying
 * missing components.
 */
#include "run/CameraBackdropFit.h"

#include "engine/GameObject.h"

namespace plimo {

void CameraBackdropFit::OnLateUpdate() {
    if (!_renderer) _renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!_camera) _camera = gameObject().GetComponentInParent<engine::Camera>();
    engine::Camera* camera = _camera.Get();
    engine::SpriteRenderer* renderer = _renderer.Get();
    if (!camera || !camera->Orthographic() || !renderer || !renderer->GetSprite()) return;
    engine::Vec2 size = renderer->GetSprite()->Size();
    if (size.x <= 0 || size.y <= 0) return;
    float height = 2 * camera->OrthographicSize();
    // With orthographic size 5, aspect 0.5 and a 2 by 4 sprite, both scales are 2.5.
    transform().SetLocalScale({height * camera->Aspect() / size.x, height / size.y});
}

}  // namespace plimo
