/*
 * Packs glyph coverage from left to right on shelves in one texture, and holds written pixels back
 * until Apply uploads them. A start-over swaps in a new texture and raises the generation, which
 * voids every place given out before.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() {
    StartOver(kInitialSize, kInitialSize);
}

void GlyphAtlas::Reset() {
    StartOver(kInitialSize, kInitialSize);
    retired_.clear();
    written_ = 0;
}

void GlyphAtlas::Grow() {
    // Twice the area, wider and taller in turn.
    if (width_ <= height_ && width_ < kMaxSize) {
        StartOver(width_ * 2, height_);
    } else {
        // From 1024 x 1024 the sizes run 2048 x 1024, 2048 x 2048, 4096 x 2048 and 4096 x 4096;
        // after that this branch starts over at the same size.
        StartOver(width_, std::min(height_ * 2, kMaxSize));
    }
}

void GlyphAtlas::StartOver(int width, int height) {
    width_ = width;
    height_ = height;
    if (texture_) retired_.push_back(std::move(texture_));
    texture_ = Texture::CreateCoverage(width, height, FilterMode::Bilinear, WrapMode::Clamp);
    texture_->SetName(kTextureName);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    pending_ = false;
}

std::optional<RectInt> GlyphAtlas::Allocate(int width, int height) {
    int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (w > width_ || h > height_) {
        // At the size limit a block that is too large is refused without a start-over, which would
        // only lose the other glyphs.
        if (width_ < kMaxSize || height_ < kMaxSize) Grow();
        return std::nullopt;
    }
    if (shelfX_ + w > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > height_) {
        Grow();
        return std::nullopt;
    }
    // The padding keeps bilinear filtering from picking up neighbours. A 20 x 30 glyph opening the
    // first shelf uses 22 x 32 and is placed at (1, 1).
    RectInt place{shelfX_ + kPadding, shelfY_ + kPadding, width, height};
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return place;
}

void GlyphAtlas::Write(const RectInt& place, std::span<const uint8_t> coverage, int pitch) {
    if (place.Empty()) return;
    texture_->SetCoverage(place, coverage, pitch, RowOrder::TopDown);
    pending_ = true;
    ++written_;
}

void GlyphAtlas::Apply() {
    if (!pending_) return;
    texture_->Apply();
    pending_ = false;
}

const std::shared_ptr<Texture>& GlyphAtlas::GetTexture() {
    return texture_;
}

}  // namespace engine
