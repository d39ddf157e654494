/*
 * Checks how loose characters become sorted ranges, how ranges are written as JSON, and which
 * characters the baked fonts hold. The font test runs the whole chain, from finding fonts under a
 * folder to searching the ranges of one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "fontcoverage/GlyphCoverage.h"

namespace plimo::test {
namespace {

using fontcoverage::GlyphCoverage;
using fontcoverage::Range;

TEST(FontCoverageTest, CharactersMergeIntoSortedRangesInsideTheBasicPlane) {
    struct Case {
        std::vector<char32_t> codes;
        std::vector<Range> expected;
    } cases[] = {
        {{}, {}},
        {{'C', 'A', 'B', 'B', 'F'}, {{65, 67}, {70, 70}}},
        // Past the plane, and lone surrogate code points, are no UTF-16 characters.
        {{0x1F600, 0xD800, 0xFFFF, 0xAC00, 0xAC01}, {{0xAC00, 0xAC01}, {0xFFFF, 0xFFFF}}},
    };
    // In the second case the repeated B collapses and A to C join as 65 to 67, while F stands
    // alone; in the third, 0xFFFF is still inside the plane.
    for (const Case& c : cases)
        EXPECT_EQ(GlyphCoverage::Ranges(c.codes), c.expected);
    EXPECT_EQ(GlyphCoverage::ToJson({{"A", {{32, 126}, {44032, 55203}}}}),
              "{\"A\":[[32,126],[44032,55203]]}\n");
}

TEST(FontCoverageTest, ReadsTheCharacterMapOfTheBakedFonts) {
    auto fonts =
        GlyphCoverage::FontsUnder(std::filesystem::path(PLIMO_BAKED_RESOURCES) / "PlimoLeap");
    ASSERT_TRUE(fonts.count("Korean") && fonts.count("Bold") && fonts.count("Jua"));
    auto codes = GlyphCoverage::Characters(fonts.at("Korean"));
    ASSERT_TRUE(codes.has_value());
    auto ranges = GlyphCoverage::Ranges(*codes);
    auto covers = [&](int c) {
        for (auto [first, last] : ranges)
            if (first <= c && c <= last) return true;
        return false;
    };
    // 0xAC00 and 0xD7A3 are the first and last Hangul syllables in Unicode.
    EXPECT_TRUE(covers('A') && covers('9') && covers(0xAC00) && covers(0xD7A3));
    EXPECT_FALSE(GlyphCoverage::Characters("/no/such/font.ttf").has_value());
}

}  // namespace
}  // namespace plimo::test
