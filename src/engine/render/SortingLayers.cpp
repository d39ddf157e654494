/*
 * One map shared by the whole program, seeded with "Default" at rank 0, ties ranks to names.
 * Lookup by rank uses the map's key, while lookup by name walks the entries from the lowest rank
 * up.
 */
#include "engine/render/SortingLayers.h"

#include <map>

namespace engine {
namespace {

std::map<int, std::string>& Layers() {
    static std::map<int, std::string> layers{{SortingLayers::kDefault, "Default"}};
    return layers;
}

}  // namespace

void SortingLayers::Define(std::string name, int rank) {
    // A name names one layer only.
    std::erase_if(Layers(), [&](const auto& entry) {
        return entry.second == name && entry.first != kDefault;
    });
    // Rank 0 is left as it is.
    if (rank == kDefault) return;
    Layers()[rank] = std::move(name);
}

std::optional<int> SortingLayers::Rank(std::string_view name) {
    for (const auto& [rank, n] : Layers()) {
        if (n == name) return rank;
    }
    return std::nullopt;
}

std::string_view SortingLayers::Name(int rank) {
    auto it = Layers().find(rank);
    return it == Layers().end() ? std::string_view{} : std::string_view{it->second};
}

}  // namespace engine
