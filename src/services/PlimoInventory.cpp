/*
 * Keeps a player's coins, owned items and equipped slots in memory and mirrors them as one JSON
 * record in Prefs. Current hands out the shared inventory and loads a new one when the save prefix
 * or the store changes. Each successful change ends in Save, which rewrites the whole record,
 * while refused changes return early and leave both copies alone. Reading is lenient: FromJson
 * keeps what it can and reports through its flag whether anything was lost.
 */
#include "services/PlimoInventory.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "services/SaveSpace.h"
#include "services/ShopItem.h"

namespace plimo {
namespace {

using engine::Prefs;
using nlohmann::json;

std::unique_ptr<PlimoInventory> gCurrent;
// The save prefix and the store (as read from its file) the current inventory was loaded from.
std::string gOwner;

// The generation is part of the text so that a store read anew from the same path also counts as a
// different owner.
std::string OwnerNow() {
    return SaveSpace::Prefix() + '\n' + Prefs::File().string() + '\n' +
           std::to_string(Prefs::Generation());
}

int NonNegative(int coins) {
    return std::max(coins, 0);
}

std::optional<int> CoinsOf(const json& value) {
    // Must come before the signed test, which is also true for unsigned values; one above the
    // int64 range would turn negative there. Clamping precedes the narrowing, so 3000000000
    // becomes 2147483647, and a float such as 12.9 is cut to 12.
    if (value.is_number_unsigned()) {
        return static_cast<int>(std::min<uint64_t>(value.get<uint64_t>(), INT_MAX));
    }
    if (value.is_number_integer()) {
        return static_cast<int>(std::clamp<int64_t>(value.get<int64_t>(), INT_MIN, INT_MAX));
    }
    if (value.is_number_float()) {
        return static_cast<int>(std::clamp(value.get<double>(), double{INT_MIN}, double{INT_MAX}));
    }
    return std::nullopt;
}

// A slot: a string, or null for none.
bool ReadSlot(const json& object, const char* name, std::string& out) {
    auto it = object.find(name);
    // A missing or null slot is a valid empty one and does not mark the record as damaged.
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool ReadOwned(const json& object, std::vector<std::string>& out) {
    auto it = object.find("owned");
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    bool whole = true;
    for (const json& id : *it) {
        if (id.is_string()) {
            out.push_back(id.get<std::string>());
        } else {
            // A bad entry is skipped, not fatal: ["a", 3, "b"] yields a and b and returns false.
            whole = false;
        }
    }
    return whole;
}

}  // namespace

// Do not hold the reference across a change of save or a Reset; both destroy the object it points
// to.
PlimoInventory& PlimoInventory::Current() {
    std::string owner = OwnerNow();
    if (!gCurrent || gOwner != owner) {
        gCurrent = std::make_unique<PlimoInventory>(SaveSpace::Key(KeyName));
        gOwner = std::move(owner);
    }
    return *gCurrent;
}

void PlimoInventory::Reset() {
    gCurrent.reset();
    gOwner.clear();
}

bool PlimoInventory::GiveWelcomeCoins() {
    if (SaveSpace::Prefix() != SaveSpace::PlimoLeap) return false;
    const std::string welcome = SaveSpace::Key(WelcomeKeyName);
    if (Prefs::GetInt(welcome, 0) == 1) return false;
    // A player who already had an inventory when the gift came in never receives it.
    const bool hadInventory = Prefs::HasKey(SaveSpace::Key(KeyName));
    // The flag is set even when no gift is due, so later calls stop at the check above. The test
    // for an existing inventory has to come before AddCoins, whose save creates that very key.
    Prefs::SetInt(welcome, 1);
    if (!hadInventory) Current().AddCoins(WelcomeCoins);
    Prefs::SaveInBackground();
    return !hadInventory;
}

std::string PlimoInventory::ToJson(const Data& data) {
    // The ordered type writes the fields in the order given here; plain json would sort them by
    // name.
    nlohmann::ordered_json record;
    record["coins"] = data.coins;
    record["owned"] = data.owned;
    record["character"] = data.character;
    record["rope"] = data.rope;
    record["effect"] = data.effect;
    return record.dump();
}

std::optional<PlimoInventory::Data> PlimoInventory::FromJson(std::string_view text,
                                                             bool* complete) {
    // The false argument turns off exceptions, so malformed text comes back as a discarded value.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        if (complete) *complete = false;
        return std::nullopt;
    }
    Data data;
    bool whole = true;
    if (auto it = parsed.find("coins"); it != parsed.end()) {
        std::optional<int> coins = CoinsOf(*it);
        whole = whole && coins.has_value();
        data.coins = coins.value_or(0);
    }
    // The reader stands left of && so that it runs even after an earlier field failed; the other
    // way round, one bad field would drop all those after it.
    whole = ReadOwned(parsed, data.owned) && whole;
    whole = ReadSlot(parsed, "character", data.character) && whole;
    whole = ReadSlot(parsed, "rope", data.rope) && whole;
    whole = ReadSlot(parsed, "effect", data.effect) && whole;
    if (complete) *complete = whole;
    return data;
}

PlimoInventory::PlimoInventory(std::string key) : _key(std::move(key)) {
    const std::string text = Prefs::GetString(_key, "");
    // No stored record simply means a new inventory, so there is no warning.
    if (text.empty()) return;
    bool complete = true;
    std::optional<Data> data = FromJson(text, &complete);
    if (data) _data = std::move(*data);
    if (complete) return;
    // The stored text stays as it is until the next change replaces it.
    engine::Log::Warning("[PlimoInventory] the record under " + _key +
                         (data ? " could not be read whole; keeping what could be read"
                               : " is unreadable; starting from an empty inventory"));
}

int PlimoInventory::Coins() const {
    return NonNegative(_data.coins);
}

void PlimoInventory::AddCoins(int amount) {
    if (amount <= 0) return;
    // A negative stored balance counts as zero, so -50 plus 100 gives 100. The 64-bit sum cannot
    // overflow before it is capped at INT_MAX.
    const int64_t sum = int64_t{NonNegative(_data.coins)} + amount;
    _data.coins = static_cast<int>(std::min<int64_t>(sum, INT_MAX));
    Save();
}

bool PlimoInventory::SpendCoins(int amount) {
    if (amount <= 0 || NonNegative(_data.coins) < amount) return false;
    _data.coins = NonNegative(_data.coins) - amount;
    Save();
    return true;
}

bool PlimoInventory::Owns(std::string_view id) const {
    return !id.empty() &&
           std::find(_data.owned.begin(), _data.owned.end(), id) != _data.owned.end();
}

const std::string& PlimoInventory::Equipped(ShopCategory category) const {
    switch (category) {
        case ShopCategory::Character:
            return _data.character;
        case ShopCategory::Rope:
            return _data.rope;
        default:
            return _data.effect;
    }
}

bool PlimoInventory::Buy(const ShopItem* item) {
    // An owned item is refused before any coins are touched, so it cannot be paid for twice.
    if (!item || item->id.empty() || Owns(item->id)) return false;
    // A negative price counts as free and cannot add coins.
    const int price = NonNegative(item->price);
    const int coins = NonNegative(_data.coins);
    if (coins < price) return false;
    _data.coins = coins - price;
    _data.owned.push_back(item->id);
    Save();
    return true;
}

bool PlimoInventory::Equip(ShopCategory category, std::string_view id) {
    // An empty id needs no ownership, as it clears the slot.
    if (!id.empty() && !Owns(id)) return false;
    std::string* slot = nullptr;
    switch (category) {
        case ShopCategory::Character:
            slot = &_data.character;
            break;
        case ShopCategory::Rope:
            slot = &_data.rope;
            break;
        case ShopCategory::Effect:
            slot = &_data.effect;
            break;
        default:
            return false;
    }
    *slot = std::string(id);
    Save();
    return true;
}

void PlimoInventory::ResetProgress() {
    // The emptied record is still stored under the key, and the welcome flag is untouched, so a
    // reset does not bring the welcome coins again once they were given.
    _data = Data{};
    Save();
}

void PlimoInventory::Save() {
    Prefs::SetString(_key, ToJson(_data));
    Prefs::SaveInBackground();
}

}  // namespace plimo
