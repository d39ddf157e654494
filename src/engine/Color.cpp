/*
 * Reads HTML-style colour text and measures how bright colours are and how well they contrast.
 * ParseHtml looks up a name or decodes hex digits, and gives nullopt for text it can't read.
 * Contrast compares two Luminance results, which weight channels made linear first.
 */
#include "engine/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/Unicode.h"

namespace engine {
namespace {

// Returns -1 for a character that is no hex digit, which ParseHtml uses to reject the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names must be lower case, because ParseHtml lowers the text before comparing. It also maps
// "gray", "magenta" and "aqua" to the spellings held here.
constexpr std::array<NamedColor, 14> kNamedColors{{
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 160 / 255.f, 1}},
    {"lightblue", {173 / 255.f, 216 / 255.f, 230 / 255.f, 1}},
    {"purple", {128 / 255.f, 0, 128 / 255.f, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {192 / 255.f, 192 / 255.f, 192 / 255.f, 1}},
    {"grey", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 165 / 255.f, 0, 1}},
}};

float Linear(float srgb) {
    srgb = std::clamp(srgb, 0.f, 1.f);
    return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float Color::Luminance(const Color& c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float Color::Contrast(const Color& x, const Color& y) {
    const float a = Luminance(x), b = Luminance(y);
    // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21, equal colours
    // give 1, and the order of the arguments doesn't matter.
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

std::optional<Color> Color::ParseHtml(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower = Unicode::ToLowerAscii(text);
        if (lower == "gray") lower = "grey";
        if (lower == "magenta") lower = "fuchsia";
        if (lower == "aqua") lower = "cyan";
        for (const auto& named : kNamedColors) {
            if (named.name == lower) return named.color;
        }
        return std::nullopt;
    }
    std::string_view hex = text.substr(1);
    // Checked before any decoding, so channel never meets a -1.
    for (char c : hex) {
        if (HexDigit(c) < 0) return std::nullopt;
    }
    auto channel = [&](size_t i, bool shortForm) {
        // Times 17 doubles the digit: 8 becomes 136, which is 0x88, so "#f80" equals "#ff8800".
        if (shortForm) return HexDigit(hex[i]) * 17 / 255.f;
        return (HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.f;
    };
    switch (hex.size()) {
        case 3:
            return Color{channel(0, true), channel(1, true), channel(2, true), 1};
        case 4:
            return Color{channel(0, true), channel(1, true), channel(2, true), channel(3, true)};
        case 6:
            return Color{channel(0, false), channel(1, false), channel(2, false), 1};
        case 8:
            return Color{channel(0, false), channel(1, false), channel(2, false),
                         channel(3, false)};
        default:
            return std::nullopt;
    }
}

}  // namespace engine
