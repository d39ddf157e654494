/*
 * Keeps one shared list of flight fields and passes the rope's tip through it, from the end of the
 * list to its start. Apply also clears out entries whose owner is gone when it comes to them, so
 * Count may include such entries until then.
 */
#include "course/FlightFields.h"

#include <algorithm>

namespace plimo {

std::vector<FlightFields::Entry>& FlightFields::All() {
    static std::vector<Entry> all = [] {
        std::vector<Entry> v;
        v.reserve(InitialCapacity);
        return v;
    }();
    return all;
}

int FlightFields::Count() {
    return static_cast<int>(All().size());
}

bool FlightFields::Contains(const IFlightField* field) {
    const std::vector<Entry>& all = All();
    return std::any_of(all.begin(), all.end(),
                       [field](const Entry& e) { return e.field == field; });
}

void FlightFields::Add(IFlightField* field, engine::Component* owner) {
    if (!field || Contains(field)) return;
    // The flag tells a field added without an owner from one whose owner was destroyed, as the Ref
    // is null in both cases.
    All().push_back({field, owner, owner != nullptr});
}

void FlightFields::Remove(IFlightField* field) {
    std::erase_if(All(), [field](const Entry& e) { return e.field == field; });
}

bool FlightFields::Apply(engine::Vec2 from, engine::Vec2& position, engine::Vec2& velocity,
                         float step) {
    std::vector<Entry>& all = All();
    bool reflected = false;
    for (size_t i = all.size(); i-- > 0;) {
        // A copy, because Affect may change the list and move its entries.
        const Entry entry = all[i];
        if (!entry.field || (entry.owned && !entry.owner)) {
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Affect stands left of the ||, so a field acts even after another has reflected the tip.
        reflected = entry.field->Affect(from, position, velocity, step) || reflected;
        // A field may take itself (or others) away while acting.
        if (i > all.size()) i = all.size();
    }
    return reflected;
}

}  // namespace plimo
