#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

// One character of a text after its markup is read, with the style the markup gave it.
struct StyledChar {
    char32_t c = 0;
    std::optional<Color> color;
    bool bold = false;
};

// The markup texts understand: <color=#rrggbb> (also #rgb, #rrggbbaa or a colour name) with
// </color>, and <b> with </b>, nested. A tag without its partner, a mismatched closing tag or
// an unknown tag is drawn as plain text.
class RichText {
  public:
    static std::vector<StyledChar> Parse(std::u32string_view text, bool richText);
};

}  // namespace engine
