#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/RectInt.h"

namespace engine {

class Texture;

// The one texture every glyph of every font is rasterised into: white with the glyph's
// coverage as alpha (one byte a pixel), packed in shelves. When it is full it starts over at
// twice the area, widening and heightening in turn (up to a limit), and bumps its generation;
// whoever holds glyph places from an older generation rebuilds.
class GlyphAtlas {
  public:
    static constexpr int kInitialSize = 1024;
    static constexpr int kMaxSize = 4096;
    static constexpr int kPadding = 1;
    // The atlas texture's name, by which a renderer knows it draws glyphs.
    static constexpr const char* kTextureName = "glyph atlas";

    static GlyphAtlas& Shared();

    // Room for a w x h block (padding added around it); empty when the atlas had to start over
    // (the caller retries, and its older places are void).
    std::optional<RectInt> Allocate(int width, int height);
    void Write(const RectInt& place, std::span<const uint8_t> coverage, int pitch);
    // Uploads what was written since the last call.
    void Apply();

    const std::shared_ptr<Texture>& GetTexture();
    // Frees textures replaced by a start-over; call once a frame before anything is drawn
    // (a frame's draw list may still point at the texture replaced during that frame).
    void ReleaseRetired() { retired_.clear(); }
    // Empty again at the first size, with a new generation: an engine starts with nothing
    // rasterised, whatever an earlier one in the process left.
    void Reset();
    int Width() const { return width_; }
    int Height() const { return height_; }
    unsigned long long Generation() const { return generation_; }
    // Glyphs rasterised into the atlas so far.
    unsigned long long Written() const { return written_; }

  private:
    GlyphAtlas();
    // Starts over at twice the area, or at the same size once at the limit.
    void Grow();
    void StartOver(int width, int height);

    std::shared_ptr<Texture> texture_;
    std::vector<std::shared_ptr<Texture>> retired_;
    int width_ = kInitialSize;
    int height_ = kInitialSize;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    unsigned long long generation_ = 1;
    unsigned long long written_ = 0;
    bool pending_ = false;
};

}  // namespace engine
