/*
 * Shows the equipped character on the player's object and tells the page art which catalogue
 * pictures a run needs. Both steps look up the active catalogue and compare item ids with the
 * inventory's equipped id at the moment of the call, so a later change of equipment shows only
 * after another call. Without a catalogue neither does anything.
 */
#include "services/PlimoRunCosmetics.h"

#include <memory>
#include <vector>

#include "course/PlimoVisualTheme.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "services/PlimoInventory.h"
#include "services/ShopCatalog.h"
#include "ui/PlimoPageArt.h"

namespace plimo {

void PlimoRunCosmetics::Apply(engine::GameObject* player) {
    std::shared_ptr<const ShopCatalog> catalog = ShopCatalog::Active();
    if (!player || !catalog) return;
    const PlimoInventory& inventory = PlimoInventory::Current();
    for (const ShopItem& item : catalog->items) {
        // An empty id is passed over because it would match an empty equipped id and dress the
        // player in an unnamed item.
        if (item.category != ShopCategory::Character || !item.worldSprite || item.id.empty() ||
            inventory.Equipped(item.category) != item.id) {
            continue;
        }
        engine::GameObject* character = player->FindChild(CharacterPath);
        engine::SpriteRenderer* renderer =
            character ? character->GetComponent<engine::SpriteRenderer>() : nullptr;
        // Without the child object or its renderer the player keeps the look it already has.
        if (!renderer) continue;
        renderer->SetSprite(item.worldSprite);
        engine::Log::Info("[PlimoRunCosmetics] wearing " + item.id);
        std::shared_ptr<const PlimoVisualTheme> theme = PlimoVisualTheme::Current();
        const engine::Vec2 size =
            theme ? theme->characterSize : PlimoVisualTheme::DefaultCharacterSize;
        const engine::Vec2 sprite = item.worldSprite->Size();
        if (sprite.x > 0 && sprite.y > 0) {
            // Wanted size over natural size draws every skin equally large: a 2 by 4 sprite with a
            // wanted size of 1 by 1 gets the scale 0.5 by 0.25. The axes scale separately, so
            // other proportions are stretched. The test above prevents a division by zero and
            // leaves the scale alone.
            character->transform().SetLocalScale({size.x / sprite.x, size.y / sprite.y});
        }
    }
}

void PlimoRunCosmetics::HoldOnlyWorn() {
    std::shared_ptr<const ShopCatalog> catalog = ShopCatalog::Active();
    if (!catalog) return;
    const std::string& worn = PlimoInventory::Current().Equipped(ShopCategory::Character);
    std::vector<std::shared_ptr<engine::Sprite>> shown;
    std::vector<std::shared_ptr<engine::Sprite>> all;
    for (const ShopItem& item : catalog->items) {
        for (const auto& sprite : {item.icon, item.worldSprite}) {
            // `all` takes both pictures of every item, the worn one's included; `shown` is the
            // part of it to keep.
            all.push_back(sprite);
            if (item.category == ShopCategory::Character && !item.id.empty() && item.id == worn)
                shown.push_back(sprite);
        }
    }
    PlimoPageArt::HoldOnly(shown, all);
}

}  // namespace plimo
