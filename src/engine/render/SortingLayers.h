#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Named sorting layers for renderers. A renderer stores the layer's rank: lower ranks are drawn
// first. "Default" has rank 0 and always exists.
class SortingLayers {
  public:
    static constexpr int kDefault = 0;

    // Adds or renames the layer of a rank.
    static void Define(std::string name, int rank);
    // The rank of a named layer, if it exists.
    static std::optional<int> Rank(std::string_view name);
    // The name of a rank ("" when none is defined).
    static std::string_view Name(int rank);
};

}  // namespace engine
