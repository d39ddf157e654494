#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/RectInt.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };
// Row order of pixel blocks handed to a texture.
enum class RowOrder { BottomUp, TopDown };

// An RGBA8 texture. Pixels live in memory and are written from code; Apply() hands the changes
// to the renderer, which uploads them before the next draw that uses the texture. Shared by
// sprites through std::shared_ptr; works without a renderer (tests, before the window opens).
class Texture : public std::enable_shared_from_this<Texture> {
  public:
    static std::shared_ptr<Texture> Create(int width, int height,
                                           FilterMode filter = FilterMode::Bilinear,
                                           WrapMode wrap = WrapMode::Clamp);
    // A texture holding a copy of an image's pixels (already applied).
    static std::shared_ptr<Texture> FromImage(const Image& image,
                                              FilterMode filter = FilterMode::Bilinear,
                                              WrapMode wrap = WrapMode::Clamp);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return image_.Width(); }
    int Height() const { return image_.Height(); }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode filter);
    WrapMode Wrap() const { return wrap_; }
    void SetWrap(WrapMode wrap) { wrap_ = wrap; }

    // Origin bottom left; out-of-range writes are ignored.
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    // Every pixel, row by row from the bottom (Width() * Height() entries; shorter spans fill
    // what they cover).
    void SetPixels(std::span<const Color> pixels);
    void Fill(const Color& color);
    // A block of RGBA8 pixels (4 bytes each, `region.width` per row) into `region`.
    void SetPixelsRgba(const RectInt& region, std::span<const uint8_t> rgba,
                       RowOrder order = RowOrder::BottomUp);
    // A block of single-channel coverage written as white with that alpha (glyph atlases);
    // `pitch` bytes per row (0: region.width).
    void SetCoverage(const RectInt& region, std::span<const uint8_t> coverage, int pitch = 0,
                     RowOrder order = RowOrder::TopDown);

    // Makes the pixel changes since the last call visible to drawing.
    void Apply();

    // The pixels as written (including changes not yet applied).
    const Image& Pixels() const { return image_; }

    // For the renderer: what changed since the last upload.
    uint64_t Version() const { return version_; }
    std::optional<RectInt> DirtyRegion() const { return applied_; }

  private:
    friend class TextureCache;
    Texture(int width, int height, FilterMode filter, WrapMode wrap);
    void MarkDirty(const RectInt& region);

    Image image_;
    std::string name_;
    FilterMode filter_;
    WrapMode wrap_;
    uint64_t version_ = 1;
    std::optional<RectInt> pending_;          // written, not yet applied (image rows, top-down)
    mutable std::optional<RectInt> applied_;  // applied, not yet uploaded (image rows, top-down)
    // The renderer's copy; owned by the renderer that made it (TextureCache).
    mutable void* native_ = nullptr;
    mutable uint64_t nativeOwner_ = 0;
    mutable uint64_t uploadedVersion_ = 0;
    mutable bool uploadedLinear_ = false;
};

// Textures load from PNG files by resource path: Resources::Load<Texture>("PlimoLeap/Climb/cup").
template <>
struct ResourceLoader<Texture> {
    static constexpr std::initializer_list<const char*> kExtensions{".png"};
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file, std::string_view path);
};

}  // namespace engine
