#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/ShopItem.h"

namespace plimo {

// The items the shop sells, from the data asset "PlimoLeap/Climb/PlimoShop".
struct ShopCatalog {
    static constexpr const char* ResourcePath = "PlimoLeap/Climb/PlimoShop";

    std::vector<ShopItem> items;

    // The catalogue put in force by Use, else the asset; null when neither exists.
    static std::shared_ptr<const ShopCatalog> Active();
    // Null goes back to the asset.
    static void Use(std::shared_ptr<const ShopCatalog> catalog);
    static std::optional<ShopCatalog> FromJson(const nlohmann::json& json);
};

}  // namespace plimo
