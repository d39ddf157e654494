/*
 * Turns JSON into card rows and answers questions about them. Both card forms go through
 * AllEffects, so the stat check treats older and newer cards alike, while deck membership depends
 * on the id alone.
 */
#include "services/AugmentRow.h"

#include <algorithm>

#include "engine/Unicode.h"
#include "services/JsonFields.h"

namespace plimo {

const std::set<std::string>& AugmentRow::PlimoLeapCards() {
    static const std::set<std::string> cards = {"long_rope",     "wide_ring",   "feather_line",
                                                "clear_sight",   "elastic_tip", "laser_warning",
                                                "frayed_rope",   "narrow_eye",  "soggy_line",
                                                "dusty_goggles", "dead_bounce", "brief_warning"};
    return cards;
}

std::vector<AugmentEffect> AugmentRow::AllEffects() const {
    // Listed effects win outright: a row with both a list and its own stat returns the list only,
    // and one with neither gives an empty vector.
    if (!effects.empty()) return effects;
    if (!stat.empty()) return {AugmentEffect{stat, amount}};
    return {};
}

bool AugmentRow::TouchesHand() const {
    std::vector<AugmentEffect> all = AllEffects();
    // A match anywhere in the stat counts, whatever its case, so "MaxHand" passes just as "hand"
    // does.
    return std::any_of(all.begin(), all.end(), [](const AugmentEffect& e) {
        return engine::Unicode::ContainsIgnoreCase(e.stat, "hand");
    });
}

bool AugmentRow::InPlimoLeap() const {
    return PlimoLeapCards().contains(id);
}

std::optional<AugmentRow> AugmentRow::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    AugmentRow row;
    row.id = JsonFields::String(json, "id");
    row.nameKey = JsonFields::String(json, "nameKey");
    row.descKey = JsonFields::String(json, "descKey");
    row.kind = JsonFields::String(json, "kind");
    row.stat = JsonFields::String(json, "stat");
    row.amount = JsonFields::Float(json, "amount", 0);
    row.family = JsonFields::String(json, "family");
    row.effects = JsonFields::Rows<AugmentEffect>(json, "effects");
    return row;
}

}  // namespace plimo
