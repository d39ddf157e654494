/*
 * A pair of strings read from one JSON object's "key" and "value" fields.
 */
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace plimo {

struct TextRow {
    std::string key;
    std::string value;

    static std::optional<TextRow> FromJson(const nlohmann::json& json);
};

}  // namespace plimo
