#include "services/PlimoInventory.h"

namespace plimo {

PlimoInventory& PlimoInventory::Current() {
    static PlimoInventory inventory;
    return inventory;
}

void PlimoInventory::AddCoins(int) {}

bool PlimoInventory::SpendCoins(int) {
    return false;
}

}  // namespace plimo
