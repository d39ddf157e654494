#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Color.h"
#include "engine/Vec2.h"

namespace engine {
class Sprite;
}

namespace plimo {

// Tolerant reads of data-asset fields: a missing field or one of the wrong type gives the
// default, so one bad value never discards a whole asset.
class JsonFields {
  public:
    static std::string String(const nlohmann::json& object, std::string_view name,
                              std::string_view fallback = "");
    static float Float(const nlohmann::json& object, std::string_view name, float fallback);
    static bool Has(const nlohmann::json& object, std::string_view name);
    // The sprite at the resource path the field names; null for a missing or empty path.
    static std::shared_ptr<engine::Sprite> SpriteAt(const nlohmann::json& object,
                                                    std::string_view name);
    // "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1.
    static std::optional<engine::Color> ColorAt(const nlohmann::json& object,
                                                std::string_view name);
    // [x, y].
    static std::optional<engine::Vec2> Vec2At(const nlohmann::json& object, std::string_view name);

    // The string members of a JSON object (the others left out); empty for anything else.
    static std::map<std::string, std::string, std::less<>> StringMembers(
        const nlohmann::json& object);

    // The rows of an array field that read as T; null and malformed elements are left out.
    template <class T>
    static std::vector<T> Rows(const nlohmann::json& object, std::string_view name) {
        std::vector<T> rows;
        auto it = object.find(name);
        if (it == object.end() || !it->is_array()) return rows;
        for (const nlohmann::json& element : *it) {
            if (!element.is_object()) continue;
            if (std::optional<T> row = T::FromJson(element)) rows.push_back(std::move(*row));
        }
        return rows;
    }
};

}  // namespace plimo
