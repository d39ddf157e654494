/*
 * Follows the shop catalogue from the JSON rows it is read from to the sprite the creature wears
 * in a run. The tests share two pieces of global state, the active catalogue and the current
 * inventory: the fixture resets the inventory before a test and drops any catalogue override after
 * it. A dressing test builds a small object tree, buys an item, equips it by id, applies the
 * cosmetics in that order, and then reads the sprite off the tree's renderer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "services/PlimoInventory.h"
#include "services/PlimoRunCosmetics.h"
#include "services/ShopCatalog.h"

namespace plimo::test {
namespace {

using engine::GameObject;
using nlohmann::json;

// Tests compare the returned pointers, not the pictures, so they rely on two loads of one path
// giving the same sprite object.
std::shared_ptr<engine::Sprite> ClimbSprite(const std::string& name) {
    return engine::Resources::Load<engine::Sprite>("PlimoLeap/Climb/" + name);
}

class ShopCatalogTest : public EngineTest {
  protected:
    void SetUp() override {
        StartEngine(DefaultOptions());
        PlimoInventory::Reset();
    }
    void TearDown() override {
        // An override left in place would reach the next test, so it goes first, while the engine
        // is still up.
        ShopCatalog::Use(nullptr);
        EngineTest::TearDown();
    }
    // The creature as the run scene builds it, wearing the default look.
    GameObject* Creature() {
        GameObject* player = GameObject::Create("Player");
        GameObject* figure = GameObject::Create("FigmaCharacter", player);
        // The names and nesting must spell the path "FigmaCharacter/Character", which Look() walks
        // from the player.
        GameObject* character = GameObject::Create("Character", figure);
        character->AddComponent<engine::SpriteRenderer>()->SetSprite(ClimbSprite("plimo_goggle"));
        return player;
    }
    // The child and its renderer must both exist, as neither lookup is checked; the "Bare" object
    // below is therefore never passed here.
    static engine::SpriteRenderer* Look(GameObject* player) {
        return player->FindChild("FigmaCharacter/Character")
            ->GetComponent<engine::SpriteRenderer>();
    }
    // Adds exactly the item's price before buying, so the purchase is covered whatever the balance
    // was. An id that matches no item does nothing, and a failed assertion leaves only this
    // helper, not the calling test.
    void Own(const char* id) {
        const ShopCatalog& catalog = *ShopCatalog::Active();
        for (const ShopItem& item : catalog.items) {
            if (item.id == id) {
                PlimoInventory::Current().AddCoins(item.price);
                ASSERT_TRUE(PlimoInventory::Current().Buy(&item));
            }
        }
    }
};

TEST_F(ShopCatalogTest, TheCatalogueSellsTheFourOtherCreaturesWithTheirArt) {
    std::shared_ptr<const ShopCatalog> catalog = ShopCatalog::Active();
    ASSERT_NE(catalog, nullptr);
    const char* ids[] = {"plimo_ribbon", "plimo_headphone", "plimo_cap", "plimo_star"};
    // Asserted rather than expected, because the loop indexes the items by position; their order
    // is checked too.
    ASSERT_EQ(catalog->items.size(), std::size(ids));
    int lastPrice = 0;
    for (size_t i = 0; i < std::size(ids); ++i) {
        const ShopItem& item = catalog->items[i];
        SCOPED_TRACE(item.id);
        EXPECT_EQ(item.id, ids[i]);
        EXPECT_EQ(item.category, ShopCategory::Character);
        EXPECT_NE(item.displayName, "");
        EXPECT_NE(item.description, "");
        // Starting from 0, this requires a positive first price and a strictly higher one on each
        // later row.
        EXPECT_GT(item.price, lastPrice);
        lastPrice = item.price;
        ASSERT_NE(item.worldSprite, nullptr);
        EXPECT_EQ(item.worldSprite, ClimbSprite(ids[i]));
        EXPECT_EQ(item.icon, item.worldSprite);
    }
}

TEST_F(ShopCatalogTest, RowsReadTolerantlyAndAnUnknownCategoryDropsTheRow) {
    // Six rows go in and three come out: "Hat", the number 7 and the bare 3 drop theirs, while
    // "e", with no category at all, stays as a Character.
    const json data = json::parse(R"({"items": [
        {"id": "a", "category": 1, "price": -5, "ropeColor": "#FF000080"},
        {"id": "b", "category": "Effect", "price": 12.7, "ropeColor": [0, 1, 0]},
        {"id": "c", "category": "Hat"},
        {"id": "d", "category": 7},
        {"id": "e", "icon": "PlimoLeap/Climb/no_such_art", "ropeColor": "bogus"},
        3
    ]})");
    std::optional<ShopCatalog> catalog = ShopCatalog::FromJson(data);
    ASSERT_TRUE(catalog);
    ASSERT_EQ(catalog->items.size(), 3u);
    const ShopItem& a = catalog->items[0];
    EXPECT_EQ(a.category, ShopCategory::Rope);
    EXPECT_EQ(a.price, 0);
    // The last hex pair is alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(a.ropeColor.a, 0.5f, 0.01f);
    const ShopItem& b = catalog->items[1];
    EXPECT_EQ(b.category, ShopCategory::Effect);
    EXPECT_EQ(b.price, 12);
    // Three numbers give no alpha, which then reads as 1.
    EXPECT_EQ(b.ropeColor, engine::Color(0, 1, 0, 1));
    const ShopItem& e = catalog->items[2];
    EXPECT_EQ(e.category, ShopCategory::Character);
    // Art that cannot be found and a colour that cannot be read cost the row only those fields.
    EXPECT_EQ(e.icon, nullptr);
    EXPECT_EQ(e.ropeColor, engine::Color::White());
    EXPECT_FALSE(ShopCatalog::FromJson(json::array()));
}

TEST_F(ShopCatalogTest, TheRunDressesTheCreatureInTheEquippedSkinAtTheThemesSize) {
    GameObject* player = Creature();
    PlimoRunCosmetics::Apply(player);
    EXPECT_EQ(Look(player)->GetSprite(), ClimbSprite("plimo_goggle")) << "nothing equipped";

    Own("plimo_star");
    ASSERT_TRUE(PlimoInventory::Current().Equip(ShopCategory::Character, "plimo_star"));
    PlimoRunCosmetics::Apply(player);
    EXPECT_EQ(Look(player)->GetSprite(), ClimbSprite("plimo_star"));
    // The theme's character size over the sprite's own.
    const engine::Vec2 size = ClimbSprite("plimo_star")->Size();
    const engine::Vec2 scale =
        player->FindChild("FigmaCharacter/Character")->transform().LocalScale();
    // Width and height are scaled apart, so the sprite's own proportions are not kept: a sprite
    // 1.8 wide would get an x scale of 0.5.
    EXPECT_NEAR(scale.x, 0.9f / size.x, 1e-4f);
    EXPECT_NEAR(scale.y, 1.7f / size.y, 1e-4f);

    // A skin equipped in another slot, a creature without the child, and no creature at all.
    ASSERT_TRUE(PlimoInventory::Current().Equip(ShopCategory::Character, ""));
    ASSERT_TRUE(PlimoInventory::Current().Equip(ShopCategory::Effect, "plimo_star"));
    // The first creature already wears the star, so only a new one can show that the Effect slot
    // leaves the default look alone.
    GameObject* fresh = Creature();
    PlimoRunCosmetics::Apply(fresh);
    EXPECT_EQ(Look(fresh)->GetSprite(), ClimbSprite("plimo_goggle"));
    // Nothing is checked after these two calls; they pass by returning.
    PlimoRunCosmetics::Apply(GameObject::Create("Bare"));
    PlimoRunCosmetics::Apply(nullptr);
}

TEST_F(ShopCatalogTest, AnOverrideReplacesTheAssetUntilCleared) {
    auto custom = std::make_shared<ShopCatalog>();
    ShopItem item;
    item.id = "plimo_cap";
    // Ribbon art under the cap's id tells the catalogues apart: a lookup in the asset would dress
    // the creature in the cap's own art.
    item.worldSprite = ClimbSprite("plimo_ribbon");
    custom->items.push_back(item);
    ShopCatalog::Use(custom);
    EXPECT_EQ(ShopCatalog::Active(), custom);

    Own("plimo_cap");
    ASSERT_TRUE(PlimoInventory::Current().Equip(ShopCategory::Character, "plimo_cap"));
    GameObject* player = Creature();
    PlimoRunCosmetics::Apply(player);
    EXPECT_EQ(Look(player)->GetSprite(), ClimbSprite("plimo_ribbon")) << "the override's art";

    ShopCatalog::Use(nullptr);
    EXPECT_EQ(ShopCatalog::Active()->items.size(), 4u);
}

}  // namespace
}  // namespace plimo::test
