/*
 * Cuts text at each separator into views, so the text must outlive the parts.
 */
#include "services/TextParts.h"

namespace plimo {

std::vector<std::string_view> TextParts::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        // With ',' as separator "a,,b" gives "a", "", "b"; an empty text gives one empty part.
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace plimo
