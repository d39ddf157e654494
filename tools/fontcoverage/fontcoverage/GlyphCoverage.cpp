/*
 * Finds the font files under a folder, reads the characters each one maps and packs them into
 * ranges written as JSON. The results pass from FontsUnder through Characters and Ranges to
 * ToJson. Files, codes and names are sorted on the way, so unchanged fonts give the same text,
 * which the tool's main relies on to leave its output file alone.
 */
#include "fontcoverage/GlyphCoverage.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <nlohmann/json.hpp>

namespace fontcoverage {

std::vector<Range> GlyphCoverage::Ranges(std::vector<char32_t> codes) {
    // Sorting lets one pass do the merging: 65, 66, 66, 68 becomes 65-66 and 68-68. A duplicate
    // falls inside the last range.
    std::sort(codes.begin(), codes.end());
    std::vector<Range> ranges;
    for (char32_t c : codes) {
        // Surrogate code points are no characters; past the plane a character takes two units.
        if (c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) continue;
        const int code = static_cast<int>(c);
        if (!ranges.empty() && code <= ranges.back().second + 1) {
            ranges.back().second = std::max(ranges.back().second, code);
        } else {
            ranges.emplace_back(code, code);
        }
    }
    return ranges;
}

std::optional<std::vector<char32_t>> GlyphCoverage::Characters(const std::filesystem::path& font) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return std::nullopt;
    FT_Face face = nullptr;
    std::optional<std::vector<char32_t>> codes;
    if (FT_New_Face(library, font.string().c_str(), 0, &face) == 0) {
        if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
            // Set only after a Unicode map is selected, so a font with an empty map gives an empty
            // list, not nullopt.
            codes.emplace();
            FT_UInt glyph = 0;
            // FreeType marks the end of the map with glyph index 0, not with a character code.
            for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0;
                 c = FT_Get_Next_Char(face, c, &glyph)) {
                codes->push_back(static_cast<char32_t>(c));
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return codes;
}

std::map<std::string, std::filesystem::path> GlyphCoverage::FontsUnder(
    const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A root that cannot be opened gives an empty map instead of an exception.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file(ec) && (ext == ".ttf" || ext == ".otf"))
            files.push_back(it->path());
    }
    // Directory order is unspecified; sorting fixes which file emplace keeps when two share a
    // stem.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::filesystem::path> fonts;
    for (const auto& file : files)
        fonts.emplace(file.stem().string(), file);
    return fonts;
}

std::string GlyphCoverage::ToJson(const std::map<std::string, std::vector<Range>>& coverage) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [name, ranges] : coverage) {
        nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
        for (const auto& [first, last] : ranges)
            pairs.push_back({first, last});
        json[name] = std::move(pairs);
    }
    return json.dump() + "\n";
}

}  // namespace fontcoverage
