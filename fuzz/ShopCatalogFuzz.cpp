// The shop catalogue, read the way the shop and the run's cosmetics ask for it.
#include "FuzzFiles.h"
#include "services/ShopCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plimo::fuzz::FuzzFiles::Write(std::string(plimo::ShopCatalog::ResourcePath) + ".json", data,
                                  size);
    plimo::ShopCatalog::Active();
    return 0;
}
