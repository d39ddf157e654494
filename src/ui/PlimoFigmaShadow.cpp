/*
 * Fills one drop shadow from its export JSON; a value that is not an object gives the default
 * shadow with an empty colour.
 */
#include "ui/PlimoFigmaShadow.h"

#include <nlohmann/json.hpp>

#include "ui/FigmaJson.h"

namespace plimo {

PlimoFigmaShadow PlimoFigmaShadow::FromJson(const nlohmann::json& json) {
    PlimoFigmaShadow s;
    if (!json.is_object()) return s;
    FigmaJson::Read(json, "x", s.x);
    FigmaJson::Read(json, "y", s.y);
    FigmaJson::Read(json, "blur", s.blur);
    FigmaJson::ReadColor(json, "color", s.color);
    return s;
}

}  // namespace plimo
