/*
 * Converts text between UTF-8, UTF-16 and code points, and adds white space and ASCII case
 * helpers. CodePoints decodes UTF-8 and ToUtf16 builds on it, while both ToUtf8 overloads encode
 * through AppendUtf8. The functions share no state, so the order of calls does not matter. Input
 * that cannot be decoded becomes U+FFFD in the output instead of an error.
 */
#include "engine/Unicode.h"

#include <cctype>

namespace engine {

std::u32string Unicode::CodePoints(std::string_view s) {
    std::u32string out;
    // A byte yields at most one code point, so the byte count is an upper bound and the loop does
    // not reallocate.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // A stray continuation byte or one from 0xF8 up cannot start a sequence.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The lead byte promises `extra` continuation bytes; all must be there.
        bool ok = i + static_cast<size_t>(extra) < s.size();
        // When the sequence would run past the end, ok is already false and the loop reads
        // nothing.
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            // Shifts in six payload bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // Consumes the lead byte alone, so what follows is decoded afresh: E2 41 gives U+FFFD
            // and then 'A'.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::u16string Unicode::ToUtf16(std::string_view utf8) {
    std::u16string out;
    for (char32_t cp : CodePoints(utf8)) {
        if (cp >= 0x10000) {
            // Splits the remaining 20 bits into two halves: U+1F600 leaves 0xF600, giving D83D and
            // DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

void Unicode::AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Unicode::ToUtf8(std::u32string_view cps) {
    std::string out;
    for (char32_t cp : cps)
        AppendUtf8(out, cp);
    return out;
}

std::string Unicode::ToUtf8(std::u16string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t u = s[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] < 0xE000) {
            // Reverses the split in ToUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The extra increment then skips the low half.
            u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            u = 0xFFFD;
        }
        AppendUtf8(out, u);
    }
    return out;
}

bool Unicode::IsWhiteSpace(char32_t c) {
    switch (c) {
        case 0x09:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x20:
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

std::string Unicode::ToLowerAscii(std::string_view text) {
    std::string out(text);
    // The unsigned char cast is required because std::tolower is undefined for negative values
    // other than EOF, which bytes above 0x7F become where char is signed.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Unicode::ContainsIgnoreCase(std::string_view text, std::string_view fragment) {
    // An empty fragment is found at position 0, so it counts as contained in any text.
    return ToLowerAscii(text).find(ToLowerAscii(fragment)) != std::string::npos;
}

}  // namespace engine
