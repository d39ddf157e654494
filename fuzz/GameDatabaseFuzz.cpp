// The designers' tables as the run reads them: "GameDatabase" from the resources, then the
// lookups the climb makes.
#include "FuzzFiles.h"
#include "services/GameTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plimo::fuzz::FuzzFiles::Write("GameDatabase.json", data, size);
    plimo::GameTables::Reset();
    if (plimo::GameTables::Database()) {
        plimo::GameTables::CurrentMode();
        plimo::GameTables::ScaleGold(100);
        plimo::GameTables::ScaleMonsterStat(100);
        for (const auto& mode : plimo::GameTables::Modes())
            plimo::GameTables::SetMode(mode.id);
        plimo::GameTables::Augments();
        plimo::GameTables::Text("climb_height", "{0} m", 12);
    }
    return 0;
}
