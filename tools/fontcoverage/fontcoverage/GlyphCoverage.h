#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fontcoverage {

// An inclusive range of UTF-16 code units a font has glyphs for.
using Range = std::pair<int, int>;

class GlyphCoverage {
  public:
    // The characters in the basic multilingual plane merged into sorted ranges; characters past
    // it are left out (a text's surrogate halves are then never covered, so it falls back).
    static std::vector<Range> Ranges(std::vector<char32_t> codes);
    // Every character of the font's Unicode character map; empty when it cannot be read.
    static std::optional<std::vector<char32_t>> Characters(const std::filesystem::path& font);
    // Every font file (.ttf, .otf) under root, by file stem; a later file of the same stem is
    // left out.
    static std::map<std::string, std::filesystem::path> FontsUnder(
        const std::filesystem::path& root);
    // { "<font name>": [[first, last], ...], ... }
    static std::string ToJson(const std::map<std::string, std::vector<Range>>& coverage);
};

}  // namespace fontcoverage
