// An idle animation's pack info, read the way a character's idle pack is loaded.
#include "FuzzFiles.h"
#include "ui/PlimoIdle.h"

namespace {
int gPack = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Packs are remembered by folder, so each input gets a folder of its own.
    const std::string folder = "fuzz" + std::to_string(gPack++);
    const auto file = plimo::fuzz::FuzzFiles::Write(
        std::string(plimo::PlimoIdle::Folder) + folder + "/idle.json", data, size);
    plimo::PlimoIdle::Info::Parse(plimo::fuzz::FuzzFiles::Text(data, size));
    plimo::PlimoIdle::ForFolder(folder);
    std::error_code ignored;
    std::filesystem::remove_all(file.parent_path(), ignored);
    return 0;
}
