#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ShopCategory.h"

namespace plimo {

struct ShopItem;

// The player's coins, the items they own and the item equipped in each shop slot: one record,
// stored as compact JSON under the save prefix and kept in memory. Every change is saved at once.
class PlimoInventory {
  public:
    static constexpr const char* KeyName = "Inventory.v1.guest";
    static constexpr const char* WelcomeKeyName = "WelcomeCoins.v1";
    static constexpr int WelcomeCoins = 3000;

    // The stored record. An empty slot id means nothing is equipped there.
    struct Data {
        // May be stored negative; counts as 0 everywhere.
        int coins = 0;
        // Shop items and themes alike, in order of purchase.
        std::vector<std::string> owned;
        std::string character;
        std::string rope;
        std::string effect;

        bool operator==(const Data&) const = default;
    };

    // The inventory of the current save prefix and settings store, loaded on first use and again
    // when either changes.
    static PlimoInventory& Current();
    // Forgets the loaded inventory, so that the next Current reads the store again (a restarted
    // engine on the same store).
    static void Reset();
    // The one-time gift of a new player; true when it was handed out now.
    static bool GiveWelcomeCoins();

    // The record, fields in the order coins, owned, character, rope, effect.
    static std::string ToJson(const Data& data);
    // Reads what it can: a value that is not a JSON object gives nothing, a field of the wrong
    // kind its default. `complete` tells whether every field that was there could be read.
    static std::optional<Data> FromJson(std::string_view text, bool* complete = nullptr);

    // Reads the record under the key; nothing is written until something changes.
    explicit PlimoInventory(std::string key);

    const std::string& Key() const { return _key; }
    const Data& Record() const { return _data; }

    int Coins() const;
    void AddCoins(int amount);
    bool SpendCoins(int amount);
    bool Owns(std::string_view id) const;
    // The id equipped in the slot; empty when none.
    const std::string& Equipped(ShopCategory category) const;
    // Pays the price and adds the item to the owned ones; buying does not equip.
    bool Buy(const ShopItem* item);
    // An empty id unequips; any other must be owned.
    bool Equip(ShopCategory category, std::string_view id);
    void ResetProgress();
    void Save();

  private:
    std::string _key;
    Data _data;
};

}  // namespace plimo
