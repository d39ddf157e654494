/*
 * Turns a JSON object into a key and value pair, and anything but an object into nullopt.
 */
#include "services/TextRow.h"

#include "services/JsonFields.h"

namespace plimo {

std::optional<TextRow> TextRow::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    return TextRow{JsonFields::String(json, "key"), JsonFields::String(json, "value")};
}

}  // namespace plimo
