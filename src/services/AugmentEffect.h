#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace plimo {

// One stat change of an augment card.
struct AugmentEffect {
    std::string stat;
    float amount = 0;

    static std::optional<AugmentEffect> FromJson(const nlohmann::json& json);
};

}  // namespace plimo
