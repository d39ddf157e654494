/*
 * Builds a mode from a JSON object through JsonFields, so a missing or mistyped factor keeps the
 * default set in ModeRow.
 */
#include "services/ModeRow.h"

#include "services/JsonFields.h"

namespace plimo {

std::optional<ModeRow> ModeRow::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    ModeRow row;
    row.id = JsonFields::String(json, "id");
    row.nameKey = JsonFields::String(json, "nameKey");
    // The older name is read as the fallback of the newer: handSpeedMul 1.5 beside gasSpeedMul 2
    // gives 1.5, gasSpeedMul alone gives 2.
    row.handSpeedMul = JsonFields::Float(json, "handSpeedMul",
                                         JsonFields::Float(json, "gasSpeedMul", row.handSpeedMul));
    row.handDamageMul = JsonFields::Float(
        json, "handDamageMul", JsonFields::Float(json, "gasDamageMul", row.handDamageMul));
    row.goldMul = JsonFields::Float(json, "goldMul", row.goldMul);
    row.monsterStatMul = JsonFields::Float(json, "monsterStatMul", row.monsterStatMul);
    return row;
}

}  // namespace plimo
