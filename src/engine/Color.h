#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Linear RGBA colour, each channel 0..1 (values outside are kept; they clamp when drawn).
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }

    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("white", "red", ...).
    static std::optional<Color> ParseHtml(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }

    // Relative luminance (0 black to 1 white), the channels read as the sRGB values they are
    // drawn with; alpha is ignored.
    static float Luminance(const Color& c);
    // How well one colour reads on the other: the ratio of their luminances, 1 to 21.
    static float Contrast(const Color& x, const Color& y);

    // 8-bit channel, rounded and clamped.
    static constexpr uint8_t ToByte(float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<uint8_t>(v * 255.f + 0.5f);
    }
};

}  // namespace engine
