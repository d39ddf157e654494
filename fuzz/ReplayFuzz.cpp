// A replay file, read by the reader that --replay uses.
#include "FuzzFiles.h"
#include "engine/input/InputReplay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = plimo::fuzz::FuzzFiles::Write("input.replay", data, size);
    std::string error;
    engine::InputReplay::Load(file, error);
    return 0;
}
