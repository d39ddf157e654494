/*
 * Builds the database from one JSON object, reading each table with the same row helper and
 * passing the field's initial default mode along as the fallback.
 */
#include "services/GameDatabase.h"

#include "services/JsonFields.h"

namespace plimo {

std::optional<GameDatabase> GameDatabase::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    GameDatabase db;
    db.defaultModeId = JsonFields::String(json, "defaultModeId", db.defaultModeId);
    db.modes = JsonFields::Rows<ModeRow>(json, "modes");
    db.texts = JsonFields::Rows<TextRow>(json, "texts");
    db.augments = JsonFields::Rows<AugmentRow>(json, "augments");
    return db;
}

}  // namespace plimo
