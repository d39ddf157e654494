#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Transform;
}

namespace plimo {

// The dessert hazards' and cup features' pictures, loaded once by name from the obstacle art
// folder and fitted to a width in the world.
class DessertArt {
  public:
    static constexpr const char* Folder = "PlimoLeap/Climb/Obstacles/";

    // Null while the picture is missing; a missing one is looked for again next time.
    static std::shared_ptr<engine::Sprite> Get(const std::string& name);
    // A new object under parent (local placement) showing the art at the width, uniformly
    // scaled; unscaled without the art.
    static engine::SpriteRenderer* Draw(engine::Transform& parent, std::string objectName,
                                        const std::string& art, float width, int order);
    static void Fit(engine::SpriteRenderer& renderer, const std::string& art, float width);

  private:
    static std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& Cache();
};

}  // namespace plimo
