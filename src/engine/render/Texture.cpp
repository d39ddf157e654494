#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

#include "engine/render/TextureCache.h"

namespace engine {
namespace {

RectInt Union(const std::optional<RectInt>& a, const RectInt& b) {
    if (!a) return b;
    int x0 = std::min(a->x, b.x), y0 = std::min(a->y, b.y);
    int x1 = std::max(a->xMax(), b.xMax()), y1 = std::max(a->yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

// Fully transparent pixels take the average colour of their visible neighbours, so bilinear
// filtering at a picture's edge fades its own colour out instead of black.
void BleedIntoTransparent(Image& image) {
    const int w = image.Width(), h = image.Height();
    const std::vector<uint8_t> src = image.Rgba();
    std::vector<uint8_t>& dst = image.Rgba();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            if (src[i + 3] != 0) continue;
            int sum[3] = {0, 0, 0}, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    size_t j = (static_cast<size_t>(ny) * static_cast<size_t>(w) +
                                static_cast<size_t>(nx)) *
                               4;
                    if (src[j + 3] == 0) continue;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += src[j + static_cast<size_t>(c)];
                    ++n;
                }
            }
            if (n == 0) continue;
            for (int c = 0; c < 3; ++c)
                dst[i + static_cast<size_t>(c)] = static_cast<uint8_t>(sum[c] / n);
        }
    }
}

}  // namespace

Texture::Texture(int width, int height, FilterMode filter, WrapMode wrap)
    : image_(width, height), filter_(filter), wrap_(wrap) {}

Texture::~Texture() {
    TextureCache::Release(native_, nativeOwner_);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, FilterMode filter, WrapMode wrap) {
    return std::shared_ptr<Texture>(new Texture(width, height, filter, wrap));
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, FilterMode filter, WrapMode wrap) {
    auto texture = Create(image.Width(), image.Height(), filter, wrap);
    texture->image_ = image;
    texture->MarkDirty({0, 0, image.Width(), image.Height()});
    texture->Apply();
    return texture;
}

void Texture::SetFilter(FilterMode filter) {
    filter_ = filter;
}

void Texture::MarkDirty(const RectInt& region) {
    RectInt clipped = RectInt::Intersect(region, {0, 0, Width(), Height()});
    if (clipped.Empty()) return;
    pending_ = Union(pending_, clipped);
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    image_.Set(x, y, Image::Pixel::FromColor(color));
    MarkDirty({x, Height() - 1 - y, 1, 1});
}

Color Texture::GetPixel(int x, int y) const {
    return image_.At(x, y).ToColor();
}

void Texture::SetPixels(std::span<const Color> pixels) {
    const int w = Width(), h = Height();
    size_t count = std::min(pixels.size(), static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < count; ++i) {
        image_.Set(static_cast<int>(i % static_cast<size_t>(w)),
                   static_cast<int>(i / static_cast<size_t>(w)),
                   Image::Pixel::FromColor(pixels[i]));
    }
    MarkDirty({0, 0, w, h});
}

void Texture::Fill(const Color& color) {
    const Image::Pixel px = Image::Pixel::FromColor(color);
    static_assert(sizeof px == 4, "a pixel is its four channel bytes");
    std::vector<uint8_t>& rgba = image_.Rgba();
    for (size_t i = 0; i < rgba.size(); i += 4)
        std::memcpy(rgba.data() + i, &px, 4);
    MarkDirty({0, 0, Width(), Height()});
}

void Texture::SetPixelsRgba(const RectInt& region, std::span<const uint8_t> rgba, RowOrder order) {
    if (region.Empty()) return;
    const size_t rowBytes = static_cast<size_t>(region.width) * 4;
    for (int row = 0; row < region.height; ++row) {
        size_t offset = static_cast<size_t>(row) * rowBytes;
        if (offset + rowBytes > rgba.size()) break;
        // Row `row` of the block counted from its bottom.
        int fromBottom = order == RowOrder::BottomUp ? row : region.height - 1 - row;
        int y = region.y + fromBottom;
        for (int col = 0; col < region.width; ++col) {
            const uint8_t* p = rgba.data() + offset + static_cast<size_t>(col) * 4;
            image_.Set(region.x + col, y, {p[0], p[1], p[2], p[3]});
        }
    }
    MarkDirty({region.x, Height() - region.yMax(), region.width, region.height});
}

void Texture::SetCoverage(const RectInt& region, std::span<const uint8_t> coverage, int pitch,
                          RowOrder order) {
    if (region.Empty()) return;
    if (pitch <= 0) pitch = region.width;
    for (int row = 0; row < region.height; ++row) {
        size_t offset = static_cast<size_t>(row) * static_cast<size_t>(pitch);
        if (offset + static_cast<size_t>(region.width) > coverage.size()) break;
        int fromBottom = order == RowOrder::BottomUp ? row : region.height - 1 - row;
        int y = region.y + fromBottom;
        for (int col = 0; col < region.width; ++col)
            image_.Set(region.x + col, y,
                       {255, 255, 255, coverage[offset + static_cast<size_t>(col)]});
    }
    MarkDirty({region.x, Height() - region.yMax(), region.width, region.height});
}

void Texture::Apply() {
    if (!pending_) return;
    applied_ = Union(applied_, *pending_);
    pending_.reset();
    ++version_;
}

std::shared_ptr<Texture> ResourceLoader<Texture>::Load(const std::filesystem::path& file,
                                                       std::string_view path) {
    // Failures read as a missing resource; Resources logs that once.
    std::optional<Image> image = Image::Load(file);
    if (!image || image->Empty()) return nullptr;
    BleedIntoTransparent(*image);
    auto texture = Texture::FromImage(*image);
    texture->SetName(std::string(path));
    return texture;
}

}  // namespace engine
