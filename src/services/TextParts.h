#pragma once

#include <string_view>
#include <vector>

namespace plimo {

// The stored records kept as plain text are lists with a separator between their parts.
class TextParts {
  public:
    // Every part between separators, empty ones included; views into `text`.
    static std::vector<std::string_view> Split(std::string_view text, char separator);
};

}  // namespace plimo
