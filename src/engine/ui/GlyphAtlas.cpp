#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() {
    StartOver(kInitialSize);
}

void GlyphAtlas::Reset() {
    StartOver(kInitialSize);
    retired_.clear();
    written_ = 0;
}

void GlyphAtlas::StartOver(int size) {
    size_ = size;
    if (texture_) retired_.push_back(std::move(texture_));
    texture_ = Texture::Create(size, size, FilterMode::Bilinear, WrapMode::Clamp);
    texture_->SetName(kTextureName);
    texture_->Fill(Color(1, 1, 1, 0));
    texture_->Apply();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    pending_ = false;
}

std::optional<RectInt> GlyphAtlas::Allocate(int width, int height) {
    int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (w > size_ || h > size_) {
        if (size_ < kMaxSize) StartOver(std::min(size_ * 2, kMaxSize));
        return std::nullopt;
    }
    if (shelfX_ + w > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > size_) {
        StartOver(std::min(size_ * 2, kMaxSize));
        return std::nullopt;
    }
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
