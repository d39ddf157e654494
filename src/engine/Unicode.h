#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text is UTF-8 everywhere in the game; these give the UTF-16 and code-point views that
// glyph coverage and text layout need. Malformed bytes read as U+FFFD.
class Unicode {
  public:
    static std::u32string CodePoints(std::string_view utf8);
    static std::u16string ToUtf16(std::string_view utf8);
    static std::string ToUtf8(std::u32string_view codePoints);
    static std::string ToUtf8(std::u16string_view utf16);
    static void AppendUtf8(std::string& out, char32_t codePoint);
    // Unicode white space (the space separators, tab, line feeds and friends).
    static bool IsWhiteSpace(char32_t c);
    static std::string ToLowerAscii(std::string_view text);
    // Ordinal, case-insensitive (ASCII letters) containment.
    static bool ContainsIgnoreCase(std::string_view text, std::string_view fragment);
};

}  // namespace engine
