// The stored top runs: read and added to the way a finished run does, and what is written
// reads back the same.
#include <chrono>
#include <cstdlib>

#include "FuzzFiles.h"
#include "engine/Prefs.h"
#include "services/RunRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using plimo::RunRecords;
    plimo::fuzz::FuzzFiles::Root();
    engine::Prefs::SetString(RunRecords::Key(), plimo::fuzz::FuzzFiles::Text(data, size));
    const auto before = RunRecords::Top();
    RunRecords::Add(57, std::chrono::sys_seconds{std::chrono::seconds{1767000000}});
    const auto after = RunRecords::Top();
    if (after.size() > static_cast<size_t>(RunRecords::Count)) std::abort();
    if (RunRecords::Parse(RunRecords::Format(before)) != before) std::abort();
    return 0;
}
