#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/render/PixelBytes.h"

namespace engine {

// An RGBA8 picture in memory, rows stored from the top (as in a PNG file). Pixel accessors take
// coordinates with the origin at the bottom left, like the rest of the engine.
class Image {
  public:
    Image() = default;
    Image(int width, int height);  // transparent black

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    // 4 bytes per pixel (r, g, b, a), rows top to bottom, no padding.
    const PixelBytes& Rgba() const { return rgba_; }
    PixelBytes& Rgba() { return rgba_; }

    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        constexpr bool operator==(const Pixel&) const = default;
        Color ToColor() const { return Color::FromBytes(r, g, b, a); }
        // Each channel rounded and clamped to a byte.
        static constexpr Pixel FromColor(const Color& c) {
            return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
        }
    };
    // Origin bottom left; out-of-range reads give transparent black, writes are ignored.
    Pixel At(int x, int y) const;
    void Set(int x, int y, Pixel p);

    // Reads a PNG (or any format the image library knows); empty with a reason on failure.
    static std::optional<Image> Load(const std::filesystem::path& file,
                                     std::string* error = nullptr);
    // Writes a PNG; false (and a log line) when the file cannot be written.
    bool SavePng(const std::filesystem::path& file) const;

  private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Where pixel (x, y), origin bottom left, starts in the top-down rows.
    size_t Offset(int x, int y) const {
        return (static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) +
                static_cast<size_t>(x)) *
               4;
    }

    int width_ = 0;
    int height_ = 0;
    PixelBytes rgba_;
};

}  // namespace engine
