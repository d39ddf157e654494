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
// A texture loaded from a file keeps one copy of its pixels: its own until the renderer holds
// them, then only the renderer's (they are read from the file again if asked for later).
class Texture : public std::enable_shared_from_this<Texture> {
  public:
    static std::shared_ptr<Texture> Create(int width, int height,
                                           FilterMode filter = FilterMode::Bilinear,
                                           WrapMode wrap = WrapMode::Clamp);
    // Single-channel coverage drawn as white with that alpha (glyph atlases), starting clear: it
    // keeps one byte a pixel, and the renderer is handed RGBA. Any other write than
    // SetCoverage, or a look at Pixels(), makes it an RGBA texture like the others.
    static std::shared_ptr<Texture> CreateCoverage(int width, int height,
                                                   FilterMode filter = FilterMode::Bilinear,
                                                   WrapMode wrap = WrapMode::Clamp);
    // A texture holding a copy of an image's pixels (already applied).
    static std::shared_ptr<Texture> FromImage(const Image& image,
                                              FilterMode filter = FilterMode::Bilinear,
                                              WrapMode wrap = WrapMode::Clamp);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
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
    const Image& Pixels() const {
        if (fromFile_) RestorePixels();
        if (heldPart_) HoldWhole();
        if (HoldsCoverage()) ExpandCoverage();
        return image_;
    }
    bool HoldsCoverage() const { return !coverage_.empty(); }
    // For the renderer: a region's rows, top first, as RGBA (4 bytes a pixel, region.width a
    // row).
    void CopyRgba(const RectInt& region, std::vector<uint8_t>& out) const;
    // Loaded from a picture file and not written to since.
    bool FromFile() const { return fromFile_; }
    const std::filesystem::path& SourceFile() const { return source_; }

    // For the renderer: what changed since the last upload.
    uint64_t Version() const { return version_; }
    std::optional<RectInt> DirtyRegion() const { return applied_; }

    // A texture of the file's stated size whose pixels are read from the file when first
    // needed (or when PictureDecoder's batch ends).
    static std::shared_ptr<Texture> FromFileLater(const std::filesystem::path& file, int width,
                                                  int height);
    // Reads a deferred or given-back texture's pixels now; false when the file cannot be read.
    bool RestorePixels() const;

    // A file's texture lets its pixels go, here and in the renderer (a picture nothing shows for
    // a while); they are read from the file again when next needed, or ahead of that by
    // LoadAhead. Nothing happens to a texture written in code.
    void Unload();
    // Starts reading an unloaded texture's pixels in the background.
    void LoadAhead();
    // The pixels are at hand: here, in the renderer, or read in the background and waiting.
    bool Loaded() const;
    // Unloaded and not asked for since (a scene load that deferred it leaves it unread).
    bool Unloaded() const { return unloaded_; }

  private:
    friend class TextureCache;
    friend struct ResourceLoader<Texture>;
    Texture(int width, int height, FilterMode filter, WrapMode wrap);
    void MarkDirty(const RectInt& region);
    // Before a write: the pixels are here and no longer the file's.
    void Own();
    // The renderer holds the pixels of a file's texture: ours go.
    void GiveBackPixels() const;
    // The coverage becomes RGBA pixels.
    void ExpandCoverage() const;
    // A file's pixels: `pixels` holds part `held` of the picture (rows from the top).
    void Hold(Image pixels, const RectInt& held) const;
    // A file's pixels kept cut down (heldPart_) are put back in a whole picture.
    void HoldWhole() const;

    mutable Image image_;
    // Set while image_ holds only this part of a file's picture (rows from the top); every byte
    // outside it is zero.
    mutable std::optional<RectInt> heldPart_;
    // Instead of image_ while the texture holds coverage only (rows from the top).
    mutable std::vector<uint8_t> coverage_;
    int width_ = 0;
    int height_ = 0;
    // Set while the pixels are the file's: they may be away (still decoding, or given back).
    std::filesystem::path source_;
    bool fromFile_ = false;
    mutable bool pixelsAway_ = false;
    mutable bool unloaded_ = false;
    mutable bool unreadable_ = false;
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
    // Loaded again while a scene is built after it was unloaded: read beside the scene's others.
    static void Reused(const std::shared_ptr<Texture>& texture);
};

}  // namespace engine
