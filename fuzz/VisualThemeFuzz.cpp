// The climb's visual theme, read through the same asset load the current theme comes from
// (the current one is loaded once and kept for the process).
#include "FuzzFiles.h"
#include "course/PlimoVisualTheme.h"
#include "engine/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using plimo::PlimoVisualTheme;
    plimo::fuzz::FuzzFiles::Write(std::string(PlimoVisualTheme::ResourcePath) + ".json", data,
                                  size);
    engine::Resources::LoadAsset<PlimoVisualTheme>(PlimoVisualTheme::ResourcePath);
    return 0;
}
