#include "services/JsonFields.h"

namespace plimo {

std::string JsonFields::String(const nlohmann::json& object, std::string_view name,
                               std::string_view fallback) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

float JsonFields::Float(const nlohmann::json& object, std::string_view name, float fallback) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_number()) return fallback;
    return it->get<float>();
}

bool JsonFields::Has(const nlohmann::json& object, std::string_view name) {
    return object.find(name) != object.end();
}

}  // namespace plimo
