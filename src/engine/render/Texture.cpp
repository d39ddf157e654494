/*
 * Keeps a picture's pixels in memory as RGBA or as one coverage byte each, or only the path to
 * read them from again. Edits gather in a pending region, and applying merges it into the applied
 * region and raises the version. Pixels that came from a file can be dropped and restored later.
 * Writing to such a texture first makes it own its pixels and cuts the link to the file, so that
 * edits are not lost to a later unload.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

#include "engine/Resources.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// A file's picture: the one decoded ahead for it, or decoded now; empty when unreadable.
std::optional<PictureDecoder::Picture> TakePicture(const std::filesystem::path& file) {
    // The outer optional says whether a result was handed over, the inner one whether it could be
    // decoded. A failure handed over is returned as it is, without decoding again.
    if (std::optional<std::optional<PictureDecoder::Picture>> handed = PictureDecoder::Take(file))
        return std::move(*handed);
    std::optional<Image> image = PictureDecoder::Decode(file);
    if (!image) return std::nullopt;
    const int w = image->Width(), h = image->Height();
    return PictureDecoder::Picture{w, h, {0, 0, w, h}, std::move(*image)};
}

// The smallest box around both, including unchanged pixels between them: {0, 0, 2, 2} and {5, 5,
// 1, 1} give {0, 0, 6, 6}.
RectInt Union(const std::optional<RectInt>& a, const RectInt& b) {
    if (!a) return b;
    int x0 = std::min(a->x, b.x), y0 = std::min(a->y, b.y);
    int x1 = std::max(a->xMax(), b.xMax()), y1 = std::max(a->yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Texture::Texture(int width, int height, FilterMode filter, WrapMode wrap)
    : image_(width, height),
      width_(image_.Width()),
      height_(image_.Height()),
      filter_(filter),
      wrap_(wrap) {}

Texture::~Texture() {
    TextureCache::Release(native_, nativeOwner_);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, FilterMode filter, WrapMode wrap) {
    return std::shared_ptr<Texture>(new Texture(width, height, filter, wrap));
}

// Leaves the RGBA image at size 0 and stores one byte per pixel, a quarter of the memory. Negative
// sizes count as 0.
std::shared_ptr<Texture> Texture::CreateCoverage(int width, int height, FilterMode filter,
                                                 WrapMode wrap) {
    auto texture = Create(0, 0, filter, wrap);
    texture->width_ = std::max(width, 0);
    texture->height_ = std::max(height, 0);
    texture->coverage_.assign(
        static_cast<size_t>(texture->width_) * static_cast<size_t>(texture->height_), 0);
    texture->MarkDirty({0, 0, texture->width_, texture->height_});
    texture->Apply();
    return texture;
}

// Becomes ordinary RGBA: white everywhere, with the coverage as alpha.
void Texture::ExpandCoverage() const {
    if (!HoldsCoverage()) return;
    image_ = Image(width_, height_);
    PixelBytes& rgba = image_.Rgba();
    for (size_t i = 0; i < coverage_.size(); ++i) {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = coverage_[i];
    }
    // Swapping with an empty vector frees the memory, which clear() would not have to do.
    std::vector<uint8_t>().swap(coverage_);
}

// The region counts rows from the top, as the stored rows do. `out` is sized to the part inside
// the texture, so a region that misses it leaves `out` empty.
void Texture::CopyRgba(const RectInt& region, std::vector<uint8_t>& out) const {
    const RectInt r = RectInt::Intersect(region, {0, 0, width_, height_});
    out.resize(static_cast<size_t>(std::max(r.width, 0)) *
               static_cast<size_t>(std::max(r.height, 0)) * 4);
    if (r.Empty()) return;
    const auto w = static_cast<size_t>(width_);
    uint8_t* to = out.data();
    // Expands only the requested pixels into `out`, so the texture itself keeps its compact form.
    if (HoldsCoverage()) {
        for (int y = r.y; y < r.yMax(); ++y) {
            const uint8_t* from =
                coverage_.data() + static_cast<size_t>(y) * w + static_cast<size_t>(r.x);
            for (int x = 0; x < r.width; ++x, to += 4) {
                to[0] = to[1] = to[2] = 255;
                to[3] = from[x];
            }
        }
        return;
    }
    const PixelBytes& rgba = Pixels().Rgba();
    // Copying from a buffer that does not match the texture's size could read past its end.
    if (rgba.size() != w * static_cast<size_t>(height_) * 4) return;
    const size_t row = static_cast<size_t>(r.width) * 4;
    for (int y = r.y; y < r.yMax(); ++y, to += row)
        std::memcpy(to, rgba.data() + (static_cast<size_t>(y) * w + static_cast<size_t>(r.x)) * 4,
                    row);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, FilterMode filter, WrapMode wrap) {
    auto texture = Create(0, 0, filter, wrap);
    texture->image_ = image;
    texture->width_ = image.Width();
    texture->height_ = image.Height();
    texture->MarkDirty({0, 0, image.Width(), image.Height()});
    texture->Apply();
    return texture;
}

// Only the size and the path are known at this point; the pixels are marked as away until
// something needs them.
std::shared_ptr<Texture> Texture::FromFileLater(const std::filesystem::path& file, int width,
                                                int height) {
    auto texture = Create(0, 0);
    texture->width_ = width;
    texture->height_ = height;
    texture->source_ = file;
    texture->fromFile_ = true;
    texture->pixelsAway_ = true;
    texture->MarkDirty({0, 0, width, height});
    texture->Apply();
    return texture;
}

bool Texture::RestorePixels() const {
    if (!pixelsAway_) return !unreadable_;
    // Cleared before the read, so that after a failure the next call answers from `unreadable_`
    // instead of decoding and reporting again.
    pixelsAway_ = false;
    unloaded_ = false;
    std::optional<PictureDecoder::Picture> picture = TakePicture(source_);
    // The size was fixed when the texture was made, and sprites derive their coordinates from it,
    // so a picture of another size counts as unreadable.
    if (!picture || picture->width != width_ || picture->height != height_) {
        // Drawn as nothing, like a picture that is not there.
        unreadable_ = true;
        Resources::ReportBroken(typeid(Texture), name_, source_);
        return false;
    }
    Hold(std::move(picture->pixels), picture->held);
    return true;
}

void Texture::Hold(Image pixels, const RectInt& held) const {
    image_ = std::move(pixels);
    heldPart_.reset();
    // An unset part means that `image_` covers the whole texture; otherwise `image_` has only the
    // part's size.
    if (held != RectInt{0, 0, width_, height_}) heldPart_ = held;
}

// Puts a partial picture at its place in a full-sized one. With a width of 100 and a part at (10,
// 20), the first row goes to byte 20 * 400 + 40 = 8040.
void Texture::HoldWhole() const {
    if (!heldPart_) return;
    const RectInt part = *heldPart_;
    Image whole(width_, height_);
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    const size_t partRow = static_cast<size_t>(part.width) * 4;
    for (int y = 0; y < part.height; ++y)
        std::memcpy(whole.Rgba().data() + static_cast<size_t>(part.y + y) * rowBytes +
                        static_cast<size_t>(part.x) * 4,
                    image_.Rgba().data() + static_cast<size_t>(y) * partRow, partRow);
    image_ = std::move(whole);
    heldPart_.reset();
}

void Texture::Unload() {
    // Without a file the pixels could not be read back, so such textures are left alone.
    if (!fromFile_) return;
    TextureCache::Release(native_, nativeOwner_);
    native_ = nullptr;
    nativeOwner_ = 0;
    uploadedVersion_ = 0;
    PictureDecoder::Discard(std::move(image_));
    image_ = Image();
    heldPart_.reset();
    pixelsAway_ = true;
    unloaded_ = true;
    PictureDecoder::Forget(source_);
    // The new version covers the whole area, since neither the renderer's copy nor the pixels are
    // left.
    MarkDirty({0, 0, width_, height_});
    Apply();
}

void Texture::LoadAhead() {
    unloaded_ = false;
    // Decoding ahead is needed only when both the pixels and the renderer's copy are gone.
    if (fromFile_ && pixelsAway_ && !native_) PictureDecoder::Prefetch(source_);
}

// A renderer's copy is enough to count as loaded, even with the pixels away.
bool Texture::Loaded() const {
    if (!pixelsAway_ || native_) return true;
    return fromFile_ && PictureDecoder::Decoded(source_);
}

// Unlike unloading, this keeps the renderer's copy and the version, and drops only the pixels that
// can be read again.
void Texture::GiveBackPixels() const {
    if (!fromFile_ || pixelsAway_) return;
    // Freed at once: the renderer's copy has just been made, and both at a time cost memory.
    image_ = Image();
    heldPart_.reset();
    pixelsAway_ = true;
}

// Called before pixels are written. The order matters: restoring needs `source_`, and a partial
// picture must be made whole before edits address it by full-size coordinates. Once `fromFile_` is
// false, unloading and giving back no longer touch the pixels.
void Texture::Own() {
    ExpandCoverage();
    if (!fromFile_) return;
    RestorePixels();
    HoldWhole();
    // An unreadable file leaves a new image of the expected size to write on.
    if (unreadable_) image_ = Image(width_, height_);
    unreadable_ = false;
    fromFile_ = false;
    source_.clear();
}

void Texture::SetFilter(FilterMode filter) {
    filter_ = filter;
}

// Takes rows counted from the top, while the pixel setters count y from the bottom and convert.
// The region waits in `pending_` until it is applied.
void Texture::MarkDirty(const RectInt& region) {
    RectInt clipped = RectInt::Intersect(region, {0, 0, Width(), Height()});
    if (clipped.Empty()) return;
    pending_ = Union(pending_, clipped);
}

void Texture::SetPixel(int x, int y, const Color& color) {
    Own();
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    image_.Set(x, y, Image::Pixel::FromColor(color));
    // In a texture 64 high, y 0 is stored row 63.
    MarkDirty({x, Height() - 1 - y, 1, 1});
}

Color Texture::GetPixel(int x, int y) const {
    return Pixels().At(x, y).ToColor();
}

void Texture::SetPixels(std::span<const Color> pixels) {
    Own();
    const int w = Width(), h = Height();
    // Extra colours are ignored, and too few leave the remaining pixels as they were. A width of 0
    // makes the count 0, so the loop never divides by it.
    size_t count = std::min(pixels.size(), static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < count; ++i) {
        // Colours run row by row from the bottom: with a width of 8, index 10 is pixel (2, 1).
        image_.Set(static_cast<int>(i % static_cast<size_t>(w)),
                   static_cast<int>(i / static_cast<size_t>(w)),
                   Image::Pixel::FromColor(pixels[i]));
    }
    MarkDirty({0, 0, w, h});
}

void Texture::Fill(const Color& color) {
    Own();
    const Image::Pixel px = Image::Pixel::FromColor(color);
    static_assert(sizeof px == 4, "a pixel is its four channel bytes");
    PixelBytes& rgba = image_.Rgba();
    for (size_t i = 0; i < rgba.size(); i += 4)
        std::memcpy(rgba.data() + i, &px, 4);
    MarkDirty({0, 0, Width(), Height()});
}

void Texture::SetPixelsRgba(const RectInt& region, std::span<const uint8_t> rgba, RowOrder order) {
    Own();
    if (region.Empty()) return;
    const size_t rowBytes = static_cast<size_t>(region.width) * 4;
    for (int row = 0; row < region.height; ++row) {
        size_t offset = static_cast<size_t>(row) * rowBytes;
        // Stops at the first row the data does not fill completely; rows before it stay written.
        if (offset + rowBytes > rgba.size()) break;
        // Row `row` of the block counted from its bottom.
        int fromBottom = order == RowOrder::BottomUp ? row : region.height - 1 - row;
        int y = region.y + fromBottom;
        for (int col = 0; col < region.width; ++col) {
            const uint8_t* p = rgba.data() + offset + static_cast<size_t>(col) * 4;
            image_.Set(region.x + col, y, {p[0], p[1], p[2], p[3]});
        }
    }
    // In a texture 64 high, a region covering y 10..14 begins at stored row 50.
    MarkDirty({region.x, Height() - region.yMax(), region.width, region.height});
}

void Texture::SetCoverage(const RectInt& region, std::span<const uint8_t> coverage, int pitch,
                          RowOrder order) {
    // A coverage texture is written in place; taking ownership would expand it to four bytes per
    // pixel.
    if (!HoldsCoverage()) Own();
    if (region.Empty()) return;
    // A pitch of 0 or less means that the rows are packed without gaps.
    if (pitch <= 0) pitch = region.width;
    for (int row = 0; row < region.height; ++row) {
        size_t offset = static_cast<size_t>(row) * static_cast<size_t>(pitch);
        // The last row needs only its own width, not a full pitch: two rows of width 5 at pitch 8
        // need 13 bytes.
        if (offset + static_cast<size_t>(region.width) > coverage.size()) break;
        int fromBottom = order == RowOrder::BottomUp ? row : region.height - 1 - row;
        int y = region.y + fromBottom;
        for (int col = 0; col < region.width; ++col) {
            const uint8_t a = coverage[offset + static_cast<size_t>(col)];
            const int x = region.x + col;
            if (!HoldsCoverage()) {
                image_.Set(x, y, {255, 255, 255, a});
            } else if (x >= 0 && y >= 0 && x < width_ && y < height_) {
                coverage_[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) +
                          static_cast<size_t>(x)] = a;
            }
        }
    }
    MarkDirty({region.x, Height() - region.yMax(), region.width, region.height});
}

// Without pending changes the version stays as it is. Otherwise the region joins those applied
// earlier, so several calls add up to one box.
void Texture::Apply() {
    if (!pending_) return;
    applied_ = Union(applied_, *pending_);
    pending_.reset();
    ++version_;
}

void ResourceLoader<Texture>::Reused(const std::shared_ptr<Texture>& texture) {
    // Looking ahead clears the unloaded mark, so reusing the same texture again in the batch does
    // not defer it twice.
    if (!texture || !PictureDecoder::Batching() || !texture->Unloaded()) return;
    texture->LoadAhead();
    PictureDecoder::Defer(texture);
}

std::shared_ptr<Texture> ResourceLoader<Texture>::Load(const std::filesystem::path& file,
                                                       std::string_view path) {
    std::shared_ptr<Texture> texture;
    if (PictureDecoder::Batching()) {
        // The size now, the pixels when the batch ends, decoded beside the others.
        if (std::optional<std::pair<int, int>> size = PictureDecoder::PngSize(file)) {
            PictureDecoder::Prefetch(file);
            texture = Texture::FromFileLater(file, size->first, size->second);
            PictureDecoder::Defer(texture);
        }
    }
    // Reached outside a batch, or when the size could not be read from the file; the picture is
    // then taken at once.
    if (!texture) {
        // Failures read as a missing resource; Resources logs that once.
        std::optional<PictureDecoder::Picture> picture = TakePicture(file);
        if (!picture || picture->width <= 0 || picture->height <= 0) return nullptr;
        texture = Texture::FromFileLater(file, picture->width, picture->height);
        texture->Hold(std::move(picture->pixels), picture->held);
        // The factory marked the pixels as away, but they have just been handed over; leaving the
        // mark would make the next restore read the file again.
        texture->pixelsAway_ = false;
    }
    texture->SetName(std::string(path));
    return texture;
}

}  // namespace engine
