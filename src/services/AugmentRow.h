#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/AugmentEffect.h"

namespace plimo {

// An augment card. Older cards carry a single effect in `stat` and `amount`; newer ones list
// their effects.
struct AugmentRow {
    std::string id;
    std::string nameKey;
    std::string descKey;
    std::string kind;
    std::string stat;
    float amount = 0;
    std::string family;
    std::vector<AugmentEffect> effects;

    // The cards of this game's deck; other ids in the data are never dealt.
    static const std::set<std::string>& PlimoLeapCards();

    // The listed effects, or the single older effect when none are listed.
    std::vector<AugmentEffect> AllEffects() const;
    bool TouchesHand() const;
    bool InPlimoLeap() const;

    static std::optional<AugmentRow> FromJson(const nlohmann::json& json);
};

}  // namespace plimo
