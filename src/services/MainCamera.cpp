/*
 * Asks the engine for its main camera first and, when it has none, scans the cameras for an
 * enabled one tagged "MainCamera".
 */
#include "services/MainCamera.h"

#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/render/Camera.h"

namespace plimo {

engine::Camera* MainCamera::Find() {
    if (engine::Camera* main = engine::Camera::Main()) return main;
    for (engine::Camera* camera : engine::Objects::FindAllOfType<engine::Camera>()) {
        if (camera->Enabled() && camera->gameObject().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

}  // namespace plimo
