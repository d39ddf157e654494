#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadMode { Single, Additive };

// A loaded scene: a name, a handle that is new for every load, and its root objects.
class Scene {
  public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    std::vector<GameObject*> RootObjects() const;

  private:
    friend class SceneManager;
    std::string name_;
    int handle_;
    bool loaded_ = true;
};

}  // namespace engine
