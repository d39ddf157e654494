#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/Rect.h"

namespace engine {

// Metrics of one glyph at one pixel size, in pixels (y up from the baseline), and where its
// coverage sits in the shared glyph atlas.
struct GlyphInfo {
    bool exists = false;  // the face has the character
    float advance = 0;
    // The ink box relative to the pen position on the baseline (empty for blanks).
    Rect box;
    // Atlas texture coordinates of the ink box (0..1, origin bottom left).
    Rect uv;
    unsigned long long atlasGeneration = 0;
};

struct LineMetrics {
    float ascender = 0;   // above the baseline, positive
    float descender = 0;  // below the baseline, negative
    float lineHeight = 0;
};

// A FreeType face behind a Font (the library's types stay in the source file).
class FontFace {
  public:
    static std::unique_ptr<FontFace> Open(const std::filesystem::path& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool HasCharacter(char32_t c) const;
    LineMetrics Line(int pixelSize);
    // Metrics only (no rasterising).
    const GlyphInfo& Metrics(char32_t c, int pixelSize, bool bold);
    // Metrics with the glyph rasterised into the atlas of the current generation.
    const GlyphInfo& Rasterised(char32_t c, int pixelSize, bool bold);

  private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);
    bool Load(char32_t c, int pixelSize, bool bold, bool render);

    std::unique_ptr<Impl> impl_;
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    std::unordered_map<int, LineMetrics> lines_;
};

}  // namespace engine
