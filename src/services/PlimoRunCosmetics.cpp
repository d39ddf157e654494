#include "services/PlimoRunCosmetics.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "course/PlimoVisualTheme.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "services/PlimoInventory.h"
#include "services/ShopCatalog.h"

namespace plimo {

void PlimoRunCosmetics::Apply(engine::GameObject* player) {
    std::shared_ptr<const ShopCatalog> catalog = ShopCatalog::Active();
    if (!player || !catalog) return;
    const PlimoInventory& inventory = PlimoInventory::Current();
    for (const ShopItem& item : catalog->items) {
        if (item.category != ShopCategory::Character || !item.worldSprite || item.id.empty() ||
            inventory.Equipped(item.category) != item.id) {
            continue;
        }
        engine::GameObject* character = player->FindChild(CharacterPath);
        engine::SpriteRenderer* renderer =
            character ? character->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!renderer) continue;
        renderer->SetSprite(item.worldSprite);
        engine::Log::Info("[PlimoRunCosmetics] wearing " + item.id);
        std::shared_ptr<const PlimoVisualTheme> theme = PlimoVisualTheme::Current();
        const engine::Vec2 size =
            theme ? theme->characterSize : PlimoVisualTheme::DefaultCharacterSize;
        const engine::Vec2 sprite = item.worldSprite->Size();
        if (sprite.x > 0 && sprite.y > 0) {
            character->transform().SetLocalScale({size.x / sprite.x, size.y / sprite.y});
        }
    }
}

void PlimoRunCosmetics::HoldOnlyWorn() {
    std::shared_ptr<const ShopCatalog> catalog = ShopCatalog::Active();
    if (!catalog) return;
    const std::string& worn = PlimoInventory::Current().Equipped(ShopCategory::Character);
    const auto pictures = [](const ShopItem& item) {
        std::vector<std::shared_ptr<engine::Texture>> out;
        for (const auto& sprite : {item.icon, item.worldSprite}) {
            if (sprite && sprite->GetTexture()) out.push_back(sprite->GetTexture());
        }
        return out;
    };
    std::vector<std::shared_ptr<engine::Texture>> kept;
    for (const ShopItem& item : catalog->items) {
        if (item.category != ShopCategory::Character || item.id.empty() || item.id != worn)
            continue;
        for (const auto& texture : pictures(item)) {
            engine::ResourceLoader<engine::Texture>::Reused(texture);
            kept.push_back(texture);
        }
    }
    for (const ShopItem& item : catalog->items) {
        for (const auto& texture : pictures(item)) {
            if (std::find(kept.begin(), kept.end(), texture) == kept.end()) texture->Unload();
        }
    }
}

}  // namespace plimo
