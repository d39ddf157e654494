#pragma once

#include <string>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace plimo {

// Stand-in for the screen builder's rectangle primitive until it lands; same rule: a child
// `name` of `parent`, anchors and pivot at the top-left corner, at (x, -y), size (w, h).
class DesignRect {
  public:
    static engine::RectTransform* Make(const std::string& name, engine::GameObject* parent, float x,
                                       float y, float w, float h);
};

}  // namespace plimo
