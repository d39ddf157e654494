#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plimo {

// One drop shadow of a layer in the layout export, in design pixels (y down).
struct PlimoFigmaShadow {
    float x = 0;
    float y = 0;
    float blur = 0;  // 0 is a hard shadow
    std::vector<float> color;

    static PlimoFigmaShadow FromJson(const nlohmann::json& json);
};

}  // namespace plimo
