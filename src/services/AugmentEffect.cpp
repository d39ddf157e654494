/*
 * Reads one stat change from a JSON object, rejecting any other value and using 0 as the amount's
 * fallback.
 */
#include "services/AugmentEffect.h"

#include "services/JsonFields.h"

namespace plimo {

std::optional<AugmentEffect> AugmentEffect::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    return AugmentEffect{JsonFields::String(json, "stat"), JsonFields::Float(json, "amount", 0)};
}

}  // namespace plimo
