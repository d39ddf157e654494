// The stored inventory record: read from the settings store as the inventory does on first
// use, and what it writes back reads back the same.
#include <cstdlib>

#include "FuzzFiles.h"
#include "engine/Prefs.h"
#include "services/PlimoInventory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using plimo::PlimoInventory;
    plimo::fuzz::FuzzFiles::Root();
    const std::string_view text = plimo::fuzz::FuzzFiles::Text(data, size);
    engine::Prefs::SetString("fuzz.inventory", text);
    PlimoInventory inventory("fuzz.inventory");
    inventory.Coins();
    inventory.Owns("plimo_cap");
    const std::string written = PlimoInventory::ToJson(inventory.Record());
    const auto again = PlimoInventory::FromJson(written);
    if (!again || !(*again == inventory.Record())) std::abort();
    return 0;
}
