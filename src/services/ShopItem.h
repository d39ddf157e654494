#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Color.h"
#include "services/ShopCategory.h"

namespace engine {
class Sprite;
}

namespace plimo {

// One item of the shop catalogue.
struct ShopItem {
    std::string id;
    ShopCategory category = ShopCategory::Character;
    std::string displayName;
    // May span several lines.
    std::string description;
    // Never below 0.
    int price = 0;
    // Shown in the shop.
    std::shared_ptr<engine::Sprite> icon;
    // The look in the run.
    std::shared_ptr<engine::Sprite> worldSprite;
    engine::Color ropeColor = engine::Color::White();

    // Sprites are resource paths, the category its number or its name ("Character", "Rope",
    // "Effect"), the colour "#RRGGBB[AA]" or [r, g, b(, a)]. Null for a row that is not an
    // object or names a category this game does not have.
    static std::optional<ShopItem> FromJson(const nlohmann::json& json);
};

}  // namespace plimo
