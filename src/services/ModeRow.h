#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace plimo {

// A play mode: its name and the factors it puts on the hand and the rewards.
struct ModeRow {
    std::string id;
    std::string nameKey;
    float handSpeedMul = 1;
    float handDamageMul = 1;
    float goldMul = 1;
    float monsterStatMul = 1;

    // Older data names the hand factors "gasSpeedMul" and "gasDamageMul".
    static std::optional<ModeRow> FromJson(const nlohmann::json& json);
};

}  // namespace plimo
