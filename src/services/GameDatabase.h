#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/AugmentRow.h"
#include "services/ModeRow.h"
#include "services/TextRow.h"

namespace plimo {

// The designers' tables: play modes, gameplay texts and augment cards.
struct GameDatabase {
    std::string defaultModeId = "normal";
    std::vector<ModeRow> modes;
    std::vector<TextRow> texts;
    std::vector<AugmentRow> augments;

    // Null or malformed entries are left out; a document that is not an object is no database.
    static std::optional<GameDatabase> FromJson(const nlohmann::json& json);
};

}  // namespace plimo
