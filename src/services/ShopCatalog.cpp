/*
 * Hands out the shop's item list, preferring a catalogue set by Use over the data asset; shared
 * ownership keeps a replaced catalogue alive for callers still reading it.
 */
#include "services/ShopCatalog.h"

#include "engine/Resources.h"
#include "services/JsonFields.h"

namespace plimo {
namespace {

// Null means that no override is in force.
std::shared_ptr<const ShopCatalog> gOverride;

}  // namespace

std::shared_ptr<const ShopCatalog> ShopCatalog::Active() {
    if (gOverride) return gOverride;
    return engine::Resources::LoadAsset<ShopCatalog>(ResourcePath);
}

void ShopCatalog::Use(std::shared_ptr<const ShopCatalog> catalog) {
    gOverride = std::move(catalog);
}

std::optional<ShopCatalog> ShopCatalog::FromJson(const nlohmann::json& json) {
    // Only a root that is not an object fails the whole catalogue.
    if (!json.is_object()) return std::nullopt;
    ShopCatalog catalog;
    catalog.items = JsonFields::Rows<ShopItem>(json, "items");
    return catalog;
}

}  // namespace plimo
