// The settings store opened on a file of any bytes: it reads what it can or starts afresh,
// and then stores and reads back a value.
#include <cstdlib>

#include "FuzzFiles.h"
#include "engine/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path folder = plimo::fuzz::FuzzFiles::Root() / "data";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    const fs::path file =
        plimo::fuzz::FuzzFiles::Write(std::string("data/") + engine::Prefs::kFileName, data, size);
    engine::Prefs::Open(file);
    engine::Prefs::GetString("TopRuns");
    engine::Prefs::GetInt("PlimoLeap.Coins");
    engine::Prefs::SetInt("fuzz.written", 7);
    engine::Prefs::Save();
    engine::Prefs::Close();
    engine::Prefs::Open(file);
    if (engine::Prefs::GetInt("fuzz.written") != 7) std::abort();
    engine::Prefs::Close();
    return 0;
}
