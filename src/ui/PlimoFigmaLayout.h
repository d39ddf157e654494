#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ui/PlimoFigmaPage.h"

namespace plimo {

// A layout export that cannot be read, or a page it does not have.
class FigmaLayoutError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The root of the layout export: every exported page.
struct PlimoFigmaLayout {
    std::vector<PlimoFigmaPage> screens;

    // The root of the first page with this key (exact, case-sensitive), or null.
    const PlimoFigmaNode* Page(std::string_view key) const;

    static PlimoFigmaLayout FromJson(const nlohmann::json& json);
    // Throws FigmaLayoutError naming `source` when the text is not a JSON object.
    static PlimoFigmaLayout Parse(std::string_view text, std::string_view source);
};

}  // namespace plimo
