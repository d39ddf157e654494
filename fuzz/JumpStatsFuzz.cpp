// The stored jump statistics, read the way the fail rates are first asked for.
#include "FuzzFiles.h"
#include "course/JumpStats.h"
#include "engine/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using plimo::JumpStats;
    plimo::fuzz::FuzzFiles::Root();
    engine::Prefs::SetString(JumpStats::Key, plimo::fuzz::FuzzFiles::Text(data, size));
    JumpStats::ForgetLoaded();
    for (int slot = 0; slot < JumpStats::Slots; ++slot)
        JumpStats::FailRateAt(slot);
    JumpStats::Report();
    return 0;
}
