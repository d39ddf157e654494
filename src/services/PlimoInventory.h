#pragma once

namespace plimo {

// The player's coins and items. Nothing is stored yet: the run can already ask for coins and
// pay out, but the purse stays empty until the inventory is built.
class PlimoInventory {
  public:
    static PlimoInventory& Current();

    int Coins() const { return 0; }
    void AddCoins(int amount);
    bool SpendCoins(int amount);
};

}  // namespace plimo
