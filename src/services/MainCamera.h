#pragma once

namespace engine {
class Camera;
}

namespace plimo {

// The camera tagged "MainCamera". Unlike engine::Camera::Main() it also finds a camera whose
// enable hook has not run yet, which is the case while a scene is still being created.
class MainCamera {
  public:
    static engine::Camera* Find();
};

}  // namespace plimo
