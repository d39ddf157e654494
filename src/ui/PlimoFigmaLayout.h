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
    // The largest place, size, corner, border or shadow a layer may give, in design pixels
    // (the page is 390 x 844), and the largest text size: anything past them is beyond any
    // screen.
    static constexpr float MaxExtent = 10000;
    static constexpr float MaxTextSize = 844;

    std::vector<PlimoFigmaPage> screens;

    // The root of the first page with this key (exact, case-sensitive), or null.
    const PlimoFigmaNode* Page(std::string_view key) const;

    static PlimoFigmaLayout FromJson(const nlohmann::json& json);
    // Throws FigmaLayoutError naming `source` when the text is not a JSON object, or a layer
    // has a number beyond any screen.
    static PlimoFigmaLayout Parse(std::string_view text, std::string_view source);
    // The first number of a layer beyond any screen, described; empty when there is none.
    static std::string OutOfBounds(const PlimoFigmaNode& node);
};

}  // namespace plimo
