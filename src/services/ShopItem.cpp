/*
 * Builds a shop item from one JSON object. A row is refused only when it is not an object or names
 * an unknown category; a price that is absent or not a number keeps the item's default.
 */
#include "services/ShopItem.h"

#include <algorithm>
#include <climits>

#include "engine/render/Sprite.h"
#include "services/JsonFields.h"

namespace plimo {
namespace {

// Takes the slot's number or its exact, case-sensitive name. -1 and "All" are refused because that
// value is a filter and not a slot; 1.0 is refused too, as it is not stored as an integer.
std::optional<ShopCategory> CategoryOf(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        switch (value.get<long long>()) {
            case 0:
                return ShopCategory::Character;
            case 1:
                return ShopCategory::Rope;
            case 2:
                return ShopCategory::Effect;
            default:
                return std::nullopt;
        }
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& name = value.get_ref<const std::string&>();
    if (name == "Character") return ShopCategory::Character;
    if (name == "Rope") return ShopCategory::Rope;
    if (name == "Effect") return ShopCategory::Effect;
    return std::nullopt;
}

}  // namespace

std::optional<ShopItem> ShopItem::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    ShopItem item;
    item.id = JsonFields::String(json, "id");
    // An absent category keeps the item's default; only one that is present can reject the row.
    if (auto it = json.find("category"); it != json.end()) {
        // A category the game does not have would land the item in a slot it was not made for.
        std::optional<ShopCategory> category = CategoryOf(*it);
        if (!category) return std::nullopt;
        item.category = *category;
    }
    item.displayName = JsonFields::String(json, "displayName");
    item.description = JsonFields::String(json, "description");
    if (auto it = json.find("price"); it != json.end() && it->is_number()) {
        // Clamped while still a double, because converting a value outside int's range is
        // undefined: 3e9 becomes INT_MAX, -5 becomes 0, and 9.99 is cut to 9.
        item.price = static_cast<int>(std::clamp(it->get<double>(), 0.0, double{INT_MAX}));
    }
    item.icon = JsonFields::SpriteAt(json, "icon");
    item.worldSprite = JsonFields::SpriteAt(json, "worldSprite");
    // The fallback is the default colour the new item already holds.
    item.ropeColor = JsonFields::ColorAt(json, "ropeColor").value_or(item.ropeColor);
    return item;
}

}  // namespace plimo
